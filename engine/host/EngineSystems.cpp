#include "engine/host/EngineSystems.h"

#include <SDL.h>

#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

EngineSystems AddEngineSystems(Application& app, const HostSettings& settings) {
    EngineSystems s;
    s.input = &app.AddSystem<InputSystem>();
    // Games-service and review answers arrive at the next frame's input poll.
    app.AddSystem<PlatformSystem>();
    s.physics = &app.AddSystem<PhysicsSystem>();
    s.tweens = &app.AddSystem<TweenSystem>();

    RenderSettings render;
    render.width = settings.width;
    render.height = settings.height;
    render.windowIcon = settings.windowIcon;
    render.rememberWindow = settings.rememberWindow;
    render.windowDrawing = settings.windowDrawing;
    render.backend = settings.window      ? RenderBackend::Window
                     : settings.offscreen ? RenderBackend::Offscreen
                                          : RenderBackend::Null;
    s.render = &app.AddSystem<RenderSystem>(render);
    s.hasWindow = s.render->window() != nullptr;
    // Messages for the player open a box over the window (the platform system forgets this
    // at shutdown, before the window goes).
    if (s.hasWindow)
        Platform::SetMessageSink([window = s.render->window()->sdlWindow()](const std::string& t) {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Skivra", t.c_str(), window);
        });

    s.audio = &app.AddSystem<AudioSystem>(settings.window ? AudioSystem::Output::Device
                                                          : AudioSystem::Output::Silent);

    // The sources follow what the render system got: the SDL devices only with a window.
    s.inputReady = s.input->SetUp(s.hasWindow, settings.inputScript, [] { Application::Quit(); });
    return s;
}

}  // namespace engine
