/*
 * Builds a level camera and an unmoving plane from templates written in memory, then checks how
 * the camera follows, widens its view, shakes and fades its menu effects. A test hands the plane
 * to the controller with Initialize when it wants following; until then the camera stays put.
 * Shakes and menu effects are mostly started through SignalProvider, as the game would, and their
 * progress is read after a stretch of simulated time. The controller and the shaker share the
 * camera's position, so several tests check which of them is in charge.
 */
#include "game/level/CameraController.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffects.h"
#include "engine/ui/UIAnchor.h"
#include "game/GameTestFixture.h"
#include "game/foundation/SignalProvider.h"
#include "game/level/CameraEffector.h"
#include "game/level/PauseManager.h"
#include "game/level/ShakerBase.h"
#include "game/level/ToneCorrection.h"
#include "game/plane/Airplane.h"

namespace {

using namespace Skivra;

// The level camera with its controller, effects and shaker, and a plane that stays where it
// is put (it has no body to fly with).
class CameraTest : public Skivra::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The camera's own view of 40 lies outside the controller's 50 to 62, so a view the
        // controller has set can be told from one it has left alone. The curve starts at 0.25, so
        // even a speed fraction of 0 widens the view a little.
        files["resources/Test/Camera.json"] = R"({ "position": [0, 0, -14.5], "components": [
            { "type": "Camera", "fieldOfView": 40 },
            { "type": "CameraController", "MinFoV": 50, "MaxFoV": 62,
              "Curve": [[0, 0.25], [1, 1]], "Limits": [-100, -100, 200, 200] },
            { "type": "VignetteEffect", "enabled": false, "intensity": 0, "blur": 0 },
            { "type": "ToneCorrection", "enabled": false },
            { "type": "CameraEffector", "ToneEndValue": [0.5, 0.6, 0.7, 0.8] },
            { "type": "CameraShaker", "Magnitude": 0.5, "Duration": 1 } ] })";
        // With speeds of 5 and 10, cruising is a speed fraction of 0 and top speed a fraction of
        // 1.
        files["resources/Test/StillPlane.json"] = R"({ "components": [
            { "type": "Airplane", "MaxHealth": 10, "BaseSpeed": 5, "MaxSpeed": 10,
              "MaxHeight": 12 } ] })";
        engine::GameObject* cam = engine::Instantiate(*engine::Resources::Load("Test/Camera"));
        camera = cam->GetComponent<engine::Camera>();
        controller = cam->GetComponent<CameraController>();
        effector = cam->GetComponent<CameraEffector>();
        shaker = cam->GetComponent<CameraShaker>();
        vignette = cam->GetComponent<engine::VignetteEffect>();
        tone = cam->GetComponent<ToneCorrection>();
        plane = engine::Instantiate(*engine::Resources::Load("Test/StillPlane"), {10, 5, 0})
                    ->GetComponent<Airplane>();
        Frames(1);
    }
    // Returns a copy, so a position kept by a test stays as it was while the camera moves on.
    engine::Vector3 CameraAt() const { return camera->transform().position(); }

    engine::Camera* camera = nullptr;
    CameraController* controller = nullptr;
    CameraEffector* effector = nullptr;
    CameraShaker* shaker = nullptr;
    engine::VignetteEffect* vignette = nullptr;
    ToneCorrection* tone = nullptr;
    Airplane* plane = nullptr;
};

TEST_F(CameraTest, ItSettlesAheadOfAndBelowThePlane) {
    controller->Initialize(*plane);
    Seconds(5);
    // The plane is at (10, 5) facing right: 2 ahead gives x = 12, and 2 below gives y = 3.
    EXPECT_NEAR(CameraAt().x, 12, 1e-3);
    EXPECT_NEAR(CameraAt().y, 3, 1e-3);
    EXPECT_FLOAT_EQ(CameraAt().z, -14.5f);

    // Heading up, the look-ahead goes up too.
    plane->transform().SetRotationZ(90);
    // The 2 ahead now points up and cancels the 2 below: y = 5 + 2 - 2 = 5, with x back at the
    // plane's 10.
    Seconds(5);
    EXPECT_NEAR(CameraAt().x, 10, 1e-3);
    EXPECT_NEAR(CameraAt().y, 5, 1e-3);
}

TEST_F(CameraTest, ItStaysInsideItsLimits) {
    // Unlimited, the camera would settle at (12, 3). Both values are past these upper limits, so
    // each axis has to stop at its own edge, 8 and 2.
    controller->Limits = {0, 0, 8, 2};
    controller->Initialize(*plane);
    Seconds(5);
    EXPECT_NEAR(CameraAt().x, 8, 1e-4);
    EXPECT_NEAR(CameraAt().y, 2, 1e-4);
}

// The plane is in the scene here, but Initialize is not called, so the controller has nothing to
// follow.
TEST_F(CameraTest, WithoutAPlaneItNeitherMovesNorChangesItsView) {
    Seconds(1);
    EXPECT_FLOAT_EQ(CameraAt().x, 0);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
}

TEST_F(CameraTest, TheViewWidensWithTheSpeedFraction) {
    controller->Initialize(*plane);
    // Speed 5 is a fraction of 0, where the curve gives 0.25: 50 + 12 * 0.25 = 53. Speed 10 is a
    // fraction of 1 and gives the full 62.
    const std::pair<float, float> cases[] = {{5, 50 + 12 * 0.25f}, {10, 62}};
    for (const auto& [speed, fov] : cases) {
        plane->Speed = speed;
        // Called by hand, so no frame of the plane comes between setting Speed and reading it.
        controller->LateUpdate();
        EXPECT_NEAR(camera->fieldOfView, fov, 1e-4) << speed;
    }
    // A plane whose top speed is its cruise speed: the view of the base speed, never NaN.
    plane->MaxSpeed = plane->BaseSpeed;
    // The span between the two speeds is now 5 - 5 = 0, so a plain fraction would be 0 / 0. The
    // curve's start is expected instead, again 53.
    plane->Speed = plane->BaseSpeed;
    controller->LateUpdate();
    EXPECT_NEAR(camera->fieldOfView, 50 + 12 * 0.25f, 1e-4);
}

TEST_F(CameraTest, FollowingStopsWhenThePlaneDies) {
    controller->Initialize(*plane);
    Seconds(3);
    plane->Kill();
    // No frame has run since the kill, so following must stop within the call itself.
    EXPECT_FALSE(controller->IsActive);
    const engine::Vector3 at = CameraAt();
    Seconds(1);
    EXPECT_FLOAT_EQ(CameraAt().x, at.x);
}

TEST_F(CameraTest, ShakesDoNotStackOrRestart) {
    controller->Initialize(*plane);
    Seconds(3);
    const engine::Vector3 rest = CameraAt();
    SignalProvider::ShakeCameraSignal.Dispatch();  // a building dies
    EXPECT_TRUE(shaker->IsShaking());
    EXPECT_FALSE(controller->IsActive) << "a shake offsets a still camera";
    Seconds(0.5);
    SignalProvider::ShakeCameraSignal.Dispatch();  // another one, half a second later
    // The shake lasts 1 second. At 0.95 it still runs and at 1.05 it is over; a restart at 0.5
    // would have carried it to 1.5, and a queued shake to 2.
    Seconds(0.45);
    EXPECT_TRUE(shaker->IsShaking());
    Seconds(0.1);
    EXPECT_FALSE(shaker->IsShaking()) << "the second request was dropped, not queued";
    EXPECT_TRUE(controller->IsActive);
    EXPECT_NEAR(CameraAt().x, rest.x, 1e-2);
}

// The end of a shake normally switches the controller back on. Here the plane dies halfway
// through, and the end at 1 second must not undo the stop.
TEST_F(CameraTest, AShakeEndingAfterThePlaneDiedLeavesTheCameraStill) {
    controller->Initialize(*plane);
    shaker->Shake();
    Seconds(0.5);
    plane->Kill();
    Seconds(1);
    EXPECT_FALSE(shaker->IsShaking());
    EXPECT_FALSE(controller->IsActive);
}

TEST_F(CameraTest, AnInterfaceShakePlaysWhilePausedAndLetsGoOfTheAnchors) {
    engine::GameObject* panel = engine::CreateGameObject("Panel");
    auto& anchor = panel->AddComponent<engine::UIAnchor>();
    auto& ui = panel->AddComponent<AnchoredShaker>();
    ui.Anchors = {&anchor};
    Frames(1);
    const engine::Vector3 rest = panel->transform().position();
    PauseManager::Pause();
    // The signal carries the strength and the duration, 0.5 seconds, so the shake is under way at
    // 0.25 and over at 0.55, although the game is paused throughout.
    SignalProvider::ShakeUISignal.Dispatch(20, 0.5f);  // the plane is hit
    Seconds(0.25);
    EXPECT_TRUE(ui.IsShaking());
    EXPECT_FALSE(anchor.enabled());
    const engine::Vector3 shaken = panel->transform().position();
    // The two offsets are added up, so a moment when one axis happens to be at rest still counts
    // as shaken.
    EXPECT_GT(std::abs(shaken.x - rest.x) + std::abs(shaken.y - rest.y), 0);
    Seconds(0.3);
    EXPECT_FALSE(ui.IsShaking());
    EXPECT_TRUE(anchor.enabled());
    EXPECT_FLOAT_EQ(panel->transform().position().x, rest.x);
    EXPECT_FLOAT_EQ(panel->transform().position().y, rest.y);
}

TEST_F(CameraTest, AMenuBlursAndTintsOnRealTimeAndClosingTakesItAway) {
    PauseManager::Pause();
    SignalProvider::OnIngameMenuOpenSignal.Dispatch();
    EXPECT_TRUE(vignette->enabled());
    EXPECT_TRUE(tone->enabled());
    Seconds(0.1);
    // The fade is halfway, 0.45 of 0.9, after 0.1 seconds, so it is complete by the next check at
    // 0.25. The tint then equals the template's ToneEndValue.
    EXPECT_NEAR(vignette->blur, 0.45f, 0.05f);
    Seconds(0.15);
    EXPECT_NEAR(vignette->blur, 0.9f, 1e-3);
    EXPECT_NEAR(vignette->intensity, 0.25f, 1e-3);
    EXPECT_NEAR(tone->Tint.r, 0.5f, 1e-3);
    EXPECT_NEAR(tone->Tint.a, 0.8f, 1e-3);

    SignalProvider::OnIngameMenuCloseSignal.Dispatch();
    Seconds(0.1);
    EXPECT_NEAR(vignette->blur, 0.45f, 0.05f);
    // Both effects must stay enabled while they fade out; they are switched off once the fade has
    // ended.
    EXPECT_TRUE(vignette->enabled());
    Seconds(0.15);
    EXPECT_FALSE(vignette->enabled());
    EXPECT_FALSE(tone->enabled());
}

TEST_F(CameraTest, OpeningAMenuDuringTheFadeOutStartsTheFadeInFromNothing) {
    SignalProvider::OnIngameMenuOpenSignal.Dispatch();
    Seconds(0.3);
    SignalProvider::OnIngameMenuCloseSignal.Dispatch();
    Seconds(0.05);
    ASSERT_GT(vignette->blur, 0.5f);
    SignalProvider::OnIngameMenuOpenSignal.Dispatch();
    Frames(1);
    // A fade-in that went on from the current blur would still be above 0.5 here. Starting from 0,
    // one frame brings it to less than 0.1.
    EXPECT_LT(vignette->blur, 0.1f);
    Seconds(0.25);
    EXPECT_NEAR(vignette->blur, 0.9f, 1e-3);
}

}  // namespace
