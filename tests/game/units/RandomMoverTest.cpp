/*
 * A wandering mover is driven by a small application with physics and tweens, stepped in fixed
 * frames of 0.02 s. RefreshPath builds a spline of random points in an area and starts a tween
 * along it, and the tests look at the points, the tween's duration, the body's place and the log.
 * How long a path takes comes from a set duration, from the body's speed, or is one second when
 * there is neither.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenSystem.h"
#include "game/units/RandomMover.h"

namespace {

using Skivra::RandomMover;

class RandomMoverTest : public ::testing::Test {
protected:
    RandomMoverTest() {
        app.AddSystem<engine::PhysicsSystem>();
        app.AddSystem<engine::TweenSystem>();
        // A fixed seed makes the random paths the same from run to run.
        engine::Random::InitState(7);
    }
    // The main tween engine is reached globally and outlives the fixture. This body runs before
    // the application member is destroyed, so no tween is left pointing at the objects of a
    // finished test.
    ~RandomMoverTest() override { engine::TweenEngine::Main().KillAll(); }

    // A bird at `start` wandering over (10 ± 4, 5 ± 2).
    RandomMover& Bird(engine::Vector3 start, bool withBody = true) {
        engine::GameObject* go = engine::CreateGameObject("Bird");
        // Area and point count are set while the object is inactive, so activation already sees
        // the final values.
        go->SetActive(false);
        go->transform().SetPosition(start);
        if (withBody) {
            auto& body = go->AddComponent<engine::Rigidbody2D>();
            body.bodyType = engine::RigidbodyType2D::Kinematic;
        }
        auto& mover = go->AddComponent<RandomMover>();
        mover.AreaCenter = {10, 5};
        mover.AreaBounds = {4, 2};
        mover.PointsOnPath = 4;
        go->SetActive(true);
        return mover;
    }
    void Seconds(float s) {
        // Rounded rather than cut off, because a quotient such as 1.1 / 0.02 may come out just
        // under 55 and would lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(s / 0.02f)); ++i) app.Frame(0.02);
    }

    engine::Application app{engine::Application::Settings{true, 0.02}};
};

TEST_F(RandomMoverTest, APathStartsWhereTheObjectIsAndStaysInsideTheArea) {
    RandomMover& mover = Bird({1, 1, 3});
    const std::vector<engine::Vector3> points = mover.BuildPath(6, {1, 1, 3});
    // Six points asked for give eight: the start is doubled at the front and the last point at the
    // back, which gives the curve a neighbour at both ends.
    ASSERT_EQ(points.size(), 8u);
    EXPECT_EQ(points[0], (engine::Vector3{1, 1, 3}));
    EXPECT_EQ(points[1], (engine::Vector3{1, 1, 3}));
    EXPECT_EQ(points[7], points[6]);  // the last point repeated: the curve ends on it
    // Begins at 2 because the two copies of the start, at (1, 1), lie outside the area of 6 to 14
    // by 3 to 7.
    for (std::size_t i = 2; i < points.size(); ++i) {
        EXPECT_LE(std::abs(points[i].x - 10), 4.0f);
        EXPECT_LE(std::abs(points[i].y - 5), 2.0f);
        EXPECT_EQ(points[i].z, 3.0f);  // the target's own depth
    }
}

TEST_F(RandomMoverTest, ABodyAtRestWithoutADurationTakesOneSecondPerPath) {
    RandomMover& mover = Bird({10, 5, 0});
    mover.RefreshPath();
    // Holding the handle keeps the finished tween readable after the mover has gone on to its next
    // one.
    const auto first = mover.pathTween();
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->duration(), 1.0f);
    Seconds(1.1f);
    EXPECT_TRUE(first->complete());
    ASSERT_TRUE(mover.pathTween());
    EXPECT_NE(mover.pathTween(), first);  // it wanders on along a new path
    EXPECT_FLOAT_EQ(mover.pathTween()->duration(), 1.0f);
}

TEST_F(RandomMoverTest, TheDurationIsThePathLengthAtTheBodysSpeed) {
    RandomMover& mover = Bird({10, 5, 0});
    // Velocity (3, 4) has a length of 5, the divisor expected below. It must be set before
    // RefreshPath, which reads it and then clears it.
    mover.GetComponent<engine::Rigidbody2D>()->SetVelocity({3, 4});
    mover.RefreshPath();
    ASSERT_TRUE(mover.pathTween());
    EXPECT_NEAR(mover.pathTween()->duration(), mover.pathSpline().length() / 5, 1e-4);
    // The body is handed to the path: its own velocity is dropped.
    EXPECT_EQ(mover.GetComponent<engine::Rigidbody2D>()->velocity(), engine::Vector2::zero());
}

TEST_F(RandomMoverTest, ThePhysicalFollowerMovesTheBodyAlongThePath) {
    RandomMover& mover = Bird({10, 5, 0});
    mover.MoveDuration = 2;
    mover.RefreshPath();
    // A copy, so the comparison keeps this path even if the mover builds another.
    const engine::Spline path = mover.pathSpline();
    Seconds(1.0f);
    const engine::Vector3 half = path.PointAt(0.5f);
    const engine::Vector2 at = mover.GetComponent<engine::Rigidbody2D>()->position();
    // One physics step behind the tween at most.
    EXPECT_LT((at - engine::Vector2{half.x, half.y}).magnitude(), path.length() * 0.02f);
    mover.Stop();
    Seconds(0.5f);
    // The same tolerance after the stop: the body may finish a step already under way but must not
    // travel on.
    EXPECT_LT((mover.GetComponent<engine::Rigidbody2D>()->position() - at).magnitude(),
              path.length() * 0.02f);
}

TEST_F(RandomMoverTest, AutostartWandersFromTheFirstFrame) {
    engine::GameObject* go = engine::CreateGameObject("Bird");
    go->SetActive(false);
    go->AddComponent<engine::Rigidbody2D>().bodyType = engine::RigidbodyType2D::Kinematic;
    auto& mover = go->AddComponent<RandomMover>();
    mover.Autostart = true;
    go->SetActive(true);
    // Activation alone starts nothing; the path appears with the first frame, when the object's
    // start has run.
    EXPECT_FALSE(mover.pathTween());
    Seconds(0.02f);
    EXPECT_TRUE(mover.pathTween());
}

TEST_F(RandomMoverTest, AMoverWithoutABodyLogsOnceAndStaysPut) {
    engine::LogCapture log;
    RandomMover& mover = Bird({2, 2, 0}, false);
    mover.RefreshPath();
    // The second call fails for the same reason but must not log again, so the count below stays
    // at one.
    mover.RefreshPath();
    EXPECT_FALSE(mover.pathTween());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("RandomMover Bird has no Rigidbody2D"));
    Seconds(0.5f);
    EXPECT_EQ(mover.transform().position(), (engine::Vector3{2, 2, 0}));
}

}  // namespace
