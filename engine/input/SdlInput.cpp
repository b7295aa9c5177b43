/*
 * Turns SDL's event queue into DeviceEvents applied to an InputState. Poll drains the queue into
 * Handle, which deals with quit and window events first and goes on to the devices only when
 * device input was asked for. Keys and buttons are translated through the tables below; positions
 * go through ToScreen, which also reports a changed screen size. Controller slots and finger ids
 * last from one event to the next: a plug-in or a touch makes the entry, and later events with no
 * entry are dropped.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The keys whose SDL numbers differ from our own; a phone's back key is Escape.
constexpr std::pair<SDL_Keycode, KeyCode> kSdlKeys[] = {
    {SDLK_KP_0, KeyCode::Keypad0},
    {SDLK_KP_1, KeyCode::Keypad1},
    {SDLK_KP_2, KeyCode::Keypad2},
    {SDLK_KP_3, KeyCode::Keypad3},
    {SDLK_KP_4, KeyCode::Keypad4},
    {SDLK_KP_5, KeyCode::Keypad5},
    {SDLK_KP_6, KeyCode::Keypad6},
    {SDLK_KP_7, KeyCode::Keypad7},
    {SDLK_KP_8, KeyCode::Keypad8},
    {SDLK_KP_9, KeyCode::Keypad9},
    {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
    {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
    {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
    {SDLK_KP_MINUS, KeyCode::KeypadMinus},
    {SDLK_KP_PLUS, KeyCode::KeypadPlus},
    {SDLK_KP_ENTER, KeyCode::KeypadEnter},
    {SDLK_KP_EQUALS, KeyCode::KeypadEquals},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_F1, KeyCode::F1},
    {SDLK_F2, KeyCode::F2},
    {SDLK_F3, KeyCode::F3},
    {SDLK_F4, KeyCode::F4},
    {SDLK_F5, KeyCode::F5},
    {SDLK_F6, KeyCode::F6},
    {SDLK_F7, KeyCode::F7},
    {SDLK_F8, KeyCode::F8},
    {SDLK_F9, KeyCode::F9},
    {SDLK_F10, KeyCode::F10},
    {SDLK_F11, KeyCode::F11},
    {SDLK_F12, KeyCode::F12},
    {SDLK_F13, KeyCode::F13},
    {SDLK_F14, KeyCode::F14},
    {SDLK_F15, KeyCode::F15},
    {SDLK_NUMLOCKCLEAR, KeyCode::Numlock},
    {SDLK_CAPSLOCK, KeyCode::CapsLock},
    {SDLK_SCROLLLOCK, KeyCode::ScrollLock},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_LGUI, KeyCode::LeftWindows},
    {SDLK_RGUI, KeyCode::RightWindows},
    {SDLK_MODE, KeyCode::AltGr},
    {SDLK_HELP, KeyCode::Help},
    {SDLK_PRINTSCREEN, KeyCode::Print},
    {SDLK_SYSREQ, KeyCode::SysReq},
    {SDLK_PAUSE, KeyCode::Pause},
    {SDLK_MENU, KeyCode::Menu},
    {SDLK_APPLICATION, KeyCode::Menu},
    {SDLK_CLEAR, KeyCode::Clear},
    {SDLK_AC_BACK, KeyCode::Escape},
};

// Controller buttons by SDL's game-controller button: our JoystickButtonN numbering.
constexpr std::pair<int, int> kSdlControllerButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, 0},
    {SDL_CONTROLLER_BUTTON_B, 1},
    {SDL_CONTROLLER_BUTTON_X, 2},
    {SDL_CONTROLLER_BUTTON_Y, 3},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 4},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 5},
    {SDL_CONTROLLER_BUTTON_BACK, 6},
    {SDL_CONTROLLER_BUTTON_START, 7},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 8},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 9},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, 10},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 11},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 12},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 13},
    {SDL_CONTROLLER_BUTTON_GUIDE, 14},
    {SDL_CONTROLLER_BUTTON_MISC1, 15},
    {SDL_CONTROLLER_BUTTON_PADDLE1, 16},
    {SDL_CONTROLLER_BUTTON_PADDLE2, 17},
    {SDL_CONTROLLER_BUTTON_PADDLE3, 18},
    {SDL_CONTROLLER_BUTTON_PADDLE4, 19},
};

// Scans the table in order, so the first match wins. From is deduced from both the table and the
// key, so the two types must agree exactly; callers pick a `missing` value that no entry uses.
template <class From, class To, std::size_t N>
To Find(const std::pair<From, To> (&table)[N], From key, To missing) {
    for (const auto& [from, to] : table)
        if (from == key) return to;
    return missing;
}

}  // namespace

// A failed start is logged and not thrown: _started stays false, Poll then does nothing, and the
// destructor leaves SDL's subsystems alone.
SdlInputSource::SdlInputSource(bool deviceInput, std::function<void()> onQuit)
    : _deviceInput(deviceInput), _onQuit(std::move(onQuit)) {
    // Quit and window events need only the event subsystem; controllers are started just when
    // devices are read.
    const Uint32 systems = SDL_INIT_EVENTS | (deviceInput ? SDL_INIT_GAMECONTROLLER : 0u);
    if (SDL_InitSubSystem(systems) != 0)
        Log::Error(std::string("Input devices not started: ") + SDL_GetError());
    else
        _started = true;
}

// Controllers are closed while their subsystem is still up. SDL counts the starts of each
// subsystem, so the flags given back here must equal those the constructor took; change both
// together.
SdlInputSource::~SdlInputSource() {
    for (Pad& p : _pads)
        if (p.controller) SDL_GameControllerClose(p.controller);
    if (_started)
        SDL_QuitSubSystem(SDL_INIT_EVENTS | (_deviceInput ? SDL_INIT_GAMECONTROLLER : 0u));
}

// Runs until the queue is empty, so several events of one kind (a press and its release, say) can
// reach the state in a single call.
void SdlInputSource::Poll(InputState& state) {
    if (!_started) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, state);
}

KeyCode SdlInputSource::KeyFromSdl(std::int32_t sym) {
    // Printable keys and the ASCII controls share their numbers with SDL.
    if (sym > 0 && sym < 128) {
        // Letters are folded to lower case, the form SDL itself uses for letter keys: 'A' (65)
        // becomes 'a' (97).
        if (sym >= 'A' && sym <= 'Z') sym += 'a' - 'A';
        // Not each number below 128 is a key code; the gaps give None, and Handle drops those.
        return IsKeyCode(sym) ? static_cast<KeyCode>(sym) : KeyCode::None;
    }
    // Zero, negative numbers and those from 128 up end here. SDL sets a high bit in the codes of
    // keys without a character, so arrows and function keys need the table.
    return Find(kSdlKeys, static_cast<SDL_Keycode>(sym), KeyCode::None);
}

int SdlInputSource::ControllerButtonFromSdl(int b) {
    // Buttons not in the table give -1, which Handle takes as "ignore".
    return Find(kSdlControllerButtons, b, -1);
}

// SDL counts the middle button as 2 and the right one as 3, while here right is Mouse1 and middle
// Mouse2, so subtracting one would swap them. From the side buttons on it is one less: 4 gives
// Mouse3, 7 gives Mouse6.
KeyCode SdlInputSource::MouseButtonFromSdl(int b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return KeyCode::Mouse0;
        case SDL_BUTTON_RIGHT:
            return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE:
            return KeyCode::Mouse2;
        case SDL_BUTTON_X1:
            return KeyCode::Mouse3;
        case SDL_BUTTON_X2:
            return KeyCode::Mouse4;
        case 6:
            return KeyCode::Mouse5;
        case 7:
            return KeyCode::Mouse6;
        default:
            return KeyCode::None;
    }
}

// Besides converting, this applies a Screen event when the window's pixel size differs from the
// state's. Callers build their own event from the result, so the state has the new size before it
// gets the position.
Vector2 SdlInputSource::ToScreen(std::uint32_t windowId, float x, float y, bool normalized,
                                 InputState& state) {
    // Window coordinates run from the top left in window points; the screen is the render
    // target's pixels (more of them on a high-density display) from the bottom left.
    int ww = 0, wh = 0, ow = 0, oh = 0;
    // With id 0, or an id SDL no longer knows, there is no window, and the state's current screen
    // size is used further down.
    if (SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
        SDL_GetWindowSize(window, &ww, &wh);
        // A window our own rasterizer draws has no SDL renderer: its frame is the window's
        // size in pixels.
        if (SDL_Renderer* r = SDL_GetRenderer(window))
            SDL_GetRendererOutputSize(r, &ow, &oh);
        else
            SDL_GetWindowSizeInPixels(window, &ow, &oh);
        // Without a usable pixel size the window's own size stands in, which makes the scale 1.
        if (ow <= 0 || oh <= 0) ow = ww, oh = wh;
        // Applied only on a real difference, so the many calls per frame don't repeat the same
        // size.
        if (ow > 0 && oh > 0 && (ow != state.screenWidth() || oh != state.screenHeight()))
            state.Apply(DeviceEvent::Screen(ow, oh));
    }
    // No window size to divide by: the screen stands in for both sizes, so window points count as
    // pixels.
    if (ww <= 0 || wh <= 0) {
        ow = ww = state.screenWidth();
        oh = wh = state.screenHeight();
    }
    const float sx = static_cast<float>(ow) / static_cast<float>(ww);
    const float sy = static_cast<float>(oh) / static_cast<float>(wh);
    // Normalized input is a fraction of the window with y downwards: on a 1280 x 720 target (0.5,
    // 0.25) gives (640, 540).
    if (normalized) return {x * static_cast<float>(ow), (1 - y) * static_cast<float>(oh)};
    // The extra 1 makes the top row oh - 1 and not oh. For a 640 x 360 window with 1280 x 720
    // pixels the scale is 2, and point (100, 50) gives (200, 720 - 1 - 100) = (200, 619).
    return {x * sx, static_cast<float>(oh) - 1 - y * sy};
}

// Slots without an open controller are skipped, so the -1 instance of an empty Pad can't match.
// Returns -1 when no slot holds the device.
int SdlInputSource::SlotOf(std::int32_t instance) const {
    for (int i = 0; i < kMaxControllers; ++i)
        if (_pads[static_cast<std::size_t>(i)].controller &&
            _pads[static_cast<std::size_t>(i)].instance == instance)
            return i;
    return -1;
}

// Counts open controllers, not the highest slot: with slots 0 and 2 in use it gives 2.
int SdlInputSource::controllerCount() const {
    return static_cast<int>(
        std::count_if(_pads.begin(), _pads.end(), [](const Pad& p) { return p.controller; }));
}

// The device index serves only for the calls made here; the instance id is what later events
// carry, so that is what the slot remembers.
void SdlInputSource::AddController(int deviceIndex, InputState& state) {
    // Joysticks for which SDL has no game-controller mapping are left out.
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (SlotOf(instance) >= 0) return;  // told twice about the same device
    int slot = -1;
    // Stops at the lowest free slot: if slot 0 was unplugged while slot 1 stayed, the next
    // controller becomes slot 0 and slot 1 keeps its number.
    for (int i = 0; i < kMaxControllers && slot < 0; ++i)
        if (!_pads[static_cast<std::size_t>(i)].controller) slot = i;
    if (slot < 0) {
        Log::Warning("More than 8 controllers: the new one is ignored");
        return;
    }
    // SDL sends button and axis events only for opened controllers. The slot is filled after this
    // succeeds, so a failure leaves it free.
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        Log::Warning(std::string("A controller could not be opened: ") + SDL_GetError());
        return;
    }
    _pads[static_cast<std::size_t>(slot)] = {gc, instance};
    // SDL may have no name for the device and return null, hence the empty string below.
    const char* name = SDL_GameControllerName(gc);
    state.Apply(DeviceEvent::ControllerPlugged(slot, name ? name : ""));
}

// Takes an instance id, not a device index. An id without a slot, such as that of a controller
// ignored for want of room, is passed over.
void SdlInputSource::RemoveController(std::int32_t instance, InputState& state) {
    const int slot = SlotOf(instance);
    if (slot < 0) return;
    Pad& pad = _pads[static_cast<std::size_t>(slot)];
    SDL_GameControllerClose(pad.controller);
    // Clearing the pointer is what frees the slot for the next AddController and hides it from
    // SlotOf.
    pad = {};
    state.Apply(DeviceEvent::ControllerUnplugged(slot));
}

// Maps SDL's 64-bit finger ids to small pointer ids that stay the same from touch to lift. An
// unknown finger gets -2 unless `allocate` is set. With pointers 0 and 1 held, lifting the first
// makes 0 the next id given out.
int SdlInputSource::PointerFor(std::int64_t finger, bool allocate) {
    if (const auto it = _fingers.find(finger); it != _fingers.end()) return it->second;
    if (!allocate) return -2;
    // The lowest id no finger holds.
    int id = 0;
    while (std::any_of(_fingers.begin(), _fingers.end(),
                       [&](const auto& entry) { return entry.second == id; }))
        ++id;
    _fingers[finger] = id;
    return id;
}

void SdlInputSource::Handle(const SDL_Event& e, InputState& state) {
    switch (e.type) {
        case SDL_QUIT:
            if (_onQuit) _onQuit();
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    state.Apply(DeviceEvent::FocusChange(false));
                    // Touches don't outlast the focus: later motion or lift events of these
                    // fingers find no id and are dropped until the finger goes down again.
                    _fingers.clear();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    state.Apply(DeviceEvent::FocusChange(true));
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    state.Apply(DeviceEvent::MinimizeChange(true));
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                // Maximizing a minimized window also brings it back, so both events end the
                // minimized state.
                case SDL_WINDOWEVENT_MAXIMIZED:
                    state.Apply(DeviceEvent::MinimizeChange(false));
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Called for its side effect alone: the point is thrown away, but the new size
                    // reaches the state.
                    ToScreen(e.window.windowID, 0, 0, false, state);
                    break;
                default:
                    break;
            }
            return;
        default:
            break;
    }
    // Everything below is device input, so a source made without it stops here, having handled
    // quit and window events.
    if (!_deviceInput) return;

    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes SDL repeat its key-down; dropping repeats leaves one down and one
            // up per press.
            if (e.key.repeat) return;
            const KeyCode code = KeyFromSdl(e.key.keysym.sym);
            if (code != KeyCode::None)
                state.Apply(DeviceEvent::KeyChange(code, e.type == SDL_KEYDOWN));
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // the finger reports itself
            // The relative motion keeps counting at the window edge and while the pointer is
            // locked (the position then stands still); window points scale to pixels and y
            // turns upwards like the screen's.
            const Vector2 at = ToScreen(e.motion.windowID, static_cast<float>(e.motion.x),
                                        static_cast<float>(e.motion.y), false, state);
            // Subtracting two mapped points cancels the offset and leaves (scale x, -scale y). At
            // scale 2 the unit is (2, -2), so a relative motion of (3, 5) becomes (6, -10).
            const Vector2 origin = ToScreen(e.motion.windowID, 0, 0, false, state);
            const Vector2 unit = ToScreen(e.motion.windowID, 1, 1, false, state) - origin;
            state.Apply(DeviceEvent::MouseMotion(at, {static_cast<float>(e.motion.xrel) * unit.x,
                                                      static_cast<float>(e.motion.yrel) * unit.y}));
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also turns touches into mouse events; without this test a finger would press
            // Mouse0 besides its own pointer.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            // The position goes in before the button, so the press counts at the place clicked. A
            // button without a key code still moves the mouse.
            state.Apply(
                DeviceEvent::MouseAt(ToScreen(e.button.windowID, static_cast<float>(e.button.x),
                                              static_cast<float>(e.button.y), false, state)));
            const KeyCode code = MouseButtonFromSdl(e.button.button);
            if (code != KeyCode::None)
                state.Apply(DeviceEvent::KeyChange(code, e.type == SDL_MOUSEBUTTONDOWN));
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // A flipped wheel reports its amounts with the opposite sign, so they are turned back:
            // a flipped y of -1 is applied as 1.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            state.Apply(DeviceEvent::ScrollBy(
                {static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip}));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = e.type == SDL_FINGERDOWN;
            // Only a touch-down may create an id; a motion or lift of an unknown finger gets -2
            // and ends here.
            const int id = PointerFor(e.tfinger.fingerId, down);
            if (id < 0) return;
            const Vector2 p = ToScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true, state);
            const PointerPhase phase =
                down ? PointerPhase::Down
                     : (e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Drag);
            // The id was copied above, so the Up event still carries it while the next touch may
            // already reuse it.
            if (e.type == SDL_FINGERUP) _fingers.erase(e.tfinger.fingerId);
            state.Apply(DeviceEvent::PointerAt(phase, id, p));
            return;
        }
        // `which` is a device index in this event but an instance id in the removal and in button
        // and axis events.
        case SDL_CONTROLLERDEVICEADDED:
            AddController(e.cdevice.which, state);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            RemoveController(e.cdevice.which, state);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const int slot = SlotOf(e.cbutton.which);
            const int b = ControllerButtonFromSdl(e.cbutton.button);
            if (slot >= 0 && b >= 0)
                state.Apply(DeviceEvent::ControllerButtonChange(
                    slot, b, e.type == SDL_CONTROLLERBUTTONDOWN));
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int slot = SlotOf(e.caxis.which);
            if (slot < 0) return;
            // The raw range is -32768 to 32767, so the lowest value would come out just under -1
            // and is clamped.
            const float raw = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
            ControllerAxis axis;
            float v = raw;
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    axis = ControllerAxis::LeftX;
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    // SDL's stick y grows downwards; negating makes up positive, so a stick pushed
                    // fully up (raw -1) gives 1.
                    axis = ControllerAxis::LeftY, v = -raw;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    axis = ControllerAxis::RightX;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    axis = ControllerAxis::RightY, v = -raw;
                    break;
                // Triggers run from 0 to 32767 in SDL, so v is 0 to 1 and needs no sign change.
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    axis = ControllerAxis::LeftTrigger;
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    axis = ControllerAxis::RightTrigger;
                    break;
                // Leaving here keeps `axis` from being read without a value.
                default:
                    return;
            }
            state.Apply(DeviceEvent::ControllerAxisValue(slot, axis, v));
            return;
        }
        default:
            return;
    }
}

}  // namespace engine
