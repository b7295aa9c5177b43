#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine {

// Input read from a text file in place of the devices, so a run can be repeated exactly.
// One command per line; '#' starts a comment. The format is described in the README
// ("Scripted input"):
//
//   frame 30                  the commands below happen at the start of frame 30
//   key down Space            key down|up CODE (any key code name, Mouse0, Joystick1Button2)
//   axis Horizontal -1        hold a named axis at a value until it is set again (0 lets go)
//   mouse move 640 360        mouse move X Y | mouse by DX DY | mouse down|up BUTTON
//   scroll 1                  scroll DY | scroll DX DY
//   pointer down 0 100 80     pointer down|drag ID X Y | pointer up ID [X Y]
//   pad add 0 Test Pad        pad add SLOT [NAME] | pad remove SLOT
//   pad 0 down A              pad SLOT down|up BUTTON | pad SLOT axis AXIS VALUE
//   screen 1280 720           the screen size in pixels
//   window focus lost         window focus lost|gained | window minimize|restore
class ScriptedInput {
public:
    struct Step {
        long frame;
        std::vector<DeviceEvent> events;
    };

    // Parses a script; a bad line is reported in one log line naming the source and line,
    // and gives none.
    static std::optional<ScriptedInput> Parse(std::string_view text, std::string_view source);
    static std::optional<ScriptedInput> Load(const std::filesystem::path& file);

    // The events of frame n (counted from 0, the first frame the script runs).
    const std::vector<DeviceEvent>* EventsOf(long frame) const;
    const std::vector<Step>& steps() const { return _steps; }
    // The last frame with events (-1 for an empty script).
    long lastFrame() const { return _steps.empty() ? -1 : _steps.back().frame; }

private:
    std::vector<Step> _steps;
};

// Plays a script into the input, one frame per Poll.
class ScriptedInputSource : public InputSource {
public:
    explicit ScriptedInputSource(ScriptedInput script) : _script(std::move(script)) {}

    void Poll(InputState& state) override;
    long frame() const { return _frame; }
    bool finished() const { return _frame > _script.lastFrame(); }

private:
    ScriptedInput _script;
    long _frame = 0;
    std::size_t _next = 0;
};

}  // namespace engine
