#include "engine/ui/UIPanel.h"

#include "engine/core/Object.h"

namespace engine {

bool UIPanel::IsVisible(Vector3 world) const {
    if (!clipping) return true;
    const Vector3 local = transform().InverseTransformPoint(world);
    return finalClipRegion().Contains(local.xy());
}

}  // namespace engine
