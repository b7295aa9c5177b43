/*
 * Registers the key navigation with the toolkit's inherited fields plus its own detection cosine;
 * a smaller value accepts neighbours further off the pushed direction.
 */
#include "game/input/CustomUIKeyNavigation.h"

#include "engine/core/Reflection.h"

namespace BrimoLib::UI::Extensions {

void CustomUIKeyNavigation::Register() {
    engine::Registry::Register<CustomUIKeyNavigation>(
        "CustomUIKeyNavigation", [](engine::Fields<CustomUIKeyNavigation>& f) {
            f.Inherit<engine::UIKeyNavigation>();
            f.Field("_detectionAngle", &CustomUIKeyNavigation::_detectionAngle);
        });
}

}  // namespace BrimoLib::UI::Extensions
