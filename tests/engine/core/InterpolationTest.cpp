#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Interpolation.h"
#include "engine/core/World.h"

namespace engine::testing {
namespace {

// Moves its object one unit to the right and a tenth of a turn every physics step.
class Stepper : public Component {
public:
    void FixedUpdate() override {
        Vector3 p = transform().localPosition();
        transform().SetLocalPosition({p.x + 1, p.y, p.z});
        transform().Rotate(36);
    }
};

// Looks at transforms while the frame draws, as a renderer would.
class DrawProbe : public EngineSystem {
public:
    std::function<void()> onRender;
    void Render() override {
        if (onRender) onRender();
    }
};

// Frames of 1/60 s with physics at 50 steps a second, as in a window.
class InterpolationTest : public ::testing::Test {
protected:
    InterpolationTest() : probe(app.AddSystem<DrawProbe>()) {
        app.world().interpolation().SetEnabled(true);
    }
    void Frame() { app.Frame(1.0 / 60); }

    Application app;
    DrawProbe& probe;
};

TEST_F(InterpolationTest, HeadlessRunsDrawStepPosesAndWindowedRunsInterpolate) {
    EXPECT_FALSE(Application(Application::Settings{true}).world().interpolation().enabled());
    EXPECT_TRUE(Application(Application::Settings{false}).world().interpolation().enabled());
}

TEST_F(InterpolationTest, AnObjectMovedInTheStepsIsDrawnMovingEvenlyEveryFrame) {
    GameObject* go = app.world().CreateGameObject("Camera");
    go->AddComponent<Stepper>();
    go->AddComponent<Interpolator>();
    std::vector<float> drawn, simulated;
    probe.onRender = [&] { drawn.push_back(go->transform().position().x); };
    for (int i = 0; i < 30; ++i) {
        Frame();
        simulated.push_back(go->transform().position().x);
    }
    // The steps land 0, 1 or 2 to a frame (5 steps in 6 frames), so the simulated pose jumps.
    EXPECT_EQ(simulated[0], 0.0f);
    EXPECT_EQ(simulated[1], 1.0f);
    EXPECT_EQ(simulated[5], 5.0f);
    // Drawn: one step behind the time reached, moving 50/60 of a unit in every frame.
    for (int i = 3; i < 30; ++i) {
        EXPECT_NEAR(drawn[i] - drawn[i - 1], 50.0f / 60, 1e-3) << i;
        EXPECT_NEAR(drawn[i], (i + 1) * 50.0f / 60 - 1, 1e-3) << i;
    }
}

TEST_F(InterpolationTest, TheTurnIsDrawnTheShortWayBetweenSteps) {
    GameObject* go = app.world().CreateGameObject("Spinner");
    go->transform().SetRotationZ(340);  // each step 36 degrees: 340 -> 16 crosses 360
    go->AddComponent<Stepper>();
    go->AddComponent<Interpolator>();
    std::vector<float> drawn;
    probe.onRender = [&] { drawn.push_back(go->transform().rotationZ()); };
    for (int i = 0; i < 12; ++i) Frame();
    for (std::size_t i = 3; i < drawn.size(); ++i) {
        float turn = std::fmod(drawn[i] - drawn[i - 1] + 360, 360.0f);
        EXPECT_NEAR(turn, 36 * 50.0f / 60, 1e-2) << i;
    }
}

// The drawing never leaks into what the game sees: the same run with and without it gives
// the same poses after every frame, bit for bit.
TEST_F(InterpolationTest, TheSimulationIsTheSameWithAndWithoutIt) {
    auto run = [](bool interpolate) {
        Application a;
        a.world().interpolation().SetEnabled(interpolate);
        GameObject* go = a.world().CreateGameObject("Camera");
        go->AddComponent<Stepper>();
        go->AddComponent<Interpolator>();
        std::vector<Vector3> poses;
        for (int i = 0; i < 40; ++i) {
            a.Frame(1.0 / 60);
            poses.push_back(go->transform().localPosition());
            poses.push_back(go->transform().localEulerAngles());
        }
        return poses;
    };
    EXPECT_EQ(run(true), run(false));
}

TEST_F(InterpolationTest, AnObjectPutSomewhereOutsideTheStepsIsDrawnWhereItIs) {
    GameObject* go = app.world().CreateGameObject("Pooled");
    go->AddComponent<Stepper>();
    go->AddComponent<Interpolator>();
    for (int i = 0; i < 5; ++i) Frame();
    std::vector<float> drawn;
    probe.onRender = [&] { drawn.push_back(go->transform().position().x); };
    go->transform().SetPosition({100, 0, 0});  // between frames: a teleport
    Frame();  // this frame has a step: it starts from the new place
    Frame();  // and this one none
    go->transform().SetPosition({-50, 0, 0});
    Frame();  // a step again
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_GE(drawn[0], 100.0f);
    EXPECT_LE(drawn[0], 101.0f);
    EXPECT_GE(drawn[2], -50.0f);
    EXPECT_LE(drawn[2], -49.0f);
}

// Puts its object two units above its target after every frame's updates, as a marker or
// a health bar does.
class Hover : public Component {
public:
    Handle<Transform> target;
    void LateUpdate() override {
        const Vector3 p = target->position();
        transform().SetPosition({p.x, p.y + 2, 0});
    }
};

TEST_F(InterpolationTest, AFollowerIsDrawnShiftedWithWhatItFollows) {
    GameObject* body = app.world().CreateGameObject("Plane");
    body->AddComponent<Stepper>();
    GameObject* marker = app.world().CreateGameObject("Marker");
    marker->AddComponent<Hover>().target = &body->transform();
    marker->AddComponent<Interpolator>().Follow(&body->transform());
    body->AddComponent<Interpolator>();  // what it follows may come later
    Vector3 drawnBody, drawnMarker;
    probe.onRender = [&] {
        drawnBody = body->transform().position();
        drawnMarker = marker->transform().position();
    };
    for (int i = 0; i < 10; ++i) {
        Frame();
        EXPECT_NEAR(drawnMarker.x, drawnBody.x, 1e-4) << i;
        EXPECT_NEAR(drawnMarker.y, drawnBody.y + 2, 1e-4) << i;
    }
    EXPECT_NE(drawnMarker.x, marker->transform().position().x) << "it was drawn shifted";
}

TEST_F(InterpolationTest, ChildrenAreDrawnWithTheirParent) {
    GameObject* body = app.world().CreateGameObject("Plane");
    body->AddComponent<Stepper>();
    body->AddComponent<Interpolator>();
    GameObject* gun = app.world().CreateGameObject("Gun", &body->transform());
    gun->transform().SetLocalPosition({0.5f, 0, 0});
    Vector3 drawnBody, drawnGun;
    probe.onRender = [&] {
        drawnBody = body->transform().position();
        drawnGun = gun->transform().TransformPoint({});
    };
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_NEAR((drawnGun - drawnBody).magnitude(), 0.5f, 1e-5);
    EXPECT_NE(drawnBody.x, body->transform().position().x);

    // A deactivated object is forgotten; a destroyed one too, without a trace.
    body->SetActive(false);
    EXPECT_FALSE(app.world().interpolation().Contains(body->transform()));
    body->SetActive(true);
    EXPECT_TRUE(app.world().interpolation().Contains(body->transform()));
    probe.onRender = {};
    app.world().Destroy(body);
    for (int i = 0; i < 3; ++i) Frame();
}

}  // namespace
}  // namespace engine::testing
