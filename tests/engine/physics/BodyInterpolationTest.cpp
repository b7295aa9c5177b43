/*
 * Checks that bodies are drawn at poses between or ahead of physics steps without disturbing the
 * simulation. Frames last 1/60 s while physics advances in steps of 0.02 s, so a frame may contain
 * no step at all. A probe system reads transforms during Render, where the drawn pose is visible,
 * and the tests compare that with the pose read after the frame, which is the one the simulation
 * left.
 */
#include <functional>
#include <vector>

#include "PhysicsTestKit.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Interpolation.h"

namespace engine::testing {
namespace {

// Looks at a transform while the frame draws, as a renderer would.
class DrawProbe : public EngineSystem {
public:
    // Stays empty until a test sets it, and Render then does nothing.
    std::function<void()> onRender;
    void Render() override {
        if (onRender) onRender();
    }
};

class BodyInterpolationTest : public PhysicsTest {
protected:
    // The application owns the probe; the fixture only keeps a reference to it.
    BodyInterpolationTest() : probe(app.AddSystem<DrawProbe>()) {
        app.world().interpolation().SetEnabled(true);
    }
    void Frame() { app.Frame(1.0 / 60); }

    DrawProbe& probe;
};

// A box dropped on the ground, bouncing off a slope: contacts, turns and rests.
struct Drop {
    std::vector<float> values;  // pose and velocity after every frame
};
// Each run builds its own application, so runs share no state and can differ only in the
// interpolation settings.
Drop RunDrop(bool interpolate, RigidbodyInterpolation2D mode) {
    Application a;
    a.AddSystem<PhysicsSystem>();
    a.world().interpolation().SetEnabled(interpolate);
    GameObject* ground = a.world().CreateGameObject("Ground");
    // The tilt makes the box land on an edge and turn, so contacts and rotation both enter the
    // comparison.
    ground->transform().SetRotationZ(10);
    ground->AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Static;
    ground->AddComponent<BoxCollider2D>().size = {20, 1};
    GameObject* box = a.world().CreateGameObject("Box");
    box->transform().SetPosition({0, 4, 0});
    Rigidbody2D& rb = box->AddComponent<Rigidbody2D>();
    rb.interpolation = mode;
    box->AddComponent<BoxCollider2D>().size = {1, 1};
    rb.SetAngularVelocity(90);
    Drop d;
    // 150 frames are 2.5 s of simulated time.
    for (int i = 0; i < 150; ++i) {
        a.Frame(1.0 / 60);
        const Vector3 p = box->transform().position();
        d.values.insert(d.values.end(), {p.x, p.y, box->transform().rotationZ(), rb.velocity().x,
                                         rb.velocity().y, rb.angularVelocity()});
    }
    return d;
}

TEST_F(BodyInterpolationTest, DrawingBetweenStepsLeavesTheSimulationExactlyAsItWas) {
    // The reference run has interpolation switched off for the whole world.
    const Drop plain = RunDrop(false, RigidbodyInterpolation2D::None);
    for (const auto mode :
         {RigidbodyInterpolation2D::Interpolate, RigidbodyInterpolation2D::Extrapolate}) {
        const Drop drawn = RunDrop(true, mode);
        // The floats must match exactly. If a drawn pose leaked back into the simulation, even a
        // tiny error would change the contacts that follow.
        EXPECT_EQ(drawn.values, plain.values) << static_cast<int>(mode);
    }
}

TEST_F(BodyInterpolationTest, AFlyingBodyIsDrawnBetweenItsStepsEveryFrame) {
    GameObject& plane = Make("Plane", {0, 0});
    Rigidbody2D& rb = Body(plane, RigidbodyType2D::Dynamic, 0);
    rb.interpolation = RigidbodyInterpolation2D::Interpolate;
    rb.SetVelocity({10, 0});  // 0.2 m a step
    GameObject* camera = app.world().CreateGameObject("Camera", &plane.transform());
    std::vector<float> drawn, cameraDrawn;
    // The lambda holds the local vectors by reference, so frames may run only while they are in
    // scope.
    probe.onRender = [&] {
        drawn.push_back(plane.transform().position().x);
        cameraDrawn.push_back(camera->transform().position().x);
    };
    for (int i = 0; i < 30; ++i) Frame();
    // Ten metres a second at 60 frames: 1/6 m every frame, one step behind the time reached.
    for (int i = 3; i < 30; ++i) {
        EXPECT_NEAR(drawn[i] - drawn[i - 1], 10.0f / 60, 1e-4) << i;
        // Entry i is drawn after i + 1 frames. For i = 5 the time reached is 0.1 s, where the body
        // would be at 1.0, and it is drawn one step back at 0.8.
        EXPECT_NEAR(drawn[i], 10.0f * (i + 1) / 60 - 0.2f, 1e-4) << i;
        // A child follows the drawn pose of its parent, so a camera attached to the body does not
        // jitter against it.
        EXPECT_EQ(cameraDrawn[i], drawn[i]);
    }
    // 30 frames are 0.5 s, or 25 steps of 0.2 m, which gives 5.0; the last drawn position was 4.8.
    EXPECT_NEAR(plane.transform().position().x, 0.2f * 25, 1e-4) << "the step pose is kept";
}

TEST_F(BodyInterpolationTest, ExtrapolationDrawsAheadOfTheLatestStep) {
    GameObject& plane = Make("Plane", {0, 0});
    Rigidbody2D& rb = Body(plane, RigidbodyType2D::Dynamic, 0);
    rb.interpolation = RigidbodyInterpolation2D::Extrapolate;
    rb.SetVelocity({10, 0});
    std::vector<float> drawn;
    probe.onRender = [&] { drawn.push_back(plane.transform().position().x); };
    for (int i = 0; i < 12; ++i) Frame();
    // The 0.2 m lag of interpolation is absent: entry 5 is drawn at 1.0, where the body is at the
    // time reached.
    for (int i = 3; i < 12; ++i) EXPECT_NEAR(drawn[i], 10.0f * (i + 1) / 60, 1e-4) << i;
}

TEST_F(BodyInterpolationTest, TheFieldTakesEffectAtTheNextStepAndABodyOutOfTheWorldLeaves) {
    GameObject& plane = Make("Plane", {0, 0});
    Rigidbody2D& rb = Body(plane, RigidbodyType2D::Dynamic, 0);
    Interpolation& interpolation = app.world().interpolation();
    EXPECT_FALSE(interpolation.Contains(plane.transform()));
    rb.interpolation = RigidbodyInterpolation2D::Interpolate;
    // One frame is shorter than a step and may pass without one; two frames cover 1/30 s, enough
    // for at least one step to pick up the field.
    Frame();
    Frame();
    EXPECT_TRUE(interpolation.Contains(plane.transform()));
    // Unlike a change of the field, leaving and rejoining the world takes effect at once, with no
    // frame in between.
    plane.SetActive(false);
    EXPECT_FALSE(interpolation.Contains(plane.transform()));
    plane.SetActive(true);
    EXPECT_TRUE(interpolation.Contains(plane.transform()));
    rb.interpolation = RigidbodyInterpolation2D::None;
    Frame();
    Frame();
    EXPECT_FALSE(interpolation.Contains(plane.transform()));
}

}  // namespace
}  // namespace engine::testing
