/*
 * Drives the custom cursor with queued mouse and gamepad events and checks its position, picture,
 * size, tint and the pointer's lock state. Whether EnterMainMenu runs before MakeCursor decides if
 * the cursor starts in menu or in-level mode. In menus the position follows the mouse or the right
 * stick, in a level it adds up relative motion, and both are held inside the screen. The settings
 * and the key profile are shared state, so SetUp puts them in place before a cursor is made.
 */
#include <cmath>
#include <filesystem>

#include "engine/core/DataDir.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "game/data/DefaultInputProfiles.h"
#include "game/data/UserSettings.h"
#include "game/foundation/ServiceLocator.h"
#include "game/foundation/SignalProvider.h"
#include "game/input/CustomCursorController.h"
#include "tests/game/input/InputTestFixture.h"
#include "tests/support/GameState.h"
#include "tests/support/TempDir.h"

namespace Skivra::testing {
namespace {

using engine::CursorLockMode;
using engine::Vector2;
using engine::Vector3;
using KeyProfile = BrimoLib::Settings::InputProfile<KeyEvent>;

class CursorTest : public InputTest {
    ::test::TempDir _settingsDir{"skivra-cursor"};

protected:
    // The order matters: the folder override and the forgotten state come before the first use of
    // UserSettings, so that no settings loaded earlier are used.
    void SetUp() override {
        InputTest::SetUp();
        // The settings this test touches come from (and stay in) an empty folder.
        engine::DataDir::SetOverride(_settingsDir.path());
        ::test::ForgetDataDirectoryState();
        // Half size keeps the expected widths easy to follow: the 32 wide arrow becomes 16 and the
        // 48 wide crosshair 24.
        UserSettings::Instance().CursorScale = 0.5f;
        UserSettings::Instance().CursorColorHue = 0;
        profile = DefaultInputProfiles::Create(InputMode::Keyboard);
        // The locator gets the same object the fixture keeps, so a test can change profile->Sense
        // and the cursor sees it on the next frame.
        BrimoLib::Services::ServiceLocator::Instance().Provide<KeyProfile>(profile);
    }
    void TearDown() override {
        engine::DataDir::SetOverride({});
        InputTest::TearDown();
    }
    // Must run before MakeCursor, since the cursor picks its first mode from the active scene. The
    // scene is empty: only its name counts. A failed ASSERT leaves just this helper, not the test
    // that called it.
    void EnterMainMenu() {
        ASSERT_TRUE(app->scenes().LoadSceneFromJson("Main", nlohmann::json::object(),
                                                    engine::LoadSceneMode::Additive));
        app->scenes().SetActiveScene(*app->scenes().GetSceneByName("Main"));
    }
    // The cursor template: the controller on the root, its sprite on a child.
    CustomCursorController& MakeCursor() {
        engine::GameObject* go = Child("Cursor");
        // The object stays inactive while it is wired up, so the controller starts only at
        // SetActive(true), when its sprite and both picture records are set.
        go->SetActive(false);
        engine::GameObject* picture = Child("Sprite", 0, 0, go);
        sprite = &picture->AddComponent<engine::UISprite>();
        auto& cursor = go->AddComponent<CustomCursorController>();
        cursor.Sprite = sprite;
        cursor.IngameData = {"CursorCrosshair", {0, 0}};  // 48 × 48, hotspot in the middle
        cursor.MenuData = {"CursorArrow", {14, -14}};     // 32 × 32, hotspot at the tip
        go->SetActive(true);
        return cursor;
    }
    // Rounds to thousandths, so exact comparison works: 299.9998 becomes 299999.8, then 300000,
    // then 300.
    Vector2 UiPosition(const CursorController& c) const {
        // Whole UI units: the screen round trip of the clamp leaves float dust.
        const Vector3 p = c.transform().localPosition();
        return {std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000};
    }

    std::shared_ptr<KeyProfile> profile;
    engine::UISprite* sprite = nullptr;
};

TEST_F(CursorTest, InMenusItFollowsTheMouseWithinTheScreen) {
    EnterMainMenu();
    CustomCursorController& cursor = MakeCursor();
    EXPECT_EQ(cursor.Mode, CursorMode::Menu);
    EXPECT_EQ(sprite->spriteName, "CursorArrow");
    // The menu record's offset is applied to the sprite's child object as it stands; the 0.5 scale
    // changes the width but not the offset.
    EXPECT_EQ(sprite->transform().localPosition(), Vector3(14, -14, 0));
    EXPECT_EQ(sprite->width, 16) << "32 × 0.5, not enlarged outside a level";
    EXPECT_EQ(CursorController::lockState(), CursorLockMode::Confined);
    EXPECT_FALSE(engine::Cursor::visible());

    Queue(DeviceEvent::MouseAt(Screen(300, -100)));
    Frame();
    EXPECT_EQ(UiPosition(cursor), Vector2(300, -100));
    // Screen pixels count from the lower left corner and UI units from the centre of a 1280 × 720
    // screen. (5000, -300) is held at pixel (1280, 0), which is (640, -360) in UI units.
    Queue(DeviceEvent::MouseAt({5000, -300}));
    Frame();
    EXPECT_EQ(UiPosition(cursor), Vector2(640, -360)) << "held at the screen's corner";
}

TEST_F(CursorTest, InMenusTheGamepadsRightStickSteersItAndAClicksWhatItPointsAt) {
    EnterMainMenu();
    CustomCursorController& cursor = MakeCursor();
    // The button spans 250 to 350 across and -30 to 30 up, so the cursor has to stop near (305, 0)
    // to hover over it.
    engine::GameObject* buy = Target("Buy", 300, 0, 100, 60);
    int clicks = 0;
    buy->AddComponent<engine::UIButton>().onClick.Add([&] { ++clicks; });
    using engine::ControllerAxis;
    Queue(DeviceEvent::ControllerPlugged(0, "Pad"));
    Queue(DeviceEvent::ControllerAxisValue(0, ControllerAxis::RightX, 1));
    Queue(DeviceEvent::ControllerAxisValue(0, ControllerAxis::RightY, 1));
    // One frame moves the cursor 15 pixels per axis. It starts at the lower left corner, so 24
    // frames lift it 360 pixels, to the middle of the screen's height.
    Frames(24);  // 900 pixels a second: (360, 360) from the corner
    Queue(DeviceEvent::ControllerAxisValue(0, ControllerAxis::RightY, 0));
    // Only the horizontal axis is still pushed: 39 more frames add 585 pixels to the first 360,
    // which gives the 945 checked below.
    Frames(39);
    Queue(DeviceEvent::ControllerAxisValue(0, ControllerAxis::RightX, 0));
    Frame();
    EXPECT_NEAR(UiPosition(cursor).x, 945 - 640, 1);
    EXPECT_NEAR(UiPosition(cursor).y, 0, 1);
    EXPECT_EQ(engine::UICamera::hoveredObject(), buy);
    Tap(KeyCode::JoystickButton0);
    EXPECT_EQ(clicks, 1);

    Queue(DeviceEvent::ControllerAxisValue(0, ControllerAxis::RightX, -1));
    // 120 frames would carry it 1800 pixels to the left, more than the 945 it has, so the edge has
    // to stop it.
    Frames(120);
    EXPECT_EQ(UiPosition(cursor).x, -640) << "it stops at the screen's edge";
}

// No main menu scene is loaded here, so the cursor starts in level mode. Each motion event repeats
// the same absolute position, which shows that only the relative part moves the cursor.
TEST_F(CursorTest, InALevelRelativeMotionTimesSenseMovesIt) {
    CustomCursorController& cursor = MakeCursor();
    EXPECT_EQ(cursor.Mode, CursorMode::Ingame);
    EXPECT_EQ(sprite->spriteName, "CursorCrosshair");
    EXPECT_EQ(sprite->width, 24);
    EXPECT_EQ(CursorController::lockState(), CursorLockMode::Locked);

    Queue(DeviceEvent::MouseMotion({640, 360}, {10, 4}));
    Frame();
    EXPECT_EQ(UiPosition(cursor), Vector2(10, 4));
    profile->Sense = 3;
    Queue(DeviceEvent::MouseMotion({640, 360}, {10, 4}));
    Frame();
    // The second motion adds (30, 12) to the (10, 4) already there.
    EXPECT_EQ(UiPosition(cursor), Vector2(40, 16)) << "three times as far";
    Frame();
    EXPECT_EQ(UiPosition(cursor), Vector2(40, 16)) << "a still mouse leaves it";

    // With the sense still 3 this asks for 2700 units to the left. Only x is cut off; y keeps its
    // 16.
    Queue(DeviceEvent::MouseMotion({640, 360}, {-900, 0}));
    Frame();
    EXPECT_EQ(UiPosition(cursor), Vector2(-640, 16)) << "stopped at the edge";
}

TEST_F(CursorTest, ThePauseMenuShowsTheLargerMenuCursorAndFreesThePointer) {
    CustomCursorController& cursor = MakeCursor();
    SignalProvider::OnIngameMenuOpenSignal.Dispatch();
    EXPECT_EQ(cursor.Mode, CursorMode::Menu);
    EXPECT_EQ(sprite->spriteName, "CursorArrow");
    // The arrow and the crosshair both come out 24 wide here, so the mode and the sprite name are
    // what tell the two states apart.
    EXPECT_EQ(sprite->width, 24) << "32 × 0.5 × 1.5";
    EXPECT_EQ(CursorController::lockState(), CursorLockMode::Confined);
    // The controller's wanted lock state changes with the signal, but the engine's pointer is
    // checked only after a frame has run.
    Frame();
    EXPECT_EQ(engine::Cursor::lockState(), CursorLockMode::Confined);

    SignalProvider::OnIngameMenuCloseSignal.Dispatch();
    EXPECT_EQ(cursor.Mode, CursorMode::Ingame);
    EXPECT_EQ(sprite->width, 24) << "48 × 0.5";
    Frame();
    EXPECT_EQ(engine::Cursor::lockState(), CursorLockMode::Locked);

    // Switched off (the touch and gamepad controls do), it frees and shows the pointer; on
    // again, it locks it again.
    cursor.SetActive(false);
    // Switching off has to free the pointer at once, with no frame in between; locking it again is
    // checked after a frame.
    EXPECT_EQ(engine::Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(engine::Cursor::visible());
    cursor.SetActive(true);
    Frame();
    EXPECT_EQ(engine::Cursor::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(engine::Cursor::visible());

    engine::Destroy(&cursor.gameObject());
    // The object goes at the end of the frame. The signal sent afterwards would reach a dead
    // cursor if it had not unsubscribed.
    Frame();
    SignalProvider::OnIngameMenuOpenSignal.Dispatch();  // nobody listens any more
}

TEST_F(CursorTest, SizeAndTintFollowTheSettings) {
    CustomCursorController& cursor = MakeCursor();
    // Hue 0 stands for no tint, so the sprite is white and not red.
    EXPECT_EQ(sprite->color, engine::Color::white());
    UserSettings::Instance().CursorColorHue = 0.33f;
    UserSettings::Instance().CursorScale = 1.3f;
    cursor.UpdateCursor();
    EXPECT_EQ(sprite->width, 62) << "48 × 1.3 = 62.4, whole pixels";
    // At full saturation a hue of 0.33 lies just short of pure green: red is about 0.02 and blue
    // is 0.
    EXPECT_GT(sprite->color.g, 0.99f);
    EXPECT_LT(sprite->color.r, 0.1f);
    EXPECT_LT(sprite->color.b, 0.1f);
}

TEST_F(CursorTest, TheWorldPositionIsOnThePlanesDepth) {
    CustomCursorController& cursor = MakeCursor();
    // Menu mode makes the absolute mouse position below count; in level mode only relative motion
    // would move the cursor.
    cursor.SetMode(CursorMode::Menu);
    EXPECT_EQ(cursor.GetWorldPosition(), Vector2()) << "no main camera";

    engine::GameObject* level = app->world().CreateGameObject("Main Camera");
    level->SetTag("MainCamera");
    level->transform().SetPosition({100, 20, -10});
    auto& cam = level->AddComponent<engine::Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 5;
    cam.cullingMask = 1u;
    cursor.Initialize({0, 0, 0});
    Queue(DeviceEvent::MouseAt(Screen(320, 180)));  // three quarters across and up
    Frame();
    const Vector2 world = cursor.GetWorldPosition();
    // The camera shows 5 units up and 5 × 16 / 9, about 8.89, to each side of its centre. The
    // cursor is halfway to both edges, so the result is about (104.44, 22.5).
    EXPECT_NEAR(world.x, 100 + 0.5f * 5 * 16.0f / 9, 1e-3);
    EXPECT_NEAR(world.y, 20 + 2.5f, 1e-3);
}

}  // namespace
}  // namespace Skivra::testing
