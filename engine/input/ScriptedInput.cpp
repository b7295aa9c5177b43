/*
 * Turns a text script of input commands into device events grouped by frame, and plays them into
 * an InputState one frame per poll. Parse cuts the text into lines and words, a single LineParser
 * checks each command and makes its event, and events of the same frame gather in one step. Frame
 * numbers may not go down, so the steps are in ascending order and playback can walk them with one
 * index. The first bad line is logged with its number and rejects the whole script.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/input/ControllerButtons.h"

namespace engine {
namespace {

// A name's position is cast to ControllerAxis, so this order has to match that enum. Names ending
// in "Trigger" get the range 0 to 1.
constexpr std::string_view kAxisNames[] = {"LeftX",  "LeftY",       "RightX",
                                           "RightY", "LeftTrigger", "RightTrigger"};

// The words are views into the line, not copies, and Pad relies on that to find its place in the
// raw line. A carriage return counts as a blank, so CRLF line ends leave nothing stuck to the last
// word.
std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// True only if the whole word is a finite number: "1.5x" fails because reading stops before the x,
// and isfinite turns away "inf" and "nan", which from_chars accepts. After a false return, out may
// already hold the part that was read.
bool ToFloat(std::string_view s, float& out) {
    const auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size() && std::isfinite(out);
}

// "12" and "-3" pass, while "1.5" stops at the point and a number too large for a long gives an
// error code.
bool ToLong(std::string_view s, long& out) {
    const auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

// Parses one line into events; returns the problem, or an empty text.
class LineParser {
public:
    // w must hold at least one word, and its views must point into rawLine. Only the frame command
    // moves frame; each other command that succeeds adds one event to out. When a problem is
    // returned, both are unchanged.
    std::string Parse(const std::vector<std::string_view>& w, std::string_view rawLine, long& frame,
                      std::vector<DeviceEvent>& out) {
        const std::string_view cmd = w[0];
        if (cmd == "frame") {
            long n = 0;
            if (w.size() != 2 || !ToLong(w[1], n) || n < 0) return "expected: frame N";
            // Repeating a number is allowed but going back is not: after frame 10, "frame 10"
            // passes and "frame 9" is an error. Playback needs this order, since it never steps
            // backwards.
            if (n < frame)
                return "frame " + std::string(w[1]) + " comes after frame " + std::to_string(frame);
            frame = n;
            return {};
        }
        if (cmd == "key") {
            KeyCode code;
            if (w.size() != 3 || !IsUpDown(w[1])) return "expected: key down|up CODE";
            // None is a name in the key table, so the lookup finds it and it has to be turned away
            // separately.
            if (!TryParseKeyCode(w[2], code) || code == KeyCode::None)
                return "unknown key code \"" + std::string(w[2]) + "\"";
            out.push_back(DeviceEvent::KeyChange(code, w[1] == "down"));
            return {};
        }
        if (cmd == "axis") {
            float v = 0;
            if (w.size() != 3 || !ToFloat(w[2], v)) return "expected: axis NAME VALUE";
            const std::vector<AxisDefinition> axes = InputState::DefaultAxes();
            const auto named = std::find_if(
                axes.begin(), axes.end(), [&](const AxisDefinition& a) { return a.name == w[1]; });
            if (named == axes.end()) return "unknown axis \"" + std::string(w[1]) + "\"";
            // The mouse axes count pixels; every other axis reads -1 to 1.
            const bool mouse = named->source != AxisDefinition::Source::Keys &&
                               named->source != AxisDefinition::Source::Controller;
            if (!mouse && std::abs(v) > 1)
                return "axis value " + std::string(w[2]) + " is outside -1 to 1";
            out.push_back(DeviceEvent::AxisHeld(std::string(w[1]), v));
            return {};
        }
        if (cmd == "mouse") return Mouse(w, out);
        if (cmd == "scroll") {
            float a = 0, b = 0;
            // One number is the vertical amount: "scroll 2" gives (0, 2), while "scroll 1 2" gives
            // (1, 2).
            if (w.size() == 2 && ToFloat(w[1], a)) {
                out.push_back(DeviceEvent::ScrollBy({0, a}));
                return {};
            }
            if (w.size() == 3 && ToFloat(w[1], a) && ToFloat(w[2], b)) {
                out.push_back(DeviceEvent::ScrollBy({a, b}));
                return {};
            }
            return "expected: scroll DY or scroll DX DY";
        }
        if (cmd == "pointer") return Pointer(w, out);
        if (cmd == "pad") return Pad(w, rawLine, out);
        if (cmd == "window") {
            if (w.size() == 3 && w[1] == "focus" && (w[2] == "lost" || w[2] == "gained"))
                out.push_back(DeviceEvent::FocusChange(w[2] == "gained"));
            else if (w.size() == 2 && (w[1] == "minimize" || w[1] == "restore"))
                out.push_back(DeviceEvent::MinimizeChange(w[1] == "minimize"));
            else
                return "expected: window focus lost|gained or window minimize|restore";
            return {};
        }
        if (cmd == "screen") {
            long width = 0, height = 0;
            if (w.size() != 3 || !ToLong(w[1], width) || !ToLong(w[2], height) || width <= 0 ||
                height <= 0)
                return "expected: screen WIDTH HEIGHT";
            out.push_back(DeviceEvent::Screen(static_cast<int>(width), static_cast<int>(height)));
            return {};
        }
        return "unknown command \"" + std::string(cmd) + "\"";
    }

private:
    static bool IsUpDown(std::string_view s) { return s == "down" || s == "up"; }

    std::string Mouse(const std::vector<std::string_view>& w, std::vector<DeviceEvent>& out) {
        float x = 0, y = 0;
        if (w.size() == 4 && (w[1] == "move" || w[1] == "by") && ToFloat(w[2], x) &&
            ToFloat(w[3], y)) {
            out.push_back(w[1] == "move" ? DeviceEvent::MouseAt({x, y})
                                         : DeviceEvent::MouseBy({x, y}));
            return {};
        }
        long b = 0;
        // Buttons 0 to 6 are the codes Mouse0 (323) to Mouse6 (329), so "mouse down 1" presses
        // 324; a 7 would run into JoystickButton0 at 330.
        if (w.size() == 3 && IsUpDown(w[1]) && ToLong(w[2], b) && b >= 0 && b <= 6) {
            out.push_back(DeviceEvent::KeyChange(static_cast<KeyCode>(323 + b), w[1] == "down"));
            return {};
        }
        return "expected: mouse move X Y, mouse by DX DY or mouse down|up BUTTON (0-6)";
    }

    // Down and drag need a position; a lift may leave it out and then happens where the pointer
    // was last. After "pointer down 3 100 200" and "pointer drag 3 120 210", "pointer up 3" lifts
    // at (120, 210).
    std::string Pointer(const std::vector<std::string_view>& w, std::vector<DeviceEvent>& out) {
        long id = 0;
        if (w.size() < 3 || !ToLong(w[2], id) || id < 0 || id > 1000000)
            return "expected: pointer down|drag|up ID X Y";
        const std::string_view phase = w[1];
        Vector2 p;
        if (w.size() == 5) {
            if (!ToFloat(w[3], p.x) || !ToFloat(w[4], p.y)) return "bad pointer position";
        } else if (w.size() == 3 && phase == "up") {
            const auto it = _pointers.find(id);
            if (it == _pointers.end()) return "pointer " + std::to_string(id) + " is not down";
            p = it->second;
        } else {
            return "expected: pointer down|drag|up ID X Y";
        }
        PointerPhase ph;
        if (phase == "down")
            ph = PointerPhase::Down;
        else if (phase == "drag")
            ph = PointerPhase::Drag;
        else if (phase == "up")
            ph = PointerPhase::Up;
        else
            return "expected: pointer down|drag|up ID X Y";
        // Reached only once the whole line has proved valid. A lift forgets the position, so a
        // second short lift of the same id is an error.
        if (ph == PointerPhase::Up)
            _pointers.erase(id);
        else
            _pointers[id] = p;
        out.push_back(DeviceEvent::PointerAt(ph, static_cast<int>(id), p));
        return {};
    }

    // With add and remove the slot is the third word, in the other forms the second, so those two
    // are tested before w[1] is read as a number.
    std::string Pad(const std::vector<std::string_view>& w, std::string_view rawLine,
                    std::vector<DeviceEvent>& out) {
        long slot = 0;
        if (w.size() >= 3 && w[1] == "add") {
            if (!ToLong(w[2], slot) || slot < 0 || slot >= kMaxControllers)
                return "controller slot must be 0 to 7";
            // The name is the rest of the line after the slot.
            std::string_view rest = rawLine.substr(
                static_cast<std::size_t>(w[2].data() - rawLine.data()) + w[2].size());
            // Taken from the raw line, the name keeps its inner spaces: "pad add 0  My Pad " gives
            // "My Pad". It is empty when nothing follows the slot, and it cannot contain a #,
            // since Parse cuts the line there.
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
                rest.remove_prefix(1);
            while (!rest.empty() &&
                   (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
                rest.remove_suffix(1);
            out.push_back(
                DeviceEvent::ControllerPlugged(static_cast<int>(slot), std::string(rest)));
            return {};
        }
        if (w.size() == 3 && w[1] == "remove") {
            if (!ToLong(w[2], slot) || slot < 0 || slot >= kMaxControllers)
                return "controller slot must be 0 to 7";
            out.push_back(DeviceEvent::ControllerUnplugged(static_cast<int>(slot)));
            return {};
        }
        if (w.size() < 4 || !ToLong(w[1], slot) || slot < 0 || slot >= kMaxControllers)
            return "expected: pad add|remove SLOT, pad SLOT down|up BUTTON or pad SLOT axis "
                   "AXIS VALUE";
        if (IsUpDown(w[2]) && w.size() == 4) {
            int button = -1;
            long n = 0;
            // Goes through the names from 0 until an empty one ends the list. A word that matches
            // none may still be a number from 0 to 19.
            for (int i = 0; !ControllerButtonName(i).empty(); ++i)
                if (ControllerButtonName(i) == w[3]) button = i;
            if (button < 0 && ToLong(w[3], n) && n >= 0 && n < kControllerButtons)
                button = static_cast<int>(n);
            if (button < 0) return "unknown controller button \"" + std::string(w[3]) + "\"";
            out.push_back(DeviceEvent::ControllerButtonChange(static_cast<int>(slot), button,
                                                              w[2] == "down"));
            return {};
        }
        if (w[2] == "axis" && w.size() == 5) {
            int axis = -1;
            for (std::size_t i = 0; i < std::size(kAxisNames); ++i)
                if (kAxisNames[i] == w[3]) axis = static_cast<int>(i);
            float v = 0;
            if (axis < 0) return "unknown controller axis \"" + std::string(w[3]) + "\"";
            if (!ToFloat(w[4], v)) return "bad axis value \"" + std::string(w[4]) + "\"";
            const bool trigger = kAxisNames[axis].ends_with("Trigger");
            // For example, -0.5 passes for LeftX but is refused for LeftTrigger.
            if (trigger ? (v < 0 || v > 1) : std::abs(v) > 1)
                return "axis value " + std::string(w[4]) + " is outside " +
                       (trigger ? "0 to 1" : "-1 to 1");
            out.push_back(DeviceEvent::ControllerAxisValue(static_cast<int>(slot),
                                                           static_cast<ControllerAxis>(axis), v));
            return {};
        }
        return "expected: pad SLOT down|up BUTTON or pad SLOT axis AXIS VALUE";
    }

    // Kept from line to line, so one parser has to read the whole script.
    std::map<long, Vector2> _pointers;  // last position of each pointer that is down
};

}  // namespace

// Events before the first frame command belong to frame 0. An empty text gives a script without
// steps, which is not a failure. The source only serves the log line, as in "name:3: unknown
// command".
std::optional<ScriptedInput> ScriptedInput::Parse(std::string_view text, std::string_view source) {
    ScriptedInput script;
    LineParser parser;
    long frame = 0;
    long lineNo = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further newline find gives npos, which min turns into the end of the text, so
        // an unterminated last line is read too.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (const auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const std::vector<std::string_view> words = Split(line);
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        std::vector<DeviceEvent> events;
        const std::string problem = parser.Parse(words, line, frame, events);
        if (!problem.empty()) {
            Log::Error(std::string(source) + ":" + std::to_string(lineNo) + ": " + problem);
            return std::nullopt;
        }
        // A frame command makes no event, so a frame without events gets no step. As frame never
        // goes down, comparing with the last step is enough to keep one step per frame, even when
        // "frame 5" is written twice.
        if (!events.empty()) {
            if (script._steps.empty() || script._steps.back().frame != frame)
                script._steps.push_back({frame, {}});
            for (DeviceEvent& e : events) script._steps.back().events.push_back(std::move(e));
        }
        if (end == text.size()) break;
    }
    return script;
}

std::optional<ScriptedInput> ScriptedInput::Load(const std::filesystem::path& file) {
    // Recorded sessions can be long: far more room than the game's own files need.
    const TextReadResult read = Files::ReadAllText(file, 64 * Files::MaxTextBytes);
    if (!read) {
        Log::Error("Scripted input not loaded: " + read.message);
        return std::nullopt;
    }
    return Parse(read.text, file.string());
}

// Null means that nothing happens in that frame. The result points into _steps and is valid only
// while the script lives unchanged.
const std::vector<DeviceEvent>* ScriptedInput::EventsOf(long frame) const {
    for (const Step& s : _steps)
        if (s.frame == frame) return &s.events;
    return nullptr;
}

// Each call plays one frame and moves the counter on, so it has to run once per frame to stay in
// step. With steps at 2 and 5, the polls for frames 3 and 4 apply nothing.
void ScriptedInputSource::Poll(InputState& state) {
    const auto& steps = _script.steps();
    while (_next < steps.size() && steps[_next].frame < _frame) ++_next;
    // _next stays on the step just played; the loop above passes it on the next call, when _frame
    // is one higher.
    if (_next < steps.size() && steps[_next].frame == _frame)
        for (const DeviceEvent& e : steps[_next].events) state.Apply(e);
    ++_frame;
}

}  // namespace engine
