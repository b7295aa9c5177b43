#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/input/InputControls.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Pointer.h"
#include "engine/math/Vector.h"

namespace engine {

// The analogue inputs of a game controller. Sticks read -1 … 1 with up and right positive;
// triggers read 0 … 1.
enum class ControllerAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
constexpr int kControllerAxes = 6;

// What the devices (or a script standing in for them) report. Sources turn SDL events or
// script lines into these; InputState turns them into per-frame state.
struct DeviceEvent {
    enum class Kind {
        Key,                // key: down or up (mouse and controller buttons are keys too)
        MouseMove,          // position: the mouse is now there (pixels, origin bottom left)
        MouseMoveBy,        // delta: the mouse moved by this much
        MouseMotion,        // position and delta: the device's own report of a movement,
                            // whose delta goes on at the window edge and while the pointer
                            // is locked, where the position stands still
        Scroll,             // delta: the wheel turned (y positive away from the user)
        Pointer,            // phase, id, position: a finger touched, moved or lifted
        ControllerAdded,    // id: slot, name
        ControllerRemoved,  // id: slot
        ControllerButton,   // id: slot, button 0 … 19, down
        ControllerAxis,     // id: slot, axis, value
        AxisOverride,       // name, value: a script holds a named axis at value
        ScreenSize,         // position: width and height in pixels
        ReleaseAll,         // let go of every key and pointer
        Focus,              // down: the window has the keyboard focus (losing it lets go of
                            // every key and pointer, as ReleaseAll)
        Minimize,           // down: the window is minimised (up: restored)
    };

    Kind kind = Kind::Key;
    KeyCode key = KeyCode::None;
    bool down = false;
    Vector2 position;
    Vector2 delta;
    PointerPhase phase = PointerPhase::Down;
    int id = 0;
    int button = 0;
    ControllerAxis axis = ControllerAxis::LeftX;
    float value = 0;
    std::string name;

    static DeviceEvent KeyChange(KeyCode code, bool isDown);
    static DeviceEvent MouseAt(Vector2 p);
    static DeviceEvent MouseBy(Vector2 d);
    static DeviceEvent MouseMotion(Vector2 p, Vector2 d);
    static DeviceEvent ScrollBy(Vector2 d);
    static DeviceEvent PointerAt(PointerPhase phase, int pointerId, Vector2 p);
    static DeviceEvent ControllerPlugged(int slot, std::string controllerName);
    static DeviceEvent ControllerUnplugged(int slot);
    static DeviceEvent ControllerButtonChange(int slot, int b, bool isDown);
    static DeviceEvent ControllerAxisValue(int slot, ControllerAxis a, float v);
    static DeviceEvent AxisHeld(std::string axisName, float v);
    static DeviceEvent Screen(int width, int height);
    static DeviceEvent LetGo();
    static DeviceEvent FocusChange(bool focused);
    static DeviceEvent MinimizeChange(bool minimized);
};

// One entry of the axis table. Several entries may share a name; the axis then reads the
// entry of largest magnitude, so keys, sticks and scripts can all drive "Horizontal".
struct AxisDefinition {
    enum class Source { Keys, Controller, MouseX, MouseY, ScrollX, ScrollY };

    std::string name;
    Source source = Source::Keys;
    // Keys: -1 while a negative key is held, +1 for a positive one, 0 for both or neither.
    KeyCode negative = KeyCode::None;
    KeyCode positive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    // Controller: this axis of one controller slot, or of any (-1: the one pushed furthest).
    ControllerAxis axis = ControllerAxis::LeftX;
    int controller = -1;
    // Device values closer to rest than this read 0; the rest is rescaled to reach 1 again.
    float deadZone = 0;
    // Mouse and wheel: units per pixel (or wheel step).
    float sensitivity = 1;
    bool invert = false;
};

// The state of every input device for the current frame. Edges (down, up, pressed this
// frame) last exactly one frame: from the BeginFrame after the event to the next one. A key
// pressed and released between two frames is held for one frame and released in the next,
// so no press is ever lost.
class InputState {
public:
    // The pointer id the mouse uses when it acts as a pointer.
    static constexpr int kMousePointer = -1;

    InputState();
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    // Frame: BeginFrame, then the frame's events.
    void BeginFrame();
    void Apply(const DeviceEvent& e);

    // Keys, mouse buttons (Mouse0 left, Mouse1 right, Mouse2 middle) and controller buttons.
    bool GetKey(KeyCode code) const { return Flag(_held, code); }
    bool GetKeyDown(KeyCode code) const { return Flag(_down, code); }
    bool GetKeyUp(KeyCode code) const { return Flag(_up, code); }
    bool anyKey() const;
    bool anyKeyDown() const { return _anyKeyDown; }
    bool GetMouseButton(int b) const { return GetKey(MouseCode(b)); }
    bool GetMouseButtonDown(int b) const { return GetKeyDown(MouseCode(b)); }
    bool GetMouseButtonUp(int b) const { return GetKeyUp(MouseCode(b)); }

    // Pixels from the bottom left of the screen; z is always 0.
    Vector3 mousePosition() const { return {_mouse.x, _mouse.y, 0}; }
    // How far the mouse moved this frame, in pixels. The device's relative motion where it
    // reports one, so it does not stop at the window edge or while the pointer is locked
    // (the axes "MouseX" and "MouseY" read it).
    Vector2 mouseDelta() const { return _mouseDelta; }
    Vector2 mouseScrollDelta() const { return _scroll; }
    // Puts the mouse (the interface's pointer) at p without a movement of its own, as a
    // gamepad steering the menu cursor does; the device's next movement takes over again.
    void WarpMouse(Vector2 p) { MoveMouse(p, Vector2()); }

    // Named axes. An axis name that is not in the table reads 0, with one warning per name.
    float GetAxis(std::string_view name) const;
    // Keys and devices are not smoothed, so this reads the same as GetAxis.
    float GetAxisRaw(std::string_view name) const { return GetAxis(name); }
    void SetAxes(std::vector<AxisDefinition> axes) { _axes = std::move(axes); }
    const std::vector<AxisDefinition>& axes() const { return _axes; }
    // "Horizontal", "Vertical" (arrows, WASD, left stick, d-pad; up is +),
    // "RightStickHorizontal", "LeftTrigger", "RightTrigger", "MouseX", "MouseY".
    static std::vector<AxisDefinition> DefaultAxes();

    // Controllers, by slot (0 … 7, the N − 1 of JoystickNButtonB).
    // The names of the connected controllers in slot order; a nameless one gives "".
    std::vector<std::string> GetJoystickNames() const;
    bool IsControllerConnected(int slot) const;
    float GetControllerAxis(int slot, ControllerAxis axis) const;
    Signal<int, std::string> OnControllerConnectedSignal;
    // Raised when a controller is unplugged, with its slot and name, after its buttons have
    // been released (their up edges show this frame).
    Signal<int, std::string> OnControllerDisconnectedSignal;

    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }

    // The window: whether it has the keyboard focus and whether it is minimised. The signals
    // are raised on changes only, after the keys a lost focus lets go of are released.
    bool hasFocus() const { return _hasFocus; }
    bool minimized() const { return _minimized; }
    Signal<bool> OnFocusChangedSignal;
    Signal<bool> OnMinimizedChangedSignal;

    // On-screen controls and the pointers (touch fingers, and the mouse when it acts as one)
    // that drive them.
    PointerRouter& pointers() { return _pointers; }
    const PointerRouter& pointers() const { return _pointers; }
    InputControls& controls() { return _controls; }
    const InputControls& controls() const { return _controls; }
    // The left mouse button presses, drags and lifts pointer kMousePointer (default on).
    bool mouseActsAsPointer = true;

private:
    using Flags = std::array<std::uint8_t, kKeyCodeLimit>;
    struct Controller {
        bool connected = false;
        std::string name;
        std::array<float, kControllerAxes> axes{};
    };

    static bool Flag(const Flags& f, KeyCode c) {
        const int i = static_cast<int>(c);
        return i > 0 && i < kKeyCodeLimit && f[static_cast<std::size_t>(i)] != 0;
    }
    static KeyCode MouseCode(int b) {
        return b >= 0 && b <= 6 ? static_cast<KeyCode>(323 + b) : KeyCode::None;
    }

    void ApplyKey(KeyCode code, bool down);
    void SetKey(int code, bool down);
    void SetControllerButton(int slot, int b, bool down);
    void UpdateGenericButton(int b);
    void ReleaseController(int slot);
    void ReleaseAll();
    void MoveMouse(Vector2 to, Vector2 delta);
    float AxisValue(const AxisDefinition& a) const;

    Flags _held{};
    Flags _down{};
    Flags _up{};
    bool _anyKeyDown = false;
    std::vector<int> _deferredUps;  // released in the frame they went down: let go next frame

    Vector2 _mouse;
    Vector2 _mouseDelta;
    Vector2 _scroll;

    std::vector<AxisDefinition> _axes;
    std::map<std::string, float, std::less<>> _heldAxes;  // held by a script
    mutable std::set<std::string, std::less<>> _warnedAxes;

    std::array<Controller, kMaxControllers> _controllers{};
    int _screenWidth = 1280;
    int _screenHeight = 720;
    bool _hasFocus = true;
    bool _minimized = false;

    PointerRouter _pointers;
    InputControls _controls;
};

// The game's input: the one InputState the engine's input system fills each frame.
class Input {
public:
    static InputState& state();
    // Starts again from a fresh state (nothing held, default axes); for tests.
    static void Reset();

    static bool GetKey(KeyCode code) { return state().GetKey(code); }
    static bool GetKeyDown(KeyCode code) { return state().GetKeyDown(code); }
    static bool GetKeyUp(KeyCode code) { return state().GetKeyUp(code); }
    static bool anyKey() { return state().anyKey(); }
    static bool anyKeyDown() { return state().anyKeyDown(); }
    static bool GetMouseButton(int b) { return state().GetMouseButton(b); }
    static bool GetMouseButtonDown(int b) { return state().GetMouseButtonDown(b); }
    static bool GetMouseButtonUp(int b) { return state().GetMouseButtonUp(b); }
    static Vector3 mousePosition() { return state().mousePosition(); }
    static Vector2 mouseDelta() { return state().mouseDelta(); }
    static Vector2 mouseScrollDelta() { return state().mouseScrollDelta(); }
    static float GetAxis(std::string_view name) { return state().GetAxis(name); }
    static float GetAxisRaw(std::string_view name) { return state().GetAxisRaw(name); }
    static std::vector<std::string> GetJoystickNames() { return state().GetJoystickNames(); }
    static bool hasFocus() { return state().hasFocus(); }
    static bool minimized() { return state().minimized(); }

private:
    static std::unique_ptr<InputState>& Instance();
};

}  // namespace engine
