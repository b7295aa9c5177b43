#include "engine/host/EngineTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UITypes.h"

namespace engine {

void RegisterEngineTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterCoreTypes();
    RegisterInputTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterTweenTypes();
    // Widgets build on the render and tween types, so the UI comes last.
    RegisterUiTypes();
}

}  // namespace engine
