/*
 * Drives the timer manager frame by frame and checks when timers advance, call back and leave its
 * lists. A new timer waits in a queue, joins the running list at the manager's next update, and is
 * then advanced once per frame until it completes, is stopped or is disposed. Most tests share a
 * fixture with 0.1 s frames; the frame rate tests build their own application because their step
 * differs. The returned shared pointer lets a test inspect a timer even after the manager has
 * dropped it. Time scale is global, so tests that change it put it back to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/foundation/TimerManager.h"

namespace {

// Headless frames of exactly 0.1 s, so timer arithmetic reads plainly.
class TimerTest : public ::testing::Test {
protected:
    void Frame() { app.Frame(0.1); }

    engine::Application app{engine::Application::Settings{true, 0.1}};
};

TEST_F(TimerTest, ATimerCreatedInAFrameFirstAdvancesInTheNext) {
    int ticks = 0;
    // The arguments are the completion callback, the length in seconds, whether to dispose on
    // completion, whether to loop, and whether to follow game time. An optional last argument
    // names an owner.
    auto timer = TimerManager::CreateAndStart({}, 1.0f, false, false, true);
    timer->OnTick = [&] { ++ticks; };
    EXPECT_EQ(TimerManager::Instance().TimersToAdd.size(), 1u);
    Frame();
    EXPECT_EQ(ticks, 1);
    EXPECT_NEAR(timer->TimePassed, 0.1f, 1e-5);
    EXPECT_TRUE(TimerManager::Instance().TimersToAdd.empty());
}

// Runs an action once, from its first Update (after the timer manager's in that frame).
class Creator : public engine::Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        // The action is moved out and the member emptied before the call, so later updates find
        // nothing to run.
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

TEST_F(TimerTest, TimersCreatedInsideAFrameFirstAdvanceInTheNext) {
    std::shared_ptr<DummyTimer> fromUpdate, fromCallback;
    // A running timer's tick creates one while the manager walks its timers...
    auto host = TimerManager::CreateAndStart({}, 5.0f, false, false, true);
    host->OnTick = [&] {
        // The host ticks every frame, so this guard keeps it from making a new timer each time and
        // losing the first.
        if (!fromCallback)
            fromCallback = TimerManager::CreateAndStart({}, 1.0f, false, false, true);
    };
    // ...and a component's update creates one after the walk.
    engine::CreateGameObject("Creator")->AddComponent<Creator>().onUpdate = [&] {
        fromUpdate = TimerManager::CreateAndStart({}, 1.0f, false, false, true);
    };
    // The host was queued before the frame, so it joins and advances now. The two timers made
    // during the frame only wait, whichever side of the walk they were made on.
    Frame();
    ASSERT_TRUE(fromCallback);
    ASSERT_TRUE(fromUpdate);
    EXPECT_EQ(fromCallback->TimePassed, 0.0f);
    EXPECT_EQ(fromUpdate->TimePassed, 0.0f);
    EXPECT_NEAR(host->TimePassed, 0.1f, 1e-5);
    Frame();
    EXPECT_NEAR(fromCallback->TimePassed, 0.1f, 1e-5) << "one frame's time, not two";
    EXPECT_NEAR(fromUpdate->TimePassed, 0.1f, 1e-5);
}

TEST_F(TimerTest, OneShotWithDisposeCallsBackThenLeavesTheListInTheSameFrame) {
    std::vector<std::string> order;
    // At 0.1 s a frame, 0.25 s is not reached at 0.2 s but is at 0.3 s, so the third frame
    // completes it.
    auto timer =
        TimerManager::CreateAndStart([&] { order.push_back("finish"); }, 0.25f, true, false, true);
    Frame();
    Frame();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(TimerManager::Instance().Timers.size(), 1u);
    Frame();  // 0.3 s: done
    EXPECT_EQ(order, std::vector<std::string>{"finish"});
    // The timer can still be read here because the test holds its own pointer; the manager's list
    // has already let it go.
    EXPECT_TRUE(timer->ShouldBeDisposed);
    EXPECT_FALSE(timer->IsStarted);
    EXPECT_TRUE(TimerManager::Instance().Timers.empty());
}

TEST_F(TimerTest, LoopedTimerFiresOncePerLapAndRestartsItsProgress) {
    int laps = 0;
    auto timer = TimerManager::CreateAndStart([&] { ++laps; }, 0.2f, false, true, true);
    std::vector<float> progress;
    // Each lap takes two frames, so six frames make three laps and the progress runs 0.5, 0, 0.5,
    // 0 and so on. It reads 0, never 1, after a completing frame, because the restart happens
    // within that frame.
    for (int i = 0; i < 6; ++i) {
        Frame();
        progress.push_back(timer->Progress());
    }
    EXPECT_EQ(laps, 3);
    EXPECT_TRUE(timer->IsStarted);
    // Each lap starts again from 0 after it completes.
    EXPECT_NEAR(progress[0], 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(progress[1], 0.0f);
    EXPECT_NEAR(progress[2], 0.5f, 1e-4);
}

TEST_F(TimerTest, ARestartInsideOnCompleteOfAOneShotTimerEndsTheFrameStopped) {
    std::shared_ptr<DummyTimer> timer;
    int calls = 0;
    // The callback captures the variable by reference, so it must be declared before the timer
    // exists and assigned before the first frame.
    timer = TimerManager::CreateAndStart(
        [&] {
            ++calls;
            timer->Restart();
        },
        0.1f, false, false, true);
    Frame();
    EXPECT_EQ(calls, 1);
    // The stop of a one-shot timer has the last word over a restart made in its callback, so the
    // second frame brings no further call.
    EXPECT_FALSE(timer->IsStarted);
    Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, GameTimeTimersFreezeAtTimeScaleZeroButStillTick) {
    int ticks = 0;
    auto game = TimerManager::CreateAndStart({}, 1.0f, false, false, true);
    auto real = TimerManager::CreateAndStart({}, 1.0f, false, false, false);
    game->OnTickTimer = [&](DummyTimer&) { ++ticks; };
    // Scale 0 makes the game-time step 0, but the timer is still visited each frame, so its tick
    // callback runs twice with no progress. The real-time timer ignores the scale and gathers 0.2
    // s.
    engine::Time::SetTimeScale(0);
    Frame();
    Frame();
    EXPECT_EQ(ticks, 2);
    EXPECT_FLOAT_EQ(game->TimePassed, 0.0f);
    EXPECT_NEAR(real->TimePassed, 0.2f, 1e-5);
    engine::Time::SetTimeScale(1);
}

TEST_F(TimerTest, TimeScaleOfATimerAndPauseResume) {
    int done = 0;
    auto timer = TimerManager::CreateAndStart([&] { ++done; }, 0.3f, false, false, true);
    // The timer's own scale multiplies each step: one frame counts as 0.2 s and leaves 0.1 of the
    // 0.3. After the pause, one more frame is enough to finish.
    timer->TimeScale = 2;
    Frame();
    EXPECT_NEAR(timer->TimeLeft, 0.1f, 1e-5);
    timer->Pause();
    EXPECT_FALSE(timer->IsRunning());
    Frame();
    EXPECT_NEAR(timer->TimeLeft, 0.1f, 1e-5);
    timer->Resume();
    Frame();
    EXPECT_EQ(done, 1);
}

TEST_F(TimerTest, DisposeAllInsideACallbackEmptiesTheListWithoutBreakingTheWalk) {
    int later = 0;
    // The first timer completes in the first frame and clears the list while the manager is still
    // walking it. The second stands behind it and would have ticked in that same frame.
    auto first =
        TimerManager::CreateAndStart([] { TimerManager::DisposeAll(); }, 0.1f, false, false, true);
    auto second = TimerManager::CreateAndStart({}, 1.0f, false, false, true);
    second->OnTick = [&] { ++later; };
    Frame();
    EXPECT_TRUE(TimerManager::Instance().Timers.empty());
    EXPECT_EQ(later, 0);  // dropped before its turn
    // A timer queued afterwards still joins and runs.
    int ran = 0;
    // The returned pointer is dropped on purpose: the manager keeps a queued or running timer
    // alive by itself.
    TimerManager::CreateAndStart([&] { ++ran; }, 0.1f, true, false, true);
    Frame();
    Frame();
    EXPECT_EQ(ran, 1);
}

TEST_F(TimerTest, DisposeAllAlsoDropsTimersWaitingToJoin) {
    // A scene change in the frame a timer was made must not let it fire in the next scene.
    int fired = 0;
    auto running = TimerManager::CreateAndStart([&] { ++fired; }, 0.2f, false, false, true);
    Frame();
    auto waiting = TimerManager::CreateAndStart([&] { ++fired; }, 0.1f, false, false, true);
    // At this point one timer is running with 0.1 of its 0.2 s done and one is still queued, so
    // both lists have something to lose. Left alone, both would fire in the next frame.
    TimerManager::DisposeAll();
    EXPECT_TRUE(TimerManager::Instance().Timers.empty());
    EXPECT_TRUE(TimerManager::Instance().TimersToAdd.empty());
    EXPECT_TRUE(running->ShouldBeDisposed);
    EXPECT_TRUE(waiting->ShouldBeDisposed);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(TimerManager::Instance().Timers.empty());
}

TEST_F(TimerTest, StopKeepsTimeLeftAndAZeroLengthTimerHasFullProgress) {
    auto timer = TimerManager::CreateAndStart({}, 1.0f, false, false, true);
    Frame();
    // Stop resets the elapsed time to 0 but leaves the remaining time at 0.9, so after a stop the
    // two no longer add up to the full length.
    timer->Stop();
    EXPECT_FALSE(timer->IsStarted);
    EXPECT_FLOAT_EQ(timer->TimePassed, 0.0f);
    EXPECT_NEAR(timer->TimeLeft, 0.9f, 1e-5);

    // This timer is built directly and never meets the manager. With a length of 0 a ratio of
    // passed to total time would be 0 / 0, so full progress is a case of its own.
    DummyTimer zero({}, 0.0f, false, false, true);
    EXPECT_FLOAT_EQ(zero.Progress(), 1.0f);
}

TEST_F(TimerTest, TheManagerIsOneObjectKeptAcrossSceneLoads) {
    TimerManager& manager = TimerManager::Instance();
    EXPECT_EQ(&TimerManager::Instance(), &manager);
    EXPECT_EQ(manager.gameObject().name(), "TimerManager");
    // The manager's object sits in the persistent scene, which is what carries it through scene
    // changes.
    EXPECT_EQ(manager.gameObject().scene(), &app.world().scenes().persistentScene());
}

// Frames of a given rate: a timer ends in the frame its time is reached, not one later.
struct FireCase {
    float seconds;
    int fps;
};

class TimerFrameTest : public ::testing::TestWithParam<FireCase> {};

TEST_P(TimerFrameTest, FiresInTheFrameItsTimeIsReached) {
    const FireCase c = GetParam();
    engine::Application app{engine::Application::Settings{true, 1.0 / c.fps}};
    // The frame count is rounded up: 0.3 s at 144 fps is 43.2 frames, so 44. The small subtraction
    // keeps a product that float error pushes just above a whole number from being rounded up one
    // frame too far.
    const int expected = static_cast<int>(std::ceil(c.seconds * c.fps - 1e-6));
    long firedAt = -1;
    auto timer = TimerManager::CreateAndStart([&] { firedAt = engine::Time::frameCount(); },
                                              c.seconds, false, false, true);
    // The three extra frames let a late firing be recorded too, and a repeated one would overwrite
    // the frame number, so either shows as a mismatch.
    for (int i = 0; i < expected + 3; ++i) app.Frame();
    EXPECT_EQ(firedAt, expected) << c.seconds << " s at " << c.fps << " frames a second";
}

INSTANTIATE_TEST_SUITE_P(Durations, TimerFrameTest,
                         ::testing::Values(FireCase{0.1f, 60}, FireCase{0.2f, 60},
                                           FireCase{0.25f, 60}, FireCase{1, 60}, FireCase{1.5f, 60},
                                           FireCase{2, 60}, FireCase{3, 60}, FireCase{0.1f, 30},
                                           FireCase{1, 50}, FireCase{0.3f, 144},
                                           FireCase{120, 60}));

TEST(TimerLoopTest, EachLapRestartsFromTheFullDurationAndEndsOnTime) {
    engine::Application app{engine::Application::Settings{true, 1.0 / 60}};
    std::vector<long> laps;
    auto timer = TimerManager::CreateAndStart([&] { laps.push_back(engine::Time::frameCount()); },
                                              0.25f, false, true, true);
    // Four laps take 60 frames, and the last frame starts the fifth lap, which is why one sixtieth
    // of a second is missing from the time left below.
    for (int i = 0; i < 61; ++i) app.Frame();
    // 15 frames a lap; the overshoot of a lap is not carried into the next.
    EXPECT_EQ(laps, (std::vector<long>{15, 30, 45, 60}));
    EXPECT_FLOAT_EQ(timer->TimeLeft, 0.25f - 1.0f / 60);
}

TEST_F(TimerTest, WritingTimeLeftMovesTheCount) {
    int done = 0;
    auto timer = TimerManager::CreateAndStart([&] { ++done; }, 10.0f, false, false, true);
    Frame();
    // The remaining time is what the manager counts down. From 0.15 the next frame leaves 0.05 and
    // the one after ends the timer, though barely 0.3 of the 10 s have passed.
    timer->TimeLeft = 0.15f;
    Frame();
    EXPECT_EQ(done, 0);
    Frame();
    EXPECT_EQ(done, 1);
}

// The owner of a timer: a component whose object the test destroys.
class TimerOwner : public engine::Component {};

TEST_F(TimerTest, NoCallbackReachesADestroyedOwner) {
    engine::GameObject* go = engine::CreateGameObject("Owner");
    TimerOwner& owner = go->AddComponent<TimerOwner>();
    int calls = 0;
    // The callbacks refer to the test's locals, not the owner, so a call after the owner's death
    // can be counted instead of crashing.
    auto timer = TimerManager::CreateAndStart([&] { ++calls; }, 0.2f, false, true, true, &owner);
    timer->OnTick = [&] { ++calls; };
    timer->OnTickTimer = [&](DummyTimer&) { ++calls; };
    Frame();
    EXPECT_EQ(calls, 2);  // the two ticks
    engine::Destroy(go);
    Frame();  // the destroy lands at the end of this frame; the owner still exists during it
    const int before = calls;
    EXPECT_GT(before, 2);
    // Four frames would be two more laps with ticks in each, so an unchanged count means every
    // kind of callback has gone quiet.
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_EQ(calls, before);
    EXPECT_TRUE(timer->OwnerGone());
    EXPECT_TRUE(timer->ShouldBeDisposed);
    EXPECT_TRUE(TimerManager::Instance().Timers.empty());
}

TEST_F(TimerTest, ATimerWithoutAnOwnerOrWithALiveOneRunsOn) {
    engine::GameObject* go = engine::CreateGameObject("Owner");
    TimerOwner& owner = go->AddComponent<TimerOwner>();
    int owned = 0;
    int free = 0;
    TimerManager::CreateAndStart([&] { ++owned; }, 0.1f, false, true, true, &owner);
    TimerManager::CreateAndStart([&] { ++free; }, 0.1f, false, true, true);
    // Each frame completes one 0.1 s lap, so both looping timers reach three, with or without an
    // owner.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(owned, 3);
    EXPECT_EQ(free, 3);
}

}  // namespace
