/*
 * Registers the platform names and the component's one setting.
 */
#include "game/foundation/DisableOnPlatform.h"

#include "engine/core/Reflection.h"

namespace Skivra {

void DisableOnPlatform::Register() {
    engine::Registry::Enum<Platform>(
        "Platform", {{"Xbox", Platform::Xbox}, {"Standalone", Platform::Standalone}});
    engine::Registry::Register<DisableOnPlatform>(
        "DisableOnPlatform", [](engine::Fields<DisableOnPlatform>& f) {
            // The field is private; the lambda may name it because it sits inside a member
            // function.
            f.Field("_platform", &DisableOnPlatform::_platform);
        });
}

}  // namespace Skivra
