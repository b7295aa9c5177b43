#include "engine/host/EngineTypes.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Interpolation.h"
#include "engine/core/Sandbox.h"
#include "engine/input/PlayerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UITypes.h"

namespace engine {

void RegisterEngineTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Interpolator::Register();
    RegisterSandboxComponents();
    RegisterInputTypes();
    PhysicsSystem::RegisterComponents();
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterTweenTypes();
    // Widgets build on the render and tween types, so the UI comes last.
    RegisterUiTypes();
}

}  // namespace engine
