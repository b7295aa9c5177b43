#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

SdlInputSource::SdlInputSource(bool deviceInput, std::function<void()> onQuit)
    : _deviceInput(deviceInput), _onQuit(std::move(onQuit)) {
    const Uint32 systems = SDL_INIT_EVENTS | (deviceInput ? SDL_INIT_GAMECONTROLLER : 0u);
    if (SDL_InitSubSystem(systems) != 0)
        Log::Error(std::string("Input devices not started: ") + SDL_GetError());
    else
        _started = true;
}

SdlInputSource::~SdlInputSource() {
    for (Pad& p : _pads)
        if (p.controller) SDL_GameControllerClose(p.controller);
    if (_started)
        SDL_QuitSubSystem(SDL_INIT_EVENTS | (_deviceInput ? SDL_INIT_GAMECONTROLLER : 0u));
}

void SdlInputSource::Poll(InputState& state) {
    if (!_started) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, state);
}

KeyCode SdlInputSource::KeyFromSdl(std::int32_t sym) {
    // Printable keys and the ASCII controls share their numbers with SDL.
    if (sym > 0 && sym < 128) {
        if (sym >= 'A' && sym <= 'Z') sym += 'a' - 'A';
        return IsKeyCode(sym) ? static_cast<KeyCode>(sym) : KeyCode::None;
    }
    switch (sym) {
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_1:
            return KeyCode::Keypad1;
        case SDLK_KP_2:
            return KeyCode::Keypad2;
        case SDLK_KP_3:
            return KeyCode::Keypad3;
        case SDLK_KP_4:
            return KeyCode::Keypad4;
        case SDLK_KP_5:
            return KeyCode::Keypad5;
        case SDLK_KP_6:
            return KeyCode::Keypad6;
        case SDLK_KP_7:
            return KeyCode::Keypad7;
        case SDLK_KP_8:
            return KeyCode::Keypad8;
        case SDLK_KP_9:
            return KeyCode::Keypad9;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_KP_EQUALS:
            return KeyCode::KeypadEquals;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F2:
            return KeyCode::F2;
        case SDLK_F3:
            return KeyCode::F3;
        case SDLK_F4:
            return KeyCode::F4;
        case SDLK_F5:
            return KeyCode::F5;
        case SDLK_F6:
            return KeyCode::F6;
        case SDLK_F7:
            return KeyCode::F7;
        case SDLK_F8:
            return KeyCode::F8;
        case SDLK_F9:
            return KeyCode::F9;
        case SDLK_F10:
            return KeyCode::F10;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_F12:
            return KeyCode::F12;
        case SDLK_F13:
            return KeyCode::F13;
        case SDLK_F14:
            return KeyCode::F14;
        case SDLK_F15:
            return KeyCode::F15;
        case SDLK_NUMLOCKCLEAR:
            return KeyCode::Numlock;
        case SDLK_CAPSLOCK:
            return KeyCode::CapsLock;
        case SDLK_SCROLLLOCK:
            return KeyCode::ScrollLock;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_LGUI:
            return KeyCode::LeftWindows;
        case SDLK_RGUI:
            return KeyCode::RightWindows;
        case SDLK_MODE:
            return KeyCode::AltGr;
        case SDLK_HELP:
            return KeyCode::Help;
        case SDLK_PRINTSCREEN:
            return KeyCode::Print;
        case SDLK_SYSREQ:
            return KeyCode::SysReq;
        case SDLK_PAUSE:
            return KeyCode::Pause;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return KeyCode::Menu;
        case SDLK_CLEAR:
            return KeyCode::Clear;
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // a phone's back key
        default:
            return KeyCode::None;
    }
}

int SdlInputSource::ControllerButtonFromSdl(int b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return 0;
        case SDL_CONTROLLER_BUTTON_B:
            return 1;
        case SDL_CONTROLLER_BUTTON_X:
            return 2;
        case SDL_CONTROLLER_BUTTON_Y:
            return 3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return 4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return 5;
        case SDL_CONTROLLER_BUTTON_BACK:
            return 6;
        case SDL_CONTROLLER_BUTTON_START:
            return 7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return 8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return 9;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return 10;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return 11;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return 12;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return 13;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return 14;
        case SDL_CONTROLLER_BUTTON_MISC1:
            return 15;
        case SDL_CONTROLLER_BUTTON_PADDLE1:
            return 16;
        case SDL_CONTROLLER_BUTTON_PADDLE2:
            return 17;
        case SDL_CONTROLLER_BUTTON_PADDLE3:
            return 18;
        case SDL_CONTROLLER_BUTTON_PADDLE4:
            return 19;
        default:
            return -1;
    }
}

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

Vector2 SdlInputSource::ToScreen(std::uint32_t windowId, float x, float y, bool normalized,
                                 InputState& state) {
    // Window coordinates run from the top left in window points; the screen is the render
    // target's pixels (more of them on a high-density display) from the bottom left.
    int ww = 0, wh = 0, ow = 0, oh = 0;
    if (SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
        SDL_GetWindowSize(window, &ww, &wh);
        if (SDL_Renderer* r = SDL_GetRenderer(window)) SDL_GetRendererOutputSize(r, &ow, &oh);
        if (ow <= 0 || oh <= 0) ow = ww, oh = wh;
        if (ow > 0 && oh > 0 && (ow != state.screenWidth() || oh != state.screenHeight()))
            state.Apply(DeviceEvent::Screen(ow, oh));
    }
    if (ww <= 0 || wh <= 0) {
        ow = ww = state.screenWidth();
        oh = wh = state.screenHeight();
    }
    const float sx = static_cast<float>(ow) / static_cast<float>(ww);
    const float sy = static_cast<float>(oh) / static_cast<float>(wh);
    if (normalized) return {x * static_cast<float>(ow), (1 - y) * static_cast<float>(oh)};
    return {x * sx, static_cast<float>(oh) - 1 - y * sy};
}

int SdlInputSource::SlotOf(std::int32_t instance) const {
    for (int i = 0; i < kMaxControllers; ++i)
        if (_pads[static_cast<std::size_t>(i)].controller &&
            _pads[static_cast<std::size_t>(i)].instance == instance)
            return i;
    return -1;
}

int SdlInputSource::controllerCount() const {
    return static_cast<int>(
        std::count_if(_pads.begin(), _pads.end(), [](const Pad& p) { return p.controller; }));
}

void SdlInputSource::AddController(int deviceIndex, InputState& state) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (SlotOf(instance) >= 0) return;  // told twice about the same device
    int slot = -1;
    for (int i = 0; i < kMaxControllers && slot < 0; ++i)
        if (!_pads[static_cast<std::size_t>(i)].controller) slot = i;
    if (slot < 0) {
        Log::Warning("More than 8 controllers: the new one is ignored");
        return;
    }
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        Log::Warning(std::string("A controller could not be opened: ") + SDL_GetError());
        return;
    }
    _pads[static_cast<std::size_t>(slot)] = {gc, instance};
    const char* name = SDL_GameControllerName(gc);
    state.Apply(DeviceEvent::ControllerPlugged(slot, name ? name : ""));
}

void SdlInputSource::RemoveController(std::int32_t instance, InputState& state) {
    const int slot = SlotOf(instance);
    if (slot < 0) return;
    Pad& pad = _pads[static_cast<std::size_t>(slot)];
    SDL_GameControllerClose(pad.controller);
    pad = {};
    state.Apply(DeviceEvent::ControllerUnplugged(slot));
}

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
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                state.Apply(DeviceEvent::LetGo());
                _fingers.clear();
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                ToScreen(e.window.windowID, 0, 0, false, state);
            }
            return;
        default:
            break;
    }
    if (!_deviceInput) return;

    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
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
            const Vector2 origin = ToScreen(e.motion.windowID, 0, 0, false, state);
            const Vector2 unit = ToScreen(e.motion.windowID, 1, 1, false, state) - origin;
            state.Apply(DeviceEvent::MouseMotion(at, {static_cast<float>(e.motion.xrel) * unit.x,
                                                      static_cast<float>(e.motion.yrel) * unit.y}));
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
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
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            state.Apply(DeviceEvent::ScrollBy(
                {static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip}));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = e.type == SDL_FINGERDOWN;
            const int id = PointerFor(e.tfinger.fingerId, down);
            if (id < 0) return;
            const Vector2 p = ToScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true, state);
            const PointerPhase phase =
                down ? PointerPhase::Down
                     : (e.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Drag);
            if (e.type == SDL_FINGERUP) _fingers.erase(e.tfinger.fingerId);
            state.Apply(DeviceEvent::PointerAt(phase, id, p));
            return;
        }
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
            const float raw = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
            ControllerAxis axis;
            float v = raw;
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    axis = ControllerAxis::LeftX;
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    axis = ControllerAxis::LeftY, v = -raw;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    axis = ControllerAxis::RightX;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    axis = ControllerAxis::RightY, v = -raw;
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    axis = ControllerAxis::LeftTrigger;
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    axis = ControllerAxis::RightTrigger;
                    break;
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
