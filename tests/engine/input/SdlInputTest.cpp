/*
 * Tests the source that turns SDL events into engine input. Most of the work is done by building
 * an SDL_Event by hand and passing it to Handle together with a local InputState, which needs
 * neither window nor device; the controller test attaches a virtual pad and lets Poll collect
 * SDL's own events. The first constructor argument decides whether device events count, while
 * window events and quit get through either way. BeginFrame separates the frames, so a press or
 * release has to be checked before the next call.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"

using namespace engine;

namespace {

// The braces zero the whole event, so fields left unset have a known value. The key is given by
// its keycode only; the scancode stays zero.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// x and y are window coordinates as SDL counts them, with y growing downwards from the top. The
// field which stays 0, so the event counts as coming from a real mouse.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

}  // namespace

TEST(SdlInput, KeysMapOntoTheNumbering) {
    struct Case {
        SDL_Keycode sym;
        KeyCode code;
    };
    // The back key of Android lands on Escape, and a key without a counterpart, such as volume up,
    // gives None.
    const Case cases[] = {
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_1, KeyCode::Alpha1},
        {SDLK_5, KeyCode::Alpha5},
        {SDLK_x, KeyCode::X},
        {SDLK_z, KeyCode::Z},
        {SDLK_f, KeyCode::F},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F2, KeyCode::F2},
        {SDLK_KP_PLUS, KeyCode::KeypadPlus},
        {SDLK_KP_MINUS, KeyCode::KeypadMinus},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_DELETE, KeyCode::Delete},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RALT, KeyCode::RightAlt},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_VOLUMEUP, KeyCode::None},
    };
    for (const Case& c : cases) EXPECT_EQ(SdlInputSource::KeyFromSdl(c.sym), c.code) << c.sym;

    EXPECT_EQ(SdlInputSource::MouseButtonFromSdl(SDL_BUTTON_LEFT), KeyCode::Mouse0);
    // SDL numbers the buttons left 1, middle 2, right 3, while here right is Mouse1 and middle is
    // Mouse2, so subtracting one from SDL's number would swap the two.
    EXPECT_EQ(SdlInputSource::MouseButtonFromSdl(SDL_BUTTON_RIGHT), KeyCode::Mouse1);
    EXPECT_EQ(SdlInputSource::MouseButtonFromSdl(SDL_BUTTON_MIDDLE), KeyCode::Mouse2);

    // The numbering differs from SDL's, where the left shoulder is 9 and not 4, so the conversion
    // needs a real mapping and not a cast.
    const std::pair<SDL_GameControllerButton, int> buttons[] = {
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
        {SDL_CONTROLLER_BUTTON_INVALID, -1},
    };
    for (const auto& [sdl, ours] : buttons)
        EXPECT_EQ(SdlInputSource::ControllerButtonFromSdl(sdl), ours) << sdl;
}

TEST(SdlInput, EventsFeedTheState) {
    InputState s;
    SdlInputSource source(true);
    s.BeginFrame();
    source.Handle(KeyEvent(SDL_KEYDOWN, SDLK_SPACE), s);
    EXPECT_TRUE(s.GetKeyDown(KeyCode::Space));
    // Ends the frame of the first press; without it GetKeyDown would still be true after the
    // repeat.
    s.BeginFrame();
    source.Handle(KeyEvent(SDL_KEYDOWN, SDLK_SPACE, true), s);  // auto-repeat: no new press
    EXPECT_FALSE(s.GetKeyDown(KeyCode::Space));
    source.Handle(KeyEvent(SDL_KEYUP, SDLK_SPACE), s);
    EXPECT_TRUE(s.GetKeyUp(KeyCode::Space));

    // Without a window the screen is the state's 1280 × 720; the top row is y = 719.
    s.BeginFrame();
    source.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 0), s);
    EXPECT_TRUE(s.GetMouseButtonDown(1));
    // The y axis is flipped: row 0 of 720 becomes 720 - 1 - 0 = 719.
    EXPECT_EQ(s.mousePosition(), Vector3(10, 719, 0));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    // With this flag SDL reports the wheel with its sign reversed, so a y of 1 has to arrive as
    // -1.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    source.Handle(wheel, s);
    EXPECT_EQ(s.mouseScrollDelta(), Vector2(0, -1));

    // Fingers get small pointer ids, the lowest free first; positions are flipped too.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 9001;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    // SDL's finger id 9001 becomes pointer 0, and 77 becomes pointer 1 after it.
    source.Handle(finger, s);
    finger.tfinger.fingerId = 77;
    source.Handle(finger, s);
    EXPECT_TRUE(s.pointers().IsDown(0));
    EXPECT_TRUE(s.pointers().IsDown(1));
    finger.type = SDL_FINGERUP;
    finger.tfinger.fingerId = 9001;
    // Frees pointer 0 while finger 77 keeps pointer 1, so finger 5 below takes over 0 and not 2.
    source.Handle(finger, s);
    EXPECT_FALSE(s.pointers().IsDown(0));
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 5;
    source.Handle(finger, s);
    EXPECT_TRUE(s.pointers().IsDown(0));

    // Mouse events SDL makes up from touches are not a second pointer.
    SDL_Event fake = MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1);
    // SDL marks mouse events it derives from touches with this id. The finger already has a
    // pointer of its own, so accepting the event would count one touch twice.
    fake.button.which = SDL_TOUCH_MOUSEID;
    source.Handle(fake, s);
    EXPECT_FALSE(s.GetMouseButton(0));

    // Losing the focus lets go of everything.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    source.Handle(focus, s);
    s.BeginFrame();  // (the right button went down this frame, so it lets go in the next)
    EXPECT_FALSE(s.GetMouseButton(1));
    // Fingers 5 and 77 were still down when the focus went; their pointers end without any
    // finger-up event.
    EXPECT_EQ(s.pointers().pointerCount(), 0u);
}

// The window's own events count even when a script stands in for the devices.
TEST(SdlInput, WindowEventsReachTheFocusAndMinimisedState) {
    InputState s;
    SdlInputSource source(false);
    std::vector<bool> focus, minimized;
    s.OnFocusChangedSignal.Add([&](bool f) { focus.push_back(f); });
    s.OnMinimizedChangedSignal.Add([&](bool m) { minimized.push_back(m); });
    // Sends one window event straight to Handle. No BeginFrame is needed in this test, because
    // focus and minimised state change, and their signals fire, at once.
    auto window = [&](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        source.Handle(e, s);
    };
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(s.hasFocus());
    window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(s.minimized());
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(s.hasFocus());
    EXPECT_FALSE(s.minimized());
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_MAXIMIZED);  // brought back straight to full size
    // One entry for each change: lost and gained here, and for the minimised state two rounds, the
    // first ended by RESTORED and the second by MAXIMIZED.
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(minimized, (std::vector<bool>{true, false, true, false}));
}

TEST(SdlInput, MouseMotionCountsPastTheWindowEdge) {
    // With the pointer locked (or pushed against the edge) SDL keeps the position and
    // reports the movement in xrel / yrel: the delta, and the mouse axes, follow those.
    InputState s;
    SdlInputSource source(true);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 1279;
    motion.motion.y = 0;
    motion.motion.xrel = 25;
    motion.motion.yrel = 10;  // down the window: negative on the screen
    s.BeginFrame();
    source.Handle(motion, s);
    // The same event twice: the position does not move between them, so a delta worked out from
    // positions would miss the second. The relative values add up to 25 + 25 = 50 and -(10 + 10) =
    // -20.
    source.Handle(motion, s);
    EXPECT_EQ(s.mousePosition(), Vector3(1279, 719, 0));
    EXPECT_EQ(s.mouseDelta(), Vector2(50, -20));
    EXPECT_EQ(s.GetAxis("MouseX"), 50);
    EXPECT_EQ(s.GetAxis("MouseY"), -20);
    s.BeginFrame();
    // The movement belongs to one frame, so BeginFrame sets it back to zero.
    EXPECT_EQ(s.mouseDelta(), Vector2());
}

TEST(SdlInput, WithoutDeviceInputOnlyTheWindowCounts) {
    InputState s;
    int quits = 0;
    // The second argument is called when SDL asks the program to quit.
    SdlInputSource source(false, [&] { ++quits; });
    s.BeginFrame();
    source.Handle(KeyEvent(SDL_KEYDOWN, SDLK_SPACE), s);
    EXPECT_FALSE(s.GetKey(KeyCode::Space));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    source.Handle(quit, s);
    // Quit is passed on although device input is turned off.
    EXPECT_EQ(quits, 1);
}

TEST(SdlInput, AVirtualControllerPlugsInPressesAndUnplugs) {
    InputState s;
    SdlInputSource source(true);
    s.BeginFrame();
    source.Poll(s);
    // The test makes no SDL_Init call of its own, so attaching relies on the joystick subsystem
    // being up by now; the source is created first.
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The test's own handle, needed to set the virtual buttons and axes below; it has to be closed
    // before the device is detached.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();

    s.BeginFrame();
    source.Poll(s);
    // The pad was attached after the first poll, so it is this second poll that finds it.
    ASSERT_EQ(source.controllerCount(), 1);
    EXPECT_EQ(s.GetJoystickNames().size(), 1u);
    EXPECT_TRUE(s.IsControllerConnected(0));

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    // SDL's vertical stick axis grows downwards, so the far negative end is up and reads as 1 on
    // Vertical.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed up
    // Makes SDL take over the values set above, so the next poll finds them.
    SDL_JoystickUpdate();
    s.BeginFrame();
    source.Poll(s);
    // Start is button 7, and a press on the first pad appears under both the code without a slot
    // and the code of slot 0.
    EXPECT_TRUE(s.GetKeyDown(KeyCode::JoystickButton7));
    EXPECT_TRUE(s.GetKeyDown(KeyCode::Joystick1Button7));
    EXPECT_NEAR(s.GetAxis("Vertical"), 1, 1e-4f);

    int disconnected = 0;
    // Adding slot + 1 makes slot 0 count: one signal for slot 0 gives 1, while none gives 0 and
    // two give 2.
    s.OnControllerDisconnectedSignal.Add([&](int slot, std::string) { disconnected += slot + 1; });
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    s.BeginFrame();
    source.Poll(s);
    EXPECT_EQ(disconnected, 1);
    // Start was still held when the pad was detached; unplugging has to release it, or the key
    // would stay down for good.
    EXPECT_TRUE(s.GetKeyUp(KeyCode::JoystickButton7));
    EXPECT_EQ(source.controllerCount(), 0);
    EXPECT_TRUE(s.GetJoystickNames().empty());
}
