/*
 * Answers reads of named actions by parsing their binding paths afresh on each read and asking an
 * InputState for the key, axis or control each path names. No result is kept between reads, so an
 * answer follows the state as it stands at the call. State() picks the action's own state if one
 * was set, otherwise the engine's. InputActionSet finds actions by name and hands out one shared,
 * disabled action for names it lacks.
 */
#include "engine/input/InputAction.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// The views point into the path that was parsed, so a Binding must not outlive that string.
struct Binding {
    enum class Kind { Key, Axis, Axes, Control } kind = Kind::Control;
    KeyCode key = KeyCode::None;
    std::string_view first;
    std::string_view second;
};

Binding Parse(std::string_view path) {
    Binding b;
    if (path.starts_with("key/")) {
        b.kind = Binding::Kind::Key;
        TryParseKeyCode(path.substr(4), b.key);
    } else if (path.starts_with("axis/")) {
        b.kind = Binding::Kind::Axis;
        b.first = path.substr(5);
    } else if (path.starts_with("axes/")) {
        b.kind = Binding::Kind::Axes;
        const std::string_view rest = path.substr(5);
        const auto slash = rest.find('/');
        // "axes/Horizontal/Vertical" splits into "Horizontal" and "Vertical". With no second
        // slash, first takes the whole rest and second stays empty, which later reads as y = 0.
        b.first = rest.substr(0, slash);
        b.second = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    } else {
        // The path is kept whole, prefix included, because controls are looked up by their full
        // path.
        b.first = path;
    }
    return b;
}

Vector2 BindingValue(const InputState& s, const Binding& b) {
    switch (b.kind) {
        case Binding::Kind::Key:
            return {s.GetKey(b.key) ? 1.0f : 0.0f, 0};
        case Binding::Kind::Axis:
            return {s.GetAxis(b.first), 0};
        case Binding::Kind::Axes:
            return {s.GetAxis(b.first), b.second.empty() ? 0.0f : s.GetAxis(b.second)};
        case Binding::Kind::Control:
            return s.controls().Value(b.first);
    }
    return {};
}

}  // namespace

InputAction::InputAction(InputActionData data) : _data(std::move(data)) {
    for (const std::string& path : _data.Bindings) {
        const Binding b = Parse(path);
        // Checked once here, since the parsing done on later reads ignores a bad key silently.
        if (b.kind == Binding::Kind::Key && b.key == KeyCode::None)
            Log::Warning("Input action \"" + _data.Name + "\": unknown key in binding \"" + path +
                         "\"");
    }
}

const InputState& InputAction::State() const {
    return _state ? *_state : Input::state();
}

Vector2 InputAction::Value() const {
    if (!enabled) return {};
    Vector2 best;
    for (const std::string& path : _data.Bindings) {
        const Vector2 v = BindingValue(State(), Parse(path));
        // The winning vector is taken whole, never mixed per component. The comparison is strict,
        // so on a tie the earlier binding wins.
        if (v.sqrMagnitude() > best.sqrMagnitude()) best = v;
    }
    return best;
}

template <>
float InputAction::ReadValue<float>() const {
    // The y part is dropped only after the winner is chosen: (0.1, 1) beats (0.8, 0) and reads as
    // 0.1.
    return Value().x;
}

template <>
Vector2 InputAction::ReadValue<Vector2>() const {
    return Value();
}

bool InputAction::IsPressed() const {
    if (!enabled) return false;
    const InputState& s = State();
    for (const std::string& path : _data.Bindings) {
        const Binding b = Parse(path);
        if (b.kind == Binding::Kind::Control) {
            // Both sides are squared to avoid a root. An axis pair at (0.4, 0.4) gives 0.32
            // against 0.25, so it is pressed though neither axis reaches 0.5.
            if (s.controls().IsPressed(b.first)) return true;
        } else if (BindingValue(s, b).sqrMagnitude() >=
                   InputControls::kPressPoint * InputControls::kPressPoint) {
            return true;
        }
    }
    return false;
}

// Edges belong to single bindings: a second key going down while the first is held reports a press
// again. Axis bindings give none, so an action driven by them can be pressed without ever
// reporting an edge.
bool InputAction::WasPressedThisFrame() const {
    if (!enabled) return false;
    const InputState& s = State();
    for (const std::string& path : _data.Bindings) {
        const Binding b = Parse(path);
        if (b.kind == Binding::Kind::Key && s.GetKeyDown(b.key)) return true;
        if (b.kind == Binding::Kind::Control && s.controls().WasPressedThisFrame(b.first))
            return true;
    }
    return false;
}

// True when one binding is let go, even if another still keeps IsPressed true.
bool InputAction::WasReleasedThisFrame() const {
    if (!enabled) return false;
    const InputState& s = State();
    for (const std::string& path : _data.Bindings) {
        const Binding b = Parse(path);
        if (b.kind == Binding::Kind::Key && s.GetKeyUp(b.key)) return true;
        if (b.kind == Binding::Kind::Control && s.controls().WasReleasedThisFrame(b.first))
            return true;
    }
    return false;
}

InputActionSet::InputActionSet(const std::vector<InputActionData>& actions) {
    for (const InputActionData& a : actions) _actions.emplace_back(a);
    _missing.enabled = false;
}

InputActionSet InputActionSet::TouchDefaults() {
    std::vector<InputActionData> data;
    data.push_back(
        {"Move", InputActionType::Value, {"<OnScreen>/Stick", "axes/Horizontal/Vertical"}});
    for (const char* button : {"Fire", "SpeedBoost", "Repair", "Refuel", "DropBomb", "BombBase",
                               "Bomb1", "Bomb2", "Bomb3", "BombPremium"})
        data.push_back({button, InputActionType::Button, {std::string("<OnScreen>/") + button}});
    return InputActionSet(data);
}

// With duplicate names the first match wins. The pointer goes into _actions, so growing that
// vector through actions() can invalidate it.
InputAction* InputActionSet::FindAction(std::string_view name) {
    for (InputAction& a : _actions)
        if (a.name() == name) return &a;
    return nullptr;
}

InputAction& InputActionSet::operator[](std::string_view name) {
    if (InputAction* a = FindAction(name)) return *a;
    if (_warned.insert(std::string(name)).second)
        Log::Warning("Input action \"" + std::string(name) + "\" does not exist");
    // Set on each call because a default-constructed set starts with it enabled, and an earlier
    // caller may have changed it through the returned reference.
    _missing.enabled = false;
    return _missing;
}

// Reaches only the actions present now. They keep the bare pointer, so the state must outlive
// their reads.
void InputActionSet::SetState(const InputState* state) {
    for (InputAction& a : _actions) a.SetState(state);
}

}  // namespace engine
