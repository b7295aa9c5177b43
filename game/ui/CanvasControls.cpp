/*
 * Switches the refuel and repair highlights independently for callers that reach the component
 * through Instance.
 */
#include "game/ui/CanvasControls.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace Skivra::UI {

void CanvasControls::Register() {
    engine::Registry::Register<CanvasControls>(
        "CanvasControls", [](engine::Fields<CanvasControls>& f) {
            f.Field("_tutorRefuelHighlight", &CanvasControls::_tutorRefuelHighlight);
            f.Field("_tutorRepairHighlight", &CanvasControls::_tutorRepairHighlight);
        });
}

void CanvasControls::SetTutorRefuelHighlight(bool isActive) {
    // An unassigned highlight makes the call do nothing, so the caller need not know whether the
    // layout has one.
    if (_tutorRefuelHighlight) _tutorRefuelHighlight->SetActive(isActive);
}

void CanvasControls::SetTutorRepairHighlight(bool isActive) {
    if (_tutorRepairHighlight) _tutorRepairHighlight->SetActive(isActive);
}

}  // namespace Skivra::UI
