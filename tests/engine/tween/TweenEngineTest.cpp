/*
 * Drives a TweenEngine by hand with Update(game seconds, real seconds) and watches the values its
 * tweens write. Tweens are handed over with Start and then step on the clock they are set to: game
 * time by default, real time, or manual steps through Advance. The tests follow a tween to each of
 * its ends, which are completion, Kill and a target that has gone, and check that only completion
 * fires OnCompleteSignal. Once a tween has ended and an Update has run, the engine no longer
 * counts it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/CustomProperty.h"
#include "engine/tween/TweenEngine.h"

using engine::CustomProperty;
using engine::EaseType;
using engine::FloatProperty;
using engine::Tween;
using engine::TweenClock;
using engine::TweenEngine;

namespace {

// The setter keeps the raw pointer, so the float must outlive every step of the tween. In the
// tests it is a local declared before the tween starts.
std::shared_ptr<Tween> FloatTween(float duration, float from, float to, float* out) {
    auto t = std::make_shared<Tween>(duration);
    t->Emplace<FloatProperty>(from, to, [out](float v) { *out = v; });
    return t;
}

}  // namespace

TEST(TweenEngine, AFloatTweenReachesItsEndInTheRightFrameAndCompletesOnce) {
    TweenEngine engine;
    // A value outside the 2..6 range, so a write made by Start itself would show.
    float value = -1;
    int completed = 0;
    auto t = engine.Start(FloatTween(1.0f, 2, 6, &value));
    // The listener sees the finished state: the end value is already written and the tween no
    // longer runs when the signal fires.
    t->OnCompleteSignal.Add([&](Tween& done) {
        ++completed;
        EXPECT_EQ(&done, t.get());
        EXPECT_FALSE(done.running());
        EXPECT_FLOAT_EQ(value, 6);
    });
    EXPECT_FLOAT_EQ(value, -1);  // nothing moves before the first frame
    engine.Update(0.25f, 0.25f);
    // A quarter of the way from 2 to 6: 2 + 4 * 0.25 = 3.
    EXPECT_FLOAT_EQ(value, 3);
    engine.Update(0.25f, 0.25f);
    engine.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 5);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(engine.count(), 1u);
    engine.Update(0.3f, 0.3f);  // overshooting the end stops at the end
    EXPECT_FLOAT_EQ(value, 6);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t->complete());
    EXPECT_EQ(engine.count(), 0u);
    engine.Update(0.25f, 0.25f);
    EXPECT_EQ(completed, 1);
}

TEST(TweenEngine, GameTweensStopWhilePausedRealTweensDoNot) {
    TweenEngine engine;
    float game = 0;
    float real = 0;
    engine.Start(FloatTween(1, 0, 1, &game));
    // Setting the clock after Start is early enough, because the first step is taken by the next
    // Update.
    engine.Start(FloatTween(1, 0, 1, &real))->SetClock(TweenClock::Real);
    engine.Update(0, 0.5f);  // time scale 0: only real time passes
    EXPECT_FLOAT_EQ(game, 0);
    EXPECT_FLOAT_EQ(real, 0.5f);
    engine.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(game, 0.5f);
    EXPECT_FLOAT_EQ(real, 1);
}

TEST(TweenEngine, EaseShapesTheProgress) {
    TweenEngine engine;
    float value = 0;
    engine.Start(FloatTween(1, 0, 8, &value))->SetEase(EaseType::CubicOut);
    engine.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 7);  // 8 * 0.875
}

TEST(TweenEngine, PauseHoldsAndPlayResumes) {
    TweenEngine engine;
    float value = 0;
    auto t = engine.Start(FloatTween(1, 0, 1, &value));
    engine.Update(0.25f, 0.25f);
    t->Pause();
    EXPECT_FALSE(t->running());
    engine.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t->Advance(0.5f);  // a paused tween ignores manual steps too
    EXPECT_FLOAT_EQ(value, 0.25f);
    t->Play();
    engine.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST(TweenEngine, KillStopsWithoutCompletingAndKillAllReachesEveryTween) {
    TweenEngine engine;
    float a = 0;
    float b = 0;
    float c = 0;
    int completed = 0;
    auto ta = engine.Start(FloatTween(1, 0, 1, &a));
    auto tb = engine.Start(FloatTween(1, 0, 1, &b));
    auto tc = engine.Start(FloatTween(1, 0, 1, &c));
    // The engine still holds and counts a manual tween though Update never moves it, so KillAll
    // has to reach it as well.
    tc->SetClock(TweenClock::Manual);
    for (auto* t : {ta.get(), tb.get(), tc.get()})
        t->OnCompleteSignal.Add([&](Tween&) { ++completed; });
    engine.Update(0.5f, 0.5f);
    ta->Kill();
    engine.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.75f);
    // The killed tween has left the engine; the game-time one and the manual one remain.
    EXPECT_EQ(engine.count(), 2u);
    engine.KillAll();
    EXPECT_EQ(engine.count(), 0u);
    EXPECT_TRUE(tb->killed());
    EXPECT_TRUE(tc->killed());
    // Both ways of stepping are tried after the kill: without it, this would finish b by Update
    // and c by Advance.
    engine.Update(1, 1);
    tc->Advance(1);
    EXPECT_FLOAT_EQ(b, 0.75f);
    EXPECT_FLOAT_EQ(c, 0);
    EXPECT_EQ(completed, 0);
}

TEST(TweenEngine, AManualTweenMovesOnlyWhenAdvancedByHand) {
    TweenEngine engine;
    float value = 0;
    int completed = 0;
    auto t = engine.Start(FloatTween(0.5f, 0, 1, &value));
    t->SetClock(TweenClock::Manual);
    t->OnCompleteSignal.Add([&](Tween&) { ++completed; });
    engine.Update(1, 1);
    EXPECT_FLOAT_EQ(value, 0);
    t->Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    t->Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_EQ(completed, 1);
    // The count is read only after another Update, so the test does not depend on whether a tween
    // finished by hand leaves the engine at once.
    engine.Update(0, 0);
    EXPECT_EQ(engine.count(), 0u);
}

TEST(TweenEngine, ATweenStartedFromACompletionCallbackFirstMovesNextFrame) {
    TweenEngine engine;
    float first = 0;
    float second = 0;
    std::shared_ptr<Tween> next;
    auto t = engine.Start(FloatTween(0.5f, 0, 1, &first));
    // The listener is owned by the tween that calls it, and it drops the test's own reference to
    // that tween. The engine must therefore keep the tween alive until the signal returns, and
    // must also accept a new tween while it is still going through its list.
    t->OnCompleteSignal.Add([&](Tween&) {
        // What a wandering prop does: drop the finished tween and start the next path.
        t.reset();
        next = engine.Start(FloatTween(1, 0, 1, &second));
    });
    engine.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(first, 1);
    ASSERT_TRUE(next);
    EXPECT_FLOAT_EQ(second, 0);
    EXPECT_EQ(engine.count(), 1u);
    engine.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(second, 0.5f);
}

TEST(TweenEngine, ATweenWhoseTargetIsGoneStopsQuietly) {
    TweenEngine engine;
    bool alive = true;
    std::vector<float> steps;
    int completed = 0;
    auto t = std::make_shared<Tween>(1.0f);
    // The second function tells whether the target still exists. It has to be asked before the
    // setter runs, since a setter may reach into the target: here the second Update must add no
    // 1.0 to steps.
    t->Emplace<CustomProperty>([&](float e) { steps.push_back(e); }, [&] { return alive; });
    t->OnCompleteSignal.Add([&](Tween&) { ++completed; });
    engine.Start(t);
    engine.Update(0.5f, 0.5f);
    alive = false;
    engine.Update(0.5f, 0.5f);
    EXPECT_EQ(steps, std::vector<float>{0.5f});
    EXPECT_TRUE(t->killed());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(engine.count(), 0u);
}

TEST(TweenEngine, AZeroDurationTweenCompletesOnItsFirstFrame) {
    TweenEngine engine;
    float value = 0;
    int completed = 0;
    auto t = engine.Float(0, 3, 9, [&](float v) { value = v; });
    t->OnCompleteSignal.Add([&](Tween&) { ++completed; });
    // With a duration of 0 and no time passed, elapsed over duration would be 0 / 0, so this case
    // cannot rest on the division.
    engine.Update(0, 0);  // even with the game paused
    EXPECT_FLOAT_EQ(value, 9);
    EXPECT_EQ(completed, 1);
}

TEST(TweenEngine, StepsThatAddUpToTheDurationEndItDespiteRounding) {
    TweenEngine engine;
    float value = 0;
    int completed = 0;
    auto t = engine.Float(1, 0, 1, [&](float v) { value = v; });
    t->OnCompleteSignal.Add([&](Tween&) { ++completed; });
    for (int i = 0; i < 10; ++i) engine.Update(0.1f, 0.1f);  // 0.1 is not exact in binary
    // The rounded sum may land slightly off 1, yet the tenth step must finish the tween, neither
    // leaving it a sliver short nor completing it twice.
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(value, 1);
}
