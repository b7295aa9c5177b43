/*
 * Checks path and shake tweens on real transforms, with a TweenSystem in an Application linking
 * the frame loop to the fixture's TweenEngine. Each app.Frame passes its time through the world's
 * clock to the tweens, which then move their objects. Shake tests use the manual clock and call
 * Advance, so their step sizes are exact. The remaining tests cover what happens when an object is
 * destroyed, game time is stopped or the application shuts down under a running tween.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Spline.h"
#include "engine/tween/PathProperty.h"
#include "engine/tween/ShakeProperty.h"
#include "engine/tween/TweenEngine.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// Members are destroyed in reverse order of declaration, so tweens must stay declared before app:
// the system added in the constructor works on that engine until the application is gone.
class TweenPropertyTest : public ::testing::Test {
protected:
    TweenPropertyTest() { app.AddSystem<TweenSystem>(tweens); }

    // The closest the recorded trajectory came to p.
    static float Closest(const std::vector<Vector3>& track, Vector3 p) {
        // An empty track gives infinity, which fails the distance check instead of passing by
        // accident.
        float best = INFINITY;
        for (const Vector3& q : track) best = std::min(best, (q - p).magnitude());
        return best;
    }

    TweenEngine tweens;  // outlives the application, whose shutdown kills its tweens
    Application app;
};

TEST_F(TweenPropertyTest, APathTweenPassesThroughItsPointsAndEndsOnTheLast) {
    const std::vector<Vector3> points = {{0, 0, 0}, {4, 3, 0}, {8, -1, 0}, {12, 2, 0}};
    for (const bool straight : {true, false}) {
        SCOPED_TRACE(straight ? "straight" : "curved");
        GameObject* go = app.world().CreateGameObject("Bird");
        // A curved path steers its ends with the first and last points: repeat them to pass
        // through.
        Spline path(straight ? points : Spline::WithRepeatedEnds(points), straight);
        auto tween = tweens.Start(MakePathTween(go->transform(), path, 2.0f, EaseType::QuadInOut));
        std::vector<Vector3> track;
        int completions = 0;
        tween->OnCompleteSignal.Add([&](Tween&) { ++completions; });
        // The tween needs about 2 s * 200 = 400 frames; the cap of 500 keeps one that never
        // finishes from hanging the test.
        for (int frame = 0; frame < 500 && !tween->done(); ++frame) {
            app.Frame(1.0 / 200);
            track.push_back(go->transform().position());
        }
        EXPECT_EQ(completions, 1);
        // The track holds only one position per frame, so a point is rarely hit exactly. The
        // straight path is about 15.7 units long and QuadInOut peaks at twice the mean speed,
        // roughly 0.08 units a frame, which puts the nearest sample about 0.04 away at worst.
        for (const Vector3& p : points) EXPECT_LT(Closest(track, p), 0.05f) << p.x << "," << p.y;
        const Vector3 end = go->transform().position();
        EXPECT_FLOAT_EQ(end.x, 12);
        EXPECT_FLOAT_EQ(end.y, 2);
    }
}

TEST_F(TweenPropertyTest, ALocalPathMovesInTheParentsFrame) {
    GameObject* parent = app.world().CreateGameObject("Area");
    parent->transform().SetPosition({100, 50, 0});
    GameObject* go = app.world().CreateGameObject("Balloon", &parent->transform());
    auto tween = tweens.Start(MakePathTween(go->transform(), Spline({{0, 0, 0}, {10, 0, 0}}, true),
                                            1.0f, EaseType::Linear, true));
    app.Frame(0.25);
    EXPECT_NEAR(go->transform().localPosition().x, 2.5f, 1e-4f);
    // The parent's 100 plus the local 2.5; a path applied in world space would give 2.5 here.
    EXPECT_NEAR(go->transform().position().x, 102.5f, 1e-4f);
    EXPECT_NEAR(go->transform().position().y, 50, 1e-4f);
}

TEST_F(TweenPropertyTest, APathTweenStopsQuietlyWhenItsObjectIsDestroyed) {
    GameObject* go = app.world().CreateGameObject("Wreck");
    auto tween =
        tweens.Start(MakePathTween(go->transform(), Spline({{0, 0, 0}, {1, 0, 0}}, true), 1));
    int completions = 0;
    tween->OnCompleteSignal.Add([&](Tween&) { ++completions; });
    app.Frame(0.25);
    Destroy(go);
    app.Frame(0.25);  // destroyed at the end of this frame
    // Long enough to carry the tween past its 1 s duration, so one that missed the loss of its
    // object would complete and be counted.
    app.Frame(1);
    EXPECT_TRUE(tween->killed());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenPropertyTest, GameTimeTweensWaitWhilePausedAndRealTimeOnesRunOn) {
    GameObject* a = app.world().CreateGameObject("A");
    GameObject* b = app.world().CreateGameObject("B");
    const Spline line({{0, 0, 0}, {10, 0, 0}}, true);
    tweens.Start(MakePathTween(a->transform(), line, 1));
    tweens.Start(MakePathTween(b->transform(), line, 1))->SetClock(TweenClock::Real);
    Time::SetTimeScale(0);
    app.Frame(0.5);
    EXPECT_FLOAT_EQ(a->transform().position().x, 0);
    EXPECT_NEAR(b->transform().position().x, 5, 1e-4f);
    // The time scale is static and shared by the whole process, so it must be restored for later
    // tests as well as for the next frame.
    Time::SetTimeScale(1);
    app.Frame(0.25);
    EXPECT_NEAR(a->transform().position().x, 2.5f, 1e-4f);
    // The real-time tween has had 0.5 + 0.25 s, the game-time one only the last 0.25 s.
    EXPECT_NEAR(b->transform().position().x, 7.5f, 1e-4f);
}

TEST_F(TweenPropertyTest, AShakeStaysWithinItsAmplitudeFadesAndEndsAtItsOrigin) {
    GameObject* cam = app.world().CreateGameObject("Camera");
    const Vector3 origin(3, 4, -10);
    cam->transform().SetPosition(origin);
    const Vector3 amplitude(0.5f, 0.2f, 0);
    auto tween = MakeShakeTween(cam->transform(), amplitude, 1.0f);
    tween->SetClock(TweenClock::Manual);
    tweens.Start(tween);
    app.Frame(0.1);  // the engine does not move a manual tween
    EXPECT_EQ(cam->transform().position(), origin);

    int moved = 0;
    float lateLargest = 0;
    // Forty steps of 0.025 s make up the duration; the limit of 60 only guards against a shake
    // that never ends.
    for (int step = 1; step <= 60 && !tween->done(); ++step) {
        tween->Advance(0.025f);
        const Vector3 off = cam->transform().position() - origin;
        // The finishing step puts the object back on its origin, so it is left out of the counts
        // below.
        if (tween->done()) break;
        EXPECT_LE(std::abs(off.x), amplitude.x + 1e-5f);
        EXPECT_LE(std::abs(off.y), amplitude.y + 1e-5f);
        EXPECT_FLOAT_EQ(off.z, 0);
        if (off.sqrMagnitude() > 0) ++moved;
        // Step 33 is at 0.825 s, so a linear fade leaves at most 0.175 of the amplitude from here
        // on.
        if (step > 32) lateLargest = std::max(lateLargest, std::abs(off.x) / amplitude.x);
    }
    EXPECT_TRUE(tween->complete());
    EXPECT_GT(moved, 30);
    // The last fifth of the shake moves at most a fifth of the amplitude.
    EXPECT_LE(lateLargest, 0.2f + 1e-4f);
    EXPECT_EQ(cam->transform().position(), origin);
}

TEST_F(TweenPropertyTest, AShakeNotEveryFrameMovesOnEveryOtherStep) {
    GameObject* go = app.world().CreateGameObject("Panel");
    auto tween = std::make_shared<Tween>(1.0f);
    float noise = 1;
    // Supplying the noise makes the shake repeatable, so two equal positions mean a held step and
    // not a chance match.
    tween->Emplace<ShakeProperty>(go->transform(), Vector3(1, 1, 0), false, false, [&] {
        noise = -noise;  // alternates so every new offset differs from the last
        return noise;
    });
    tween->SetClock(TweenClock::Manual);
    tweens.Start(tween);
    std::vector<Vector3> seen;
    for (int i = 0; i < 6; ++i) {
        tween->Advance(0.1f);
        seen.push_back(go->transform().localPosition());
    }
    EXPECT_NE(seen[0], Vector3());
    // The odd steps pick a new offset and the even ones hold it, starting with a move on the
    // first.
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_NE(seen[2], seen[1]);
    EXPECT_EQ(seen[3], seen[2]);
}

TEST_F(TweenPropertyTest, ShutdownKillsWhatIsLeft) {
    GameObject* go = app.world().CreateGameObject("A");
    // A duration of 5 s keeps the tween running at shutdown, so it can only end by being killed.
    auto tween =
        tweens.Start(MakePathTween(go->transform(), Spline({{0, 0, 0}, {1, 0, 0}}, true), 5));
    app.Frame(0.1);
    app.Shutdown();
    EXPECT_TRUE(tween->killed());
    EXPECT_EQ(tweens.count(), 0u);
}

}  // namespace
}  // namespace engine
