#pragma once

#include <span>
#include <string_view>

namespace engine {

// Every key code the engine knows, with its number. One numbering covers keyboard keys,
// mouse buttons and controller buttons; names are stored in settings files, so they never
// change. No two names share a number.
#define SKIVRA_KEYS_PAD(N)                            \
    X(Joystick##N##Button0, 350 + 20 * (N - 1) + 0)   \
    X(Joystick##N##Button1, 350 + 20 * (N - 1) + 1)   \
    X(Joystick##N##Button2, 350 + 20 * (N - 1) + 2)   \
    X(Joystick##N##Button3, 350 + 20 * (N - 1) + 3)   \
    X(Joystick##N##Button4, 350 + 20 * (N - 1) + 4)   \
    X(Joystick##N##Button5, 350 + 20 * (N - 1) + 5)   \
    X(Joystick##N##Button6, 350 + 20 * (N - 1) + 6)   \
    X(Joystick##N##Button7, 350 + 20 * (N - 1) + 7)   \
    X(Joystick##N##Button8, 350 + 20 * (N - 1) + 8)   \
    X(Joystick##N##Button9, 350 + 20 * (N - 1) + 9)   \
    X(Joystick##N##Button10, 350 + 20 * (N - 1) + 10) \
    X(Joystick##N##Button11, 350 + 20 * (N - 1) + 11) \
    X(Joystick##N##Button12, 350 + 20 * (N - 1) + 12) \
    X(Joystick##N##Button13, 350 + 20 * (N - 1) + 13) \
    X(Joystick##N##Button14, 350 + 20 * (N - 1) + 14) \
    X(Joystick##N##Button15, 350 + 20 * (N - 1) + 15) \
    X(Joystick##N##Button16, 350 + 20 * (N - 1) + 16) \
    X(Joystick##N##Button17, 350 + 20 * (N - 1) + 17) \
    X(Joystick##N##Button18, 350 + 20 * (N - 1) + 18) \
    X(Joystick##N##Button19, 350 + 20 * (N - 1) + 19)

// clang-format off
#define SKIVRA_KEYS                                                                       \
    X(None, 0)                                                                            \
    X(Backspace, 8) X(Tab, 9) X(Clear, 12) X(Return, 13) X(Pause, 19) X(Escape, 27)       \
    X(Space, 32) X(Exclaim, 33) X(DoubleQuote, 34) X(Hash, 35) X(Dollar, 36)              \
    X(Percent, 37) X(Ampersand, 38) X(Quote, 39) X(LeftParen, 40) X(RightParen, 41)       \
    X(Asterisk, 42) X(Plus, 43) X(Comma, 44) X(Minus, 45) X(Period, 46) X(Slash, 47)      \
    X(Alpha0, 48) X(Alpha1, 49) X(Alpha2, 50) X(Alpha3, 51) X(Alpha4, 52) X(Alpha5, 53)   \
    X(Alpha6, 54) X(Alpha7, 55) X(Alpha8, 56) X(Alpha9, 57)                               \
    X(Colon, 58) X(Semicolon, 59) X(Less, 60) X(Equals, 61) X(Greater, 62)                \
    X(Question, 63) X(At, 64)                                                             \
    X(LeftBracket, 91) X(Backslash, 92) X(RightBracket, 93) X(Caret, 94)                  \
    X(Underscore, 95) X(BackQuote, 96)                                                    \
    X(A, 97) X(B, 98) X(C, 99) X(D, 100) X(E, 101) X(F, 102) X(G, 103) X(H, 104)          \
    X(I, 105) X(J, 106) X(K, 107) X(L, 108) X(M, 109) X(N, 110) X(O, 111) X(P, 112)       \
    X(Q, 113) X(R, 114) X(S, 115) X(T, 116) X(U, 117) X(V, 118) X(W, 119) X(X, 120)       \
    X(Y, 121) X(Z, 122)                                                                   \
    X(LeftCurlyBracket, 123) X(Pipe, 124) X(RightCurlyBracket, 125) X(Tilde, 126)         \
    X(Delete, 127)                                                                        \
    X(Keypad0, 256) X(Keypad1, 257) X(Keypad2, 258) X(Keypad3, 259) X(Keypad4, 260)       \
    X(Keypad5, 261) X(Keypad6, 262) X(Keypad7, 263) X(Keypad8, 264) X(Keypad9, 265)       \
    X(KeypadPeriod, 266) X(KeypadDivide, 267) X(KeypadMultiply, 268) X(KeypadMinus, 269)  \
    X(KeypadPlus, 270) X(KeypadEnter, 271) X(KeypadEquals, 272)                           \
    X(UpArrow, 273) X(DownArrow, 274) X(RightArrow, 275) X(LeftArrow, 276)                \
    X(Insert, 277) X(Home, 278) X(End, 279) X(PageUp, 280) X(PageDown, 281)               \
    X(F1, 282) X(F2, 283) X(F3, 284) X(F4, 285) X(F5, 286) X(F6, 287) X(F7, 288)          \
    X(F8, 289) X(F9, 290) X(F10, 291) X(F11, 292) X(F12, 293) X(F13, 294) X(F14, 295)     \
    X(F15, 296)                                                                           \
    X(Numlock, 300) X(CapsLock, 301) X(ScrollLock, 302) X(RightShift, 303)                \
    X(LeftShift, 304) X(RightControl, 305) X(LeftControl, 306) X(RightAlt, 307)           \
    X(LeftAlt, 308) X(RightCommand, 309) X(LeftCommand, 310) X(LeftWindows, 311)          \
    X(RightWindows, 312) X(AltGr, 313) X(Help, 315) X(Print, 316) X(SysReq, 317)          \
    X(Break, 318) X(Menu, 319)                                                            \
    X(Mouse0, 323) X(Mouse1, 324) X(Mouse2, 325) X(Mouse3, 326) X(Mouse4, 327)            \
    X(Mouse5, 328) X(Mouse6, 329)                                                         \
    X(JoystickButton0, 330) X(JoystickButton1, 331) X(JoystickButton2, 332)               \
    X(JoystickButton3, 333) X(JoystickButton4, 334) X(JoystickButton5, 335)               \
    X(JoystickButton6, 336) X(JoystickButton7, 337) X(JoystickButton8, 338)               \
    X(JoystickButton9, 339) X(JoystickButton10, 340) X(JoystickButton11, 341)             \
    X(JoystickButton12, 342) X(JoystickButton13, 343) X(JoystickButton14, 344)            \
    X(JoystickButton15, 345) X(JoystickButton16, 346) X(JoystickButton17, 347)            \
    X(JoystickButton18, 348) X(JoystickButton19, 349)                                     \
    SKIVRA_KEYS_PAD(1) SKIVRA_KEYS_PAD(2) SKIVRA_KEYS_PAD(3) SKIVRA_KEYS_PAD(4)           \
    SKIVRA_KEYS_PAD(5) SKIVRA_KEYS_PAD(6) SKIVRA_KEYS_PAD(7) SKIVRA_KEYS_PAD(8)
// clang-format on

enum class KeyCode : int {
#define X(name, value) name = (value),
    SKIVRA_KEYS
#undef X
};

// Controllers and their buttons in the numbering: up to 8 controllers of 20 buttons. The
// generic JoystickButtonB is held while any controller holds button B.
constexpr int kMaxControllers = 8;
constexpr int kControllerButtons = 20;
// One past the highest code.
constexpr int kKeyCodeLimit = 350 + kMaxControllers * kControllerButtons;

// The generic code of controller button b (0 … 19): JoystickButton0 + b.
constexpr KeyCode JoystickButton(int b) {
    return static_cast<KeyCode>(330 + b);
}
// The code of button b of controller slot (0 … 7): Joystick<slot + 1>Button<b>.
constexpr KeyCode JoystickButton(int slot, int b) {
    return static_cast<KeyCode>(350 + kControllerButtons * slot + b);
}

// Every code in ascending order of value, None first.
std::span<const KeyCode> AllKeyCodes();
bool IsKeyCode(int value);

// "Space", "Mouse1", "Joystick1Button0"; an empty text for a number that is no key code.
std::string_view KeyCodeName(KeyCode code);
// The code with that exact name. An unknown name reads as None, with one warning line.
KeyCode KeyCodeFromName(std::string_view name);
// The same without the warning: false for an unknown name.
bool TryParseKeyCode(std::string_view name, KeyCode& code);

}  // namespace engine
