#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class InputState;

enum class InputActionType { Button, Value };

// How an action is authored in a template: its name, kind and bindings.
struct InputActionData {
    std::string Name;
    InputActionType Type = InputActionType::Button;
    // Where the action reads from, any number of:
    //   "key/Space"                 a key code (by name): 1 while held
    //   "axis/Horizontal"           a named axis as x
    //   "axes/Horizontal/Vertical"  two named axes as (x, y)
    //   anything else               a virtual control, such as "<OnScreen>/Stick", that
    //                               on-screen controls write
    std::vector<std::string> Bindings;
};

// A named action read each frame. The value is that of the binding pushed furthest; the
// action is pressed while any binding is (a magnitude of 0.5 or more). Press and release
// edges come from key and control bindings.
class InputAction {
public:
    InputAction() = default;
    explicit InputAction(InputActionData data);

    const std::string& name() const { return _data.Name; }
    InputActionType type() const { return _data.Type; }
    const std::vector<std::string>& bindings() const { return _data.Bindings; }

    // float or Vector2.
    template <class T>
    T ReadValue() const;
    bool IsPressed() const;
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;

    // A disabled action reads as at rest.
    bool enabled = true;

    // Reads another state than the engine's (tests); null for the engine's.
    void SetState(const InputState* state) { _state = state; }

private:
    const InputState& State() const;
    Vector2 Value() const;

    InputActionData _data;
    const InputState* _state = nullptr;
};

template <>
float InputAction::ReadValue<float>() const;
template <>
Vector2 InputAction::ReadValue<Vector2>() const;

// The actions of one player, by name.
class InputActionSet {
public:
    InputActionSet() = default;
    explicit InputActionSet(const std::vector<InputActionData>& actions);

    // The touch build's set: "Move" (the on-screen stick "<OnScreen>/Stick", and the
    // Horizontal and Vertical axes), and buttons "Fire", "SpeedBoost", "Repair", "Refuel",
    // "DropBomb", "BombBase", "Bomb1", "Bomb2", "Bomb3", "BombPremium", each fed by the
    // on-screen control "<OnScreen>/<name>".
    static InputActionSet TouchDefaults();

    // Null for an unknown name.
    InputAction* FindAction(std::string_view name);
    // An unknown name gives an action that never fires, with one warning per name.
    InputAction& operator[](std::string_view name);
    std::vector<InputAction>& actions() { return _actions; }

    void SetState(const InputState* state);

private:
    std::vector<InputAction> _actions;
    InputAction _missing;
    std::set<std::string, std::less<>> _warned;
};

}  // namespace engine
