/*
 * Turns device events into the input state that game code polls. Events built by the DeviceEvent
 * factories go through InputState::Apply, which updates one table of held codes shared by keys,
 * mouse buttons and controller buttons, along with the mouse, pointer, stick and window state.
 * BeginFrame has to run before a frame's events are applied: it clears the previous frame's edges
 * and deltas and finishes the releases that SetKey put off. GetAxis mixes keys, sticks, mouse
 * movement and held values into one number per name, and Input owns the shared InputState.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// Each factory starts from a default event and sets just the fields that Apply reads for its kind.
DeviceEvent DeviceEvent::KeyChange(KeyCode code, bool isDown) {
    DeviceEvent e;
    e.kind = Kind::Key;
    e.key = code;
    e.down = isDown;
    return e;
}

// Carries no movement of its own: Apply takes the delta from the last known mouse position.
DeviceEvent DeviceEvent::MouseAt(Vector2 p) {
    DeviceEvent e;
    e.kind = Kind::MouseMove;
    e.position = p;
    return e;
}

DeviceEvent DeviceEvent::MouseBy(Vector2 d) {
    DeviceEvent e;
    e.kind = Kind::MouseMoveBy;
    e.delta = d;
    return e;
}

// Carries the device's own delta, which need not equal the change in position.
DeviceEvent DeviceEvent::MouseMotion(Vector2 p, Vector2 d) {
    DeviceEvent e;
    e.kind = Kind::MouseMotion;
    e.position = p;
    e.delta = d;
    return e;
}

DeviceEvent DeviceEvent::ScrollBy(Vector2 d) {
    DeviceEvent e;
    e.kind = Kind::Scroll;
    e.delta = d;
    return e;
}

DeviceEvent DeviceEvent::PointerAt(PointerPhase phase, int pointerId, Vector2 p) {
    DeviceEvent e;
    e.kind = Kind::Pointer;
    e.phase = phase;
    e.id = pointerId;
    e.position = p;
    return e;
}

DeviceEvent DeviceEvent::ControllerPlugged(int slot, std::string controllerName) {
    DeviceEvent e;
    e.kind = Kind::ControllerAdded;
    e.id = slot;
    e.name = std::move(controllerName);
    return e;
}

DeviceEvent DeviceEvent::ControllerUnplugged(int slot) {
    DeviceEvent e;
    e.kind = Kind::ControllerRemoved;
    e.id = slot;
    return e;
}

DeviceEvent DeviceEvent::ControllerButtonChange(int slot, int b, bool isDown) {
    DeviceEvent e;
    e.kind = Kind::ControllerButton;
    e.id = slot;
    e.button = b;
    e.down = isDown;
    return e;
}

DeviceEvent DeviceEvent::ControllerAxisValue(int slot, ControllerAxis a, float v) {
    DeviceEvent e;
    e.kind = Kind::ControllerAxis;
    e.id = slot;
    e.axis = a;
    e.value = v;
    return e;
}

DeviceEvent DeviceEvent::AxisHeld(std::string axisName, float v) {
    DeviceEvent e;
    e.kind = Kind::AxisOverride;
    e.name = std::move(axisName);
    e.value = v;
    return e;
}

// The size travels in the position field as floats; Apply casts it back to whole numbers.
DeviceEvent DeviceEvent::Screen(int width, int height) {
    DeviceEvent e;
    e.kind = Kind::ScreenSize;
    e.position = Vector2(static_cast<float>(width), static_cast<float>(height));
    return e;
}

DeviceEvent DeviceEvent::LetGo() {
    DeviceEvent e;
    e.kind = Kind::ReleaseAll;
    return e;
}

DeviceEvent DeviceEvent::FocusChange(bool focused) {
    DeviceEvent e;
    e.kind = Kind::Focus;
    e.down = focused;
    return e;
}

DeviceEvent DeviceEvent::MinimizeChange(bool minimized) {
    DeviceEvent e;
    e.kind = Kind::Minimize;
    e.down = minimized;
    return e;
}

InputState::InputState() : _axes(DefaultAxes()) {}

// Several entries may share a name: GetAxis takes the strongest of them, so arrows, d-pad and
// stick all drive "Horizontal" without adding up.
std::vector<AxisDefinition> InputState::DefaultAxes() {
    using S = AxisDefinition::Source;
    using A = ControllerAxis;
    auto keys = [](std::string name, KeyCode neg, KeyCode pos, KeyCode altNeg = KeyCode::None,
                   KeyCode altPos = KeyCode::None) {
        AxisDefinition d;
        d.name = std::move(name);
        d.negative = neg;
        d.positive = pos;
        d.altNegative = altNeg;
        d.altPositive = altPos;
        return d;
    };
    auto pad = [](std::string name, A axis, float deadZone) {
        AxisDefinition d;
        d.name = std::move(name);
        d.source = S::Controller;
        d.axis = axis;
        d.deadZone = deadZone;
        return d;
    };
    auto pointer = [](std::string name, S source) {
        AxisDefinition d;
        d.name = std::move(name);
        d.source = source;
        return d;
    };
    // Sticks rest within about a tenth of their travel; triggers closer to zero.
    constexpr float kStickDeadZone = 0.1f;
    constexpr float kTriggerDeadZone = 0.05f;
    // The d-pad entries use the generic button codes, which are held while any controller holds
    // the button, so every pad drives these axes. The negative side comes first, hence 11 (down)
    // before 10 (up).
    return {
        keys("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D),
        keys("Horizontal", JoystickButton(12), JoystickButton(13)),  // d-pad left, right
        pad("Horizontal", A::LeftX, kStickDeadZone),
        keys("Vertical", KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W),
        keys("Vertical", JoystickButton(11), JoystickButton(10)),  // d-pad down, up
        pad("Vertical", A::LeftY, kStickDeadZone),
        pad("RightStickHorizontal", A::RightX, kStickDeadZone),
        pad("RightStickVertical", A::RightY, kStickDeadZone),
        pad("LeftTrigger", A::LeftTrigger, kTriggerDeadZone),
        pad("RightTrigger", A::RightTrigger, kTriggerDeadZone),
        pointer("MouseX", S::MouseX),
        pointer("MouseY", S::MouseY),
        pointer("MouseScrollWheel", S::ScrollY),
    };
}

// Held codes, stick axes and held axis values survive from frame to frame; edges, mouse movement
// and scrolling start again from zero.
void InputState::BeginFrame() {
    _down.fill(0);
    _up.fill(0);
    _anyKeyDown = false;
    _mouseDelta = Vector2();
    _scroll = Vector2();
    _controls.BeginFrame();

    // Presses that were released before their first frame was over end now.
    std::vector<int> ups;
    // Works on a swapped-out list because UpdateGenericButton below reaches SetKey, which may edit
    // _deferredUps during the loop.
    ups.swap(_deferredUps);
    for (int code : ups) {
        _held[static_cast<std::size_t>(code)] = 0;
        _up[static_cast<std::size_t>(code)] = 1;
    }
    // A generic button stays held while its per-controller code waits for release, so it is worked
    // out again now that the code is up.
    for (int code : ups)
        if (code >= 350) UpdateGenericButton((code - 350) % kControllerButtons);
}

// Changes one code and records its edge. A release in the same frame as the press is put off to
// the next BeginFrame, so a quick tap still reads as held for one frame: down and held in this
// frame, up in the next. Codes outside the table are ignored.
void InputState::SetKey(int code, bool down) {
    if (code <= 0 || code >= kKeyCodeLimit) return;
    const auto i = static_cast<std::size_t>(code);
    if (down) {
        // Pressed again before a deferred release took effect: it simply stays held.
        std::erase(_deferredUps, code);
        // A repeated press of a held code makes no second down edge.
        if (_held[i]) return;
        _held[i] = 1;
        _down[i] = 1;
        _anyKeyDown = true;
        return;
    }
    if (!_held[i]) return;
    if (_down[i]) {
        if (std::find(_deferredUps.begin(), _deferredUps.end(), code) == _deferredUps.end())
            _deferredUps.push_back(code);
        return;
    }
    _held[i] = 0;
    _up[i] = 1;
}

// The generic code is the "or" of that button over all slots: with button 0 held on slots 0 and 1,
// letting go on slot 0 leaves it held. It reads _held, so the per-controller code must be updated
// first.
void InputState::UpdateGenericButton(int b) {
    bool any = false;
    for (int slot = 0; slot < kMaxControllers; ++slot)
        any |= _held[static_cast<std::size_t>(JoystickButton(slot, b))] != 0;
    SetKey(static_cast<int>(JoystickButton(b)), any);
}

void InputState::SetControllerButton(int slot, int b, bool down) {
    if (slot < 0 || slot >= kMaxControllers || b < 0 || b >= kControllerButtons) return;
    SetKey(static_cast<int>(JoystickButton(slot, b)), down);
    UpdateGenericButton(b);
}

void InputState::ApplyKey(KeyCode code, bool down) {
    const int c = static_cast<int>(code);
    // Controller buttons named as keys: the generic codes stand for the first controller.
    if (c >= 330 && c < 350) return SetControllerButton(0, c - 330, down);
    // With 20 buttons to a slot, code 375 is 25 past the start: slot 1, button 5.
    if (c >= 350 && c < kKeyCodeLimit)
        return SetControllerButton((c - 350) / kControllerButtons, (c - 350) % kControllerButtons,
                                   down);
    SetKey(c, down);
    // The pointer goes down and up at once, even when SetKey puts off the release of the code
    // itself. The IsDown tests keep repeated presses and releases from reaching the pointers
    // twice.
    if (code == KeyCode::Mouse0 && mouseActsAsPointer) {
        if (down && !_pointers.IsDown(kMousePointer))
            _pointers.Down(kMousePointer, _mouse);
        else if (!down && _pointers.IsDown(kMousePointer))
            _pointers.Up(kMousePointer, _mouse);
    }
}

// Deltas of several events in one frame add up, while the position is simply the latest one. A
// drag is reported only while the mouse pointer is down.
void InputState::MoveMouse(Vector2 to, Vector2 delta) {
    _mouseDelta += delta;
    _mouse = to;
    if (mouseActsAsPointer && _pointers.IsDown(kMousePointer))
        _pointers.Drag(kMousePointer, _mouse);
}

// The slot must already be in range, since the axes are indexed unchecked. Buttons go through
// SetControllerButton so that their up edges and the generic codes follow.
void InputState::ReleaseController(int slot) {
    for (int b = 0; b < kControllerButtons; ++b) SetControllerButton(slot, b, false);
    _controllers[static_cast<std::size_t>(slot)].axes.fill(0);
}

void InputState::Apply(const DeviceEvent& e) {
    using K = DeviceEvent::Kind;
    switch (e.kind) {
        case K::Key:
            ApplyKey(e.key, e.down);
            break;
        case K::MouseMove:
            MoveMouse(e.position, e.position - _mouse);
            break;
        case K::MouseMoveBy:
            MoveMouse(_mouse + e.delta, e.delta);
            break;
        case K::MouseMotion:
            MoveMouse(e.position, e.delta);
            break;
        case K::Scroll:
            _scroll += e.delta;
            break;
        case K::Pointer:
            if (e.phase == PointerPhase::Down)
                _pointers.Down(e.id, e.position);
            else if (e.phase == PointerPhase::Drag)
                _pointers.Drag(e.id, e.position);
            else
                _pointers.Up(e.id, e.position);
            break;
        case K::ControllerAdded: {
            if (e.id < 0 || e.id >= kMaxControllers) {
                Log::Warning("Controller slot " + std::to_string(e.id) + " is out of range");
                break;
            }
            Controller& c = _controllers[static_cast<std::size_t>(e.id)];
            c.connected = true;
            c.name = e.name;
            Log::Info("Controller connected: " + e.name);
            OnControllerConnectedSignal.Dispatch(e.id, e.name);
            break;
        }
        case K::ControllerRemoved: {
            if (e.id < 0 || e.id >= kMaxControllers) break;
            Controller& c = _controllers[static_cast<std::size_t>(e.id)];
            // A second removal of the same slot does nothing, so listeners hear of each
            // disconnection once.
            if (!c.connected) break;
            ReleaseController(e.id);
            c.connected = false;
            // The name is taken out of the slot but kept here for the log line and the signal,
            // which come after the slot is already cleared.
            const std::string name = std::exchange(c.name, {});
            Log::Info("Controller disconnected: " + name);
            OnControllerDisconnectedSignal.Dispatch(e.id, name);
            break;
        }
        case K::ControllerButton:
            SetControllerButton(e.id, e.button, e.down);
            break;
        case K::ControllerAxis: {
            if (e.id < 0 || e.id >= kMaxControllers) break;
            const int a = static_cast<int>(e.axis);
            if (a < 0 || a >= kControllerAxes) break;
            const bool trigger =
                e.axis == ControllerAxis::LeftTrigger || e.axis == ControllerAxis::RightTrigger;
            // NaN has to go before the clamp, which would let it through. Triggers run from 0 to 1
            // and sticks from -1 to 1, so -0.3 becomes 0 on a trigger but stays on a stick.
            const float v = std::isnan(e.value) ? 0.0f : e.value;
            _controllers[static_cast<std::size_t>(e.id)].axes[static_cast<std::size_t>(a)] =
                std::clamp(v, trigger ? 0.0f : -1.0f, 1.0f);
            break;
        }
        case K::AxisOverride:
            // A held value lasts over frames until an event with 0 (or NaN) for the same name
            // removes it.
            if (e.value == 0 || std::isnan(e.value))
                _heldAxes.erase(e.name);
            else
                _heldAxes[e.name] = std::clamp(e.value, -1.0f, 1.0f);
            break;
        case K::ScreenSize:
            // Neither side drops below 1, so a 0 by 0 report is stored as 1 by 1.
            _screenWidth = std::max(1, static_cast<int>(e.position.x));
            _screenHeight = std::max(1, static_cast<int>(e.position.y));
            break;
        case K::ReleaseAll:
            ReleaseAll();
            break;
        case K::Focus:
            // Losing focus lets everything go even if the state was already unfocused, and does so
            // before listeners are told. The signal itself goes out only on a real change.
            if (!e.down) ReleaseAll();
            if (e.down == _hasFocus) break;
            _hasFocus = e.down;
            OnFocusChangedSignal.Dispatch(_hasFocus);
            break;
        case K::Minimize:
            if (e.down == _minimized) break;
            _minimized = e.down;
            OnMinimizedChangedSignal.Dispatch(_minimized);
            break;
    }
}

// Releases go through ApplyKey, so the mouse pointer lifts and the generic buttons follow. A
// generic code met first may stay held because of another slot; it ends when the loop reaches that
// slot's own code. Codes pressed this frame end at the next BeginFrame. Stick axes and held axis
// values are left alone.
void InputState::ReleaseAll() {
    for (int code = 1; code < kKeyCodeLimit; ++code)
        if (_held[static_cast<std::size_t>(code)]) ApplyKey(static_cast<KeyCode>(code), false);
    _pointers.LiftAll();
}

// Mouse and controller buttons count too, as they share the table, and so does a code whose
// release is still put off.
bool InputState::anyKey() const {
    return std::any_of(_held.begin(), _held.end(), [](std::uint8_t f) { return f != 0; });
}

float InputState::AxisValue(const AxisDefinition& a) const {
    using S = AxisDefinition::Source;
    float v = 0;
    switch (a.source) {
        case S::Keys: {
            const bool neg = GetKey(a.negative) || GetKey(a.altNegative);
            const bool pos = GetKey(a.positive) || GetKey(a.altPositive);
            // Both directions held together cancel to 0.
            v = static_cast<float>(pos) - static_cast<float>(neg);
            break;
        }
        case S::Controller: {
            const auto axis = static_cast<std::size_t>(a.axis);
            if (a.controller >= 0) {
                if (a.controller < kMaxControllers)
                    v = _controllers[static_cast<std::size_t>(a.controller)].axes[axis];
            } else {
                // A negative controller number means any controller: the one pushed furthest wins,
                // and the lowest slot wins a tie.
                for (const Controller& c : _controllers)
                    if (std::fabs(c.axes[axis]) > std::fabs(v)) v = c.axes[axis];
            }
            const float m = std::fabs(v);
            // The travel left beyond the dead zone is stretched back to 0 … 1, so the value does
            // not jump at its edge: with a dead zone of 0.1, 0.1 gives 0 and 0.55 gives (0.55 -
            // 0.1) / 0.9 = 0.5. A dead zone of 1 ends in the first branch, so the division never
            // meets zero.
            if (m <= a.deadZone)
                v = 0;
            else if (a.deadZone > 0)
                v = std::copysign(std::min(1.0f, (m - a.deadZone) / (1 - a.deadZone)), v);
            break;
        }
        case S::MouseX:
            // Mouse and scroll axes are the frame's sum times the sensitivity, not limited to -1 …
            // 1.
            v = _mouseDelta.x * a.sensitivity;
            break;
        case S::MouseY:
            v = _mouseDelta.y * a.sensitivity;
            break;
        case S::ScrollX:
            v = _scroll.x * a.sensitivity;
            break;
        case S::ScrollY:
            v = _scroll.y * a.sensitivity;
            break;
    }
    return a.invert ? -v : v;
}

float InputState::GetAxis(std::string_view name) const {
    bool known = false;
    float best = 0;
    for (const AxisDefinition& a : _axes) {
        if (a.name != name) continue;
        known = true;
        const float v = AxisValue(a);
        // The strongest value by size wins with its sign, and the earlier definition wins a tie:
        // key -1 against stick 1 gives -1.
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    // A held value competes with the devices instead of replacing them: 0.3 held against a key at
    // -1 still gives -1. It also makes a name known that has no definition.
    if (const auto it = _heldAxes.find(name); it != _heldAxes.end()) {
        known = true;
        if (std::fabs(it->second) > std::fabs(best)) best = it->second;
    }
    // The insert succeeds only the first time, so an unknown name is logged once and not on every
    // poll.
    if (!known && _warnedAxes.insert(std::string(name)).second)
        Log::Warning("Input axis \"" + std::string(name) + "\" is not set up");
    return best;
}

// Empty slots are skipped, so an index here is not a slot: controllers in slots 0 and 2 come out
// at 0 and 1.
std::vector<std::string> InputState::GetJoystickNames() const {
    std::vector<std::string> names;
    for (const Controller& c : _controllers)
        if (c.connected) names.push_back(c.name);
    return names;
}

bool InputState::IsControllerConnected(int slot) const {
    return slot >= 0 && slot < kMaxControllers &&
           _controllers[static_cast<std::size_t>(slot)].connected;
}

// The stored value without any dead zone, unlike GetAxis; a slot or axis out of range reads 0.
float InputState::GetControllerAxis(int slot, ControllerAxis axis) const {
    if (slot < 0 || slot >= kMaxControllers) return 0;
    const int a = static_cast<int>(axis);
    if (a < 0 || a >= kControllerAxes) return 0;
    return _controllers[static_cast<std::size_t>(slot)].axes[static_cast<std::size_t>(a)];
}

// Made on first use. It returns the owning pointer itself so that Reset can put a new state in its
// place.
std::unique_ptr<InputState>& Input::Instance() {
    static std::unique_ptr<InputState> state = std::make_unique<InputState>();
    return state;
}

InputState& Input::state() {
    return *Instance();
}

// Destroys the old state, so a reference got earlier from state() must not be used afterwards.
void Input::Reset() {
    Instance() = std::make_unique<InputState>();
}

}  // namespace engine
