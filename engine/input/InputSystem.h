#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class InputState;

// Something that reports device events once per frame: the SDL devices, or a script that
// stands in for them.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Applies this frame's events to state (after its BeginFrame).
    virtual void Poll(InputState& state) = 0;
};

// The input module's part in the frame: at PollInput it starts a new input frame (edges of
// the last one end) and lets each source report, in the order they were added. Components
// then read Input during the frame.
class InputSystem : public EngineSystem {
public:
    InputSystem() = default;
    explicit InputSystem(std::unique_ptr<InputSource> source) { AddSource(std::move(source)); }

    void AddSource(std::unique_ptr<InputSource> source);

    // The sources of a run: with a script file, the script in place of the devices (a window
    // still reports its own closing, focus and size); otherwise, in a window, the SDL devices;
    // headless without a script, none. onQuit is called when the window is closed. A script
    // that does not load is logged and gives false.
    bool SetUp(bool windowed, const std::filesystem::path& scriptFile,
               std::function<void()> onQuit = {});
    void PollInput() override;
    void Shutdown() override { _sources.clear(); }

private:
    std::vector<std::unique_ptr<InputSource>> _sources;
};

}  // namespace engine
