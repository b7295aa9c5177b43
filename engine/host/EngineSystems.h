#pragma once

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/render/Window.h"

namespace engine {

class AudioSystem;
class InputSystem;
class PhysicsSystem;
class RenderSystem;
class TweenSystem;

// How a program hosts the engine.
struct HostSettings {
    // Frames in a window, input from the SDL devices, sound from the speakers. Otherwise no
    // window (the null renderer, or the offscreen one below), no devices and silent sound.
    bool window = false;
    // Without a window, draw every frame offscreen anyway (for a screenshot).
    bool offscreen = false;
    int width = 1280;
    int height = 720;
    // Scripted input in place of the devices (a window still reports its own closing).
    std::filesystem::path inputScript;
    // The window's icon (a PNG), and whether it opens as the last run's window was left.
    std::filesystem::path windowIcon;
    bool rememberWindow = false;
    WindowDrawing windowDrawing = WindowDrawing::Automatic;
};

// The systems AddEngineSystems added, for the host to look at after a run.
struct EngineSystems {
    InputSystem* input = nullptr;
    PhysicsSystem* physics = nullptr;
    TweenSystem* tweens = nullptr;
    RenderSystem* render = nullptr;
    AudioSystem* audio = nullptr;
    // False when the input script did not load (a log line said why).
    bool inputReady = false;
    // Whether frames reach a window: false when one was asked for and none opened.
    bool hasWindow = false;
};

// Adds every engine module's system to app in the order the frame needs them: input first
// (so components see this frame's keys), the platform services' answers, physics, tweens,
// render (whose input poll applies the window's full-screen keys and closing), and audio last
// (it mixes what the frame started). Closing the window quits the application.
EngineSystems AddEngineSystems(Application& app, const HostSettings& settings);

}  // namespace engine
