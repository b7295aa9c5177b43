/*
 * Plays whole levels with scripted touch, gamepad, keyboard and mouse input and checks what
 * reaches the plane, its guns, the bomb bay and the save data. A test starts a level, which picks
 * the listener for the input mode, then plays a script and steps frames of 1/60 s before looking
 * at the result. Frame numbers in a script count from the call that plays it, so the frames a test
 * runs must add up past the event it checks. Stock, selection and items live in the SaveData
 * singleton, which the fixture renews for each test.
 */
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/data/GameSettings.h"
#include "game/foundation/SignalProvider.h"
#include "game/input/CustomCursorController.h"
#include "game/input/GamepadInputListener.h"
#include "game/input/KeyboardInputListener.h"
#include "game/input/MobileJoyInputListener.h"
#include "game/input/OnScreenStickCustom.h"
#include "tests/game/input/PlaneControlTestFixture.h"

namespace Skivra::testing {
namespace {

// The bomb kinds' stock, set at once.
void SetStock(int bomb1, int bomb2, int bomb3, int premium) {
    // Writes the amounts without touching the selection, so tests that need a certain kind
    // selected call SwitchBomb afterwards, when it is in stock. BombBase has no amount here.
    SaveData& s = SaveData::Instance();
    s.BombsAmount[BombType::Bomb1] = bomb1;
    s.BombsAmount[BombType::Bomb2] = bomb2;
    s.BombsAmount[BombType::Bomb3] = bomb3;
    s.BombsAmount[BombType::BombPremium] = premium;
}

// ---- which controls ------------------------------------------------------------------------

TEST_F(PlaneControlTest, TheStoredInputModeChoosesTheListenerAndTheCursor) {
    StartLevel(InputMode::Keyboard);
    EXPECT_NE(dynamic_cast<KeyboardInputListener*>(controller->listener()), nullptr);
    ASSERT_NE(controller->cursor(), nullptr);
    EXPECT_TRUE(controller->cursor()->gameObject().activeSelf()) << "the mouse steers by it";
    EXPECT_EQ(controller->cursor()->Mode, CursorMode::Ingame);
    EXPECT_EQ(controller->cursor()->transform().parent()->gameObject().name(), "CursorPanel");
    EXPECT_EQ(controller->cursor()->ProjectionPlanePoint, plane->transform().position());
    EXPECT_EQ(engine::FindObjectOfType<OnScreenStickCustom>(), nullptr) << "no touch controls";
}

TEST_F(PlaneControlTest, AGamepadModeSwitchesTheCursorOff) {
    StartLevel(InputMode::Gamepad);
    EXPECT_NE(dynamic_cast<GamepadInputListener*>(controller->listener()), nullptr);
    ASSERT_NE(controller->cursor(), nullptr);
    EXPECT_FALSE(controller->cursor()->gameObject().activeSelf());
}

TEST_F(PlaneControlTest, TheTouchControlsComeWithTheirOnScreenStickAndButtons) {
    // The stored mode is Gamepad, yet the touch listener is expected: the touch switch wins over
    // the stored mode.
    StartLevel(InputMode::Gamepad, true);
    EXPECT_NE(dynamic_cast<MobileJoyInputListener*>(controller->listener()), nullptr);
    EXPECT_FALSE(controller->cursor()->gameObject().activeSelf());
    EXPECT_NE(engine::FindObjectOfType<OnScreenStickCustom>(), nullptr);
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None)
        << "the mouse stays free to work the on-screen controls";
}

// ---- touch ---------------------------------------------------------------------------------

TEST_F(PlaneControlTest, OneTapOnFireKeepsBothGunsFiringUntilTheNext) {
    StartLevel(InputMode::Keyboard, true);
    // The widgets exist once the level's first frame has run, so their points can be asked for
    // only after StartLevel.
    const std::string fire = PointOf("Fire");
    Script("frame 0\npointer down 0 " + fire + "\nframe 1\npointer up 0\n" +
           "frame 90\npointer down 0 " + fire + "\nframe 91\npointer up 0\n");
    // The first tap ends in frame 1 and the second starts in frame 90, so frame 60 lies well
    // between them and the 100 frames run in all lie past both.
    Frames(60);
    EXPECT_TRUE(MachineGun().IsActive) << "the finger lifted long ago";
    EXPECT_TRUE(Rockets().IsActive);
    Frames(40);
    EXPECT_FALSE(MachineGun().IsActive);
    EXPECT_FALSE(Rockets().IsActive);
}

TEST_F(PlaneControlTest, HoldingDropBombDropsOncePerCooldown) {
    StartLevel(InputMode::Keyboard, true);
    SetStock(10, 0, 0, 0);
    SaveData::Instance().SwitchBomb(BombType::Bomb1);
    // The 0.5 s cooldown is 30 frames, so drops fall near frames 0, 30 and 60, and the finger
    // lifts in frame 72: 10 - 3 = 7.
    Script("frame 0\npointer down 3 " + PointOf("DropBomb") + "\nframe 72\npointer up 3\n");
    Frames(1);
    EXPECT_EQ(Stock(BombType::Bomb1), 9) << "at once";
    Frames(71);  // 1.2 s held: again at 0.5 s and 1 s
    EXPECT_EQ(Stock(BombType::Bomb1), 7);
    // Had auto mode gone on, a fourth bomb would fall near frame 90, inside these 60 frames.
    Frames(60);
    EXPECT_EQ(Stock(BombType::Bomb1), 7) << "released: no more";
    EXPECT_FALSE(Bay().AutoModeOn());
}

TEST_F(PlaneControlTest, TheReleasedStickKeepsThePlaneTurningToItsLastDirection) {
    StartLevel(InputMode::Keyboard, true);
    const std::string stick = PointOf("Stick");
    // PointOf gives "x y"; stol stops at the space, so the first call reads x and the second
    // starts behind the space for y.
    const long x = std::stol(stick), y = std::stol(stick.substr(stick.find(' ') + 1));
    // Pushed straight up for three frames, then let go.
    Script("frame 0\npointer down 1 " + stick + "\nframe 1\npointer drag 1 " + std::to_string(x) +
           " " + std::to_string(y + 80) + "\nframe 4\npointer up 1\n");
    // Frames 0 to 4: press, three frames of drag, release.
    Frames(5);
    const float atRelease = Heading();
    // The bounds show the turn has begun but is not finished at release. Otherwise reaching 90
    // later would prove nothing about the direction being kept.
    EXPECT_GT(atRelease, 5);
    EXPECT_LT(atRelease, 80);
    EXPECT_EQ(plane->transform().position().x > 0, true);
    Frames(60);
    EXPECT_NEAR(Heading(), 90, 3) << "turned on to the stick's last direction";
}

TEST_F(PlaneControlTest, TheBombButtonsSelectOnlyKindsInStock) {
    StartLevel(InputMode::Keyboard, true);
    SetStock(3, 0, 1, 0);
    SaveData::Instance().SwitchBomb(BombType::Bomb1);
    int switches = 0;
    // Connected after the SwitchBomb above, so that the setup does not count as a switch.
    auto counted = SaveData::Instance().OnBombSwitchedSignal.Connect([&](BombType) { ++switches; });
    // Three taps, at frames 0, 3 and 6, checked after 2, 5 and 8 frames. Bomb2 has no stock and
    // sends no signal, so the taps make two switches.
    Script("frame 0\npointer down 0 " + PointOf("Bomb2") + "\nframe 1\npointer up 0\n" +
           "frame 3\npointer down 0 " + PointOf("Bomb3") + "\nframe 4\npointer up 0\n" +
           "frame 6\npointer down 0 " + PointOf("BombBase") + "\nframe 7\npointer up 0\n");
    Frames(2);
    EXPECT_EQ(SaveData::Instance().SelectedBomb, BombType::Bomb1) << "none in stock";
    EXPECT_EQ(switches, 0);
    Frames(3);
    EXPECT_EQ(SaveData::Instance().SelectedBomb, BombType::Bomb3);
    Frames(3);
    EXPECT_EQ(SaveData::Instance().SelectedBomb, BombType::BombBase) << "always there";
    EXPECT_EQ(switches, 2);
}

TEST_F(PlaneControlTest, TheBoostToggleComesBackByItselfAfterARefuel) {
    StartLevel(InputMode::Keyboard, true);
    const std::string boost = PointOf("SpeedBoost");
    Script("frame 0\npointer down 0 " + boost + "\nframe 1\npointer up 0\n");
    Frames(10);
    EXPECT_TRUE(plane->IsAccelerationActive());
    // Little enough to burn up within the 30 frames (0.5 s) that follow at the test plane's
    // consumption of 1.
    plane->SetFuel(0.2f);
    Frames(30);
    EXPECT_FALSE(plane->IsAccelerationActive()) << "the tank ran dry";
    // Read before use and compared relatively, so the test does not depend on how many items a new
    // save holds.
    const int items = SaveData::Instance().Fuel;
    Script("frame 0\npointer down 0 " + PointOf("Refuel") + "\nframe 1\npointer up 0\n");
    Frames(3);
    EXPECT_EQ(SaveData::Instance().Fuel, items - 1);
    EXPECT_TRUE(plane->IsAccelerationActive()) << "the toggle stayed on";
    // Boost has been pressed once so far, so this second press must switch it off. If running dry
    // had reset the toggle, it would switch it on instead.
    Script("frame 0\npointer down 0 " + boost + "\nframe 1\npointer up 0\n");
    Frames(3);
    EXPECT_FALSE(plane->IsAccelerationActive());
}

// ---- gamepad -------------------------------------------------------------------------------

TEST_F(PlaneControlTest, TheRightStickHeldSwitchesAtMostEveryHalfSecond) {
    StartLevel(InputMode::Gamepad);
    SetStock(2, 2, 2, 0);
    Seconds(0.6f);  // half a second since the (never made) last switch
    int switches = 0;
    auto counted = SaveData::Instance().OnBombSwitchedSignal.Connect([&](BombType) { ++switches; });
    // Held for frames 0 to 53, or 0.9 s: switches fall near frames 0 and 30, and the next would be
    // due near frame 60, after the release. From BombBase, two steps lead over Bomb1 to Bomb2.
    Script("pad add 0 Pad\npad 0 axis RightX 1\nframe 54\npad 0 axis RightX 0\n");
    Seconds(0.9f);
    Frames(30);
    EXPECT_EQ(switches, 2) << "when the hold started and half a second later";
    EXPECT_EQ(SaveData::Instance().SelectedBomb, BombType::Bomb2);
    // About 0.9 s have passed since the last switch, so the half-second limit does not hold this
    // one back.
    Script("pad 0 axis RightX -1\nframe 1\npad 0 axis RightX 0\n");
    Frames(3);
    EXPECT_EQ(SaveData::Instance().SelectedBomb, BombType::Bomb1) << "left goes back";
}

TEST_F(PlaneControlTest, TheTriggersActOnTheirEdgesOnly) {
    StartLevel(InputMode::Gamepad);
    SetStock(10, 0, 0, 0);
    SaveData::Instance().SwitchBomb(BombType::Bomb1);
    // Both triggers stay down across many frames while something else changes, which tells a
    // reaction to the edge from one to the held state. The right trigger goes to 0.8 only: a press
    // need not be a full pull.
    Script(
        "pad add 0 Pad\n"
        "pad 0 axis LeftTrigger 1\n"
        "frame 5\npad 0 down A\nframe 6\npad 0 up A\n"  // the boost button, let go
        "frame 20\npad 0 axis RightTrigger 0.8\n"
        "frame 60\npad 0 axis RightTrigger 0\npad 0 axis LeftTrigger 0\n");
    Frames(3);
    EXPECT_TRUE(plane->IsAccelerationActive());
    Frames(7);
    EXPECT_FALSE(plane->IsAccelerationActive())
        << "the held trigger does not switch it on again every frame";
    // Makes 21 frames, so the last one run is frame 20, where the right trigger goes down and the
    // first bomb falls at once.
    Frames(11);
    EXPECT_EQ(Stock(BombType::Bomb1), 9);
    EXPECT_TRUE(Bay().AutoModeOn());
    // Frames 21 to 60: the second bomb falls near frame 50, and frame 60 releases the trigger
    // before a third is due near frame 80.
    Frames(40);
    EXPECT_EQ(Stock(BombType::Bomb1), 8) << "auto mode: again after the cooldown";
    EXPECT_FALSE(Bay().AutoModeOn()) << "released";
}

TEST_F(PlaneControlTest, TheLeftStickSteersAndAReleasedStickKeepsItsDirection) {
    StartLevel(InputMode::Gamepad);
    // The stick does not return to exactly zero but to 0.05 the other way. Were that taken as a
    // direction, the plane would turn up towards 90 instead of down to -90.
    Script("pad add 0 Pad\npad 0 axis LeftY -1\nframe 3\npad 0 axis LeftY 0.05\n");
    Frames(60);
    EXPECT_NEAR(Heading(), -90, 3);
}

TEST_F(PlaneControlTest, TheProfilesButtonsWorkTheGamepad) {
    StartLevel(InputMode::Gamepad);
    Script("pad add 0 Pad\npad 0 down Y\nframe 5\npad 0 up Y\n");
    Frames(3);
    EXPECT_TRUE(MachineGun().IsActive);
    Frames(5);
    EXPECT_FALSE(MachineGun().IsActive);
    // Damage comes first, so that the full health checked below can come only from the repair.
    plane->Hit(4);
    const int kits = SaveData::Instance().Repairs;
    Script("pad 0 down LB\nframe 1\npad 0 up LB\n");
    Frames(2);
    EXPECT_EQ(SaveData::Instance().Repairs, kits - 1);
    EXPECT_EQ(plane->Health, plane->MaxHealth);
}

// ---- keyboard and mouse --------------------------------------------------------------------

TEST_F(PlaneControlTest, TheDirectDropKeysDropOneKindWithoutAutoMode) {
    StartLevel(InputMode::Keyboard);
    SetStock(5, 3, 0, 0);
    Script("key down Alpha3\nframe 1\nkey up Alpha3\n");
    Frames(3);
    EXPECT_EQ(Stock(BombType::Bomb2), 2);
    EXPECT_EQ(Stock(BombType::Bomb1), 5);
    EXPECT_EQ(SaveData::Instance().SelectedBomb, BombType::BombBase) << "the selection stays";
    EXPECT_FALSE(Bay().AutoModeOn());
    // One second is two cooldowns, time enough for a repeat to show if the key had started auto
    // mode.
    Frames(60);
    EXPECT_EQ(Stock(BombType::Bomb2), 2) << "one press, one bomb";
}

TEST_F(PlaneControlTest, TheMouseWheelSwitchesBombs) {
    StartLevel(InputMode::Keyboard);
    SetStock(1, 0, 1, 0);
    // One notch per frame: up from BombBase to Bomb1, up past the empty Bomb2 to Bomb3, then back
    // down to Bomb1. Switches in consecutive frames show that the wheel has no half-second limit
    // like the stick's.
    Script("scroll 1\nframe 1\nscroll 1\nframe 2\nscroll -1\n");
    Frames(1);
    EXPECT_EQ(SaveData::Instance().SelectedBomb, BombType::Bomb1);
    Frames(1);
    EXPECT_EQ(SaveData::Instance().SelectedBomb, BombType::Bomb3);
    Frames(1);
    EXPECT_EQ(SaveData::Instance().SelectedBomb, BombType::Bomb1);
}

TEST_F(PlaneControlTest, TheKeysOfTheProfileFireBombBoostAndUseItems) {
    StartLevel(InputMode::Keyboard);
    SetStock(10, 0, 0, 0);
    SaveData::Instance().SwitchBomb(BombType::Bomb1);
    Script(
        "mouse down 1\nmouse down 0\nkey down Space\n"
        "frame 40\nmouse up 1\nmouse up 0\nkey up Space\n");
    // Drops fall near frames 0 and 30, so 10 - 2 = 8. The next would be due near frame 60, after
    // the release in frame 40.
    Frames(35);
    EXPECT_TRUE(MachineGun().IsActive);
    EXPECT_TRUE(Rockets().IsActive);
    EXPECT_TRUE(plane->IsAccelerationActive());
    EXPECT_EQ(Stock(BombType::Bomb1), 8) << "held: once per cooldown";
    Frames(10);
    EXPECT_FALSE(MachineGun().IsActive);
    EXPECT_FALSE(plane->IsAccelerationActive());
    EXPECT_FALSE(Bay().AutoModeOn());

    // A binding changed in the options counts from the next look-up.
    BrimoLib::Commands::CurrentInputProfile()->Rebind(KeyEvent::FireGuns, engine::KeyCode::F);
    // F is never released, which is harmless here because nothing below looks at the guns again.
    Script("key down F\n");
    Frames(2);
    EXPECT_TRUE(MachineGun().IsActive);

    plane->SetFuel(1);
    const int refills = SaveData::Instance().Fuel;
    Script("key down X\nframe 1\nkey up X\n");
    Frames(2);
    EXPECT_EQ(SaveData::Instance().Fuel, refills - 1);
    EXPECT_EQ(plane->Fuel(), plane->MaxFuel);
}

TEST_F(PlaneControlTest, TheNoseFollowsTheCursor) {
    StartLevel(InputMode::Keyboard);
    // The pointer is locked in play: the cursor moves by relative motion.
    Script("mouse by 0 250\n");
    Frames(40);
    EXPECT_GT(Heading(), 45) << "turned up towards the cursor above it";
    EXPECT_NEAR(controller->cursor()->transform().localPosition().y, 250, 1e-3);

    // The cursor points away from the plane.
    const engine::Transform& cursor = controller->cursor()->transform();
    // The cursor is seen by the UI camera and the plane by the main one, so their world positions
    // cannot be compared. Each is projected by its own camera to screen pixels first.
    const engine::Vector3 at = engine::UICamera::FindCameraForLayer(cursor.gameObject().layer())
                                   ->WorldToScreenPoint(cursor.position());
    const engine::Vector3 from =
        engine::Camera::main()->WorldToScreenPoint(plane->transform().position());
    // The angle from plane to cursor in degrees, counted from the right: a cursor straight above
    // the plane gives 90.
    const float away = std::atan2(at.y - from.y, at.x - from.x) * 180 / 3.14159265f;
    EXPECT_NEAR(cursor.rotationZ(), away, 0.5f);
    EXPECT_GT(away, 60) << "the plane is below it";
}

TEST_F(PlaneControlTest, NothingReachesThePlaneWhilePaused) {
    StartLevel(InputMode::Keyboard);
    // Set after StartLevel, whose first frame starts the controller at normal speed. The fixture's
    // destructor puts the scale back to 1.
    engine::Time::SetTimeScale(0);
    // The button and the key are never released, so a reaction in any of the five frames would
    // still show in the checks.
    Script("mouse down 1\nkey down Space\nscroll 1\n");
    Frames(5);
    EXPECT_FALSE(MachineGun().IsActive);
    EXPECT_FALSE(plane->IsAccelerationActive());
    EXPECT_EQ(SaveData::Instance().SelectedBomb, BombType::BombBase);
}

TEST_F(PlaneControlTest, TheLevelEndStopsControlForGood) {
    StartLevel(InputMode::Keyboard);
    // The controller reacts inside Dispatch, so the next line can check it without running a
    // frame.
    SignalProvider::OnLevelEndedSignal.Dispatch();
    EXPECT_FALSE(controller->isActive());
    Script("mouse down 1\n");
    Frames(5);
    EXPECT_FALSE(MachineGun().IsActive);
    SignalProvider::OnIngameMenuCloseSignal.Dispatch();  // does not wake it
    EXPECT_FALSE(controller->isActive());
}

TEST_F(PlaneControlTest, ADifficultyChangeSetsTheArmourButNeverRaisesTheHealth) {
    StartLevel(InputMode::Keyboard);
    // Kept as the base for both expected values: a difficulty's bonus applies to the normal
    // maximum, not to the one left by the previous change, so changes do not multiply up.
    const float normal = plane->NormalMaxHealth();
    plane->Hit(2);
    SignalProvider::OnDifficultyChangedSignal.Dispatch(DifficultyLevel::VeryHard);
    const float lowered = normal * GameSettings::GetAirplaneHpBonus(DifficultyLevel::VeryHard);
    EXPECT_FLOAT_EQ(plane->MaxHealth, lowered);
    EXPECT_FLOAT_EQ(plane->Health, lowered) << "cut to the new armour";
    // Raises the maximum again while health stays where the cut left it: a change can clamp health
    // down but gives nothing back.
    SignalProvider::OnDifficultyChangedSignal.Dispatch(DifficultyLevel::Easy);
    EXPECT_FLOAT_EQ(plane->MaxHealth,
                    normal * GameSettings::GetAirplaneHpBonus(DifficultyLevel::Easy));
    EXPECT_FLOAT_EQ(plane->Health, lowered) << "not raised";

    // The controller sits on the plane's own object, so both pointers are dead after the next
    // frame and must not be used. The dispatch then checks that the destroyed controller no longer
    // listens.
    engine::Destroy(&controller->gameObject());
    Frames(1);
    SignalProvider::OnDifficultyChangedSignal.Dispatch(DifficultyLevel::Normal);  // nobody
}

}  // namespace
}  // namespace Skivra::testing
