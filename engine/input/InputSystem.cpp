/*
 * Chooses the input sources of a run and, each frame, has them report into the engine's one
 * InputState.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"

namespace engine {

void InputSystem::AddSource(std::unique_ptr<InputSource> source) {
    if (source) _sources.push_back(std::move(source));
}

bool InputSystem::SetUp(bool windowed, const std::filesystem::path& scriptFile,
                        std::function<void()> onQuit) {
    // Cleared before the script loads, so a failed load leaves no sources.
    _sources.clear();
    if (!scriptFile.empty()) {
        std::optional<ScriptedInput> script = ScriptedInput::Load(scriptFile);
        if (!script) return false;
        // Added first, so the script is polled last and its events apply on top of the window's.
        if (windowed) AddSource(std::make_unique<SdlInputSource>(false, onQuit));
        AddSource(std::make_unique<ScriptedInputSource>(std::move(*script)));
        return true;
    }
    if (windowed) AddSource(std::make_unique<SdlInputSource>(true, std::move(onQuit)));
    return true;
}

void InputSystem::PollInput() {
    InputState& state = Input::state();
    // Comes before polling, as it would otherwise end the edges the sources just raised.
    state.BeginFrame();
    for (const auto& source : _sources) source->Poll(state);
}

}  // namespace engine
