/*
 * Runs whole application frames and checks what happens in them and in which order. Systems, probe
 * components and routines all append to the one list behind Events(), so their calls can be
 * compared as a single sequence. TakeEvents returns that list and empties it, so a test can drop
 * what its setup logged and then look at each step alone. The tests of Quit, run limits and frame
 * timing go by frame counts and the clock instead.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/core/CoreFixtures.h"

namespace engine::testing {
namespace {

using Strings = std::vector<std::string>;

// Notes its calls under bare names, which sets them apart from the "label.Hook" entries of the
// probes in the same list.
class RecordingSystem : public EngineSystem {
public:
    void PollInput() override { Events().push_back("PollInput"); }
    void FixedStep(float dt) override {
        // Cut to whole milliseconds to give a stable text: a step of 0.02 s reads "20ms".
        Events().push_back("FixedStep " + std::to_string(static_cast<int>(dt * 1000)) + "ms");
    }
    void AfterFixedStep() override { Events().push_back("AfterFixedStep"); }
    void AfterUpdate() override { Events().push_back("AfterUpdate"); }
    void AfterLateUpdate() override { Events().push_back("AfterLateUpdate"); }
    void Render() override { Events().push_back("Render"); }
    void Present() override { Events().push_back("Present"); }
    void EndFrame() override { Events().push_back("EndFrame"); }
    void Shutdown() override { Events().push_back("Shutdown"); }
};

class ApplicationTest : public CoreTest {};

// `kind` picks the point of the frame to wait for: 0 the fixed step, 1 the next frame, anything
// else the end of the frame. With two rounds the routine is still waiting after its first note, so
// one resumed twice in a frame would show up as an extra entry. `kind` is passed by value because
// the coroutine outlives the call.
Routine WaitAndNote(int kind) {
    for (int i = 0; i < 2; ++i) {
        if (kind == 0) {
            co_await Wait::FixedStep();
            Events().push_back("routine: fixed step");
        } else if (kind == 1) {
            co_await Wait::NextFrame();
            Events().push_back("routine: next frame");
        } else {
            co_await Wait::EndOfFrame();
            Events().push_back("routine: end of frame");
        }
    }
}

TEST_F(ApplicationTest, OneFrameRunsEveryPartInOrder) {
    app->AddSystem<RecordingSystem>();
    EXPECT_NE(app->GetSystem<RecordingSystem>(), nullptr);
    GameObject* go = world().CreateGameObject("A");
    Probe& probe = AddProbe(*go, "a");
    probe.NoteFixedUpdate = true;
    GameObject* doomed = world().CreateGameObject("Doomed");
    AddProbe(*doomed, "doomed");
    // Destroyed before the frame begins, yet it still gets Start, Update and LateUpdate. Its
    // OnDisable and OnDestroy come only after the end-of-frame routines.
    world().Destroy(doomed);
    for (int kind = 0; kind < 3; ++kind) probe.StartRoutine(WaitAndNote(kind));
    // Drops what creating the probes logged, so the next list starts with the frame itself.
    TakeEvents();

    app->Frame(1.0 / 50);  // one fixed step
    // "doomed.FixedUpdate" is absent only because NoteFixedUpdate was set on the other probe
    // alone.
    EXPECT_EQ(TakeEvents(), (Strings{"PollInput",
                                     "a.Start",
                                     "doomed.Start",
                                     "a.FixedUpdate",
                                     "FixedStep 20ms",
                                     "AfterFixedStep",
                                     "routine: fixed step",
                                     "a.Update",
                                     "doomed.Update",
                                     "routine: next frame",
                                     "AfterUpdate",
                                     "a.LateUpdate",
                                     "doomed.LateUpdate",
                                     "AfterLateUpdate",
                                     "Render",
                                     "Present",
                                     "routine: end of frame",
                                     "doomed.OnDisable",
                                     "doomed.OnDestroy",
                                     "EndFrame"}));

    // The quit hook runs while the systems are still up, and components are torn down after the
    // systems' Shutdown. "doomed" is already gone and adds nothing.
    app->Shutdown();
    EXPECT_EQ(TakeEvents(),
              (Strings{"a.OnApplicationQuit", "Shutdown", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(ApplicationTest, QuitEndsTheRunAfterTheCurrentFrame) {
    Probe& p = AddProbe(*world().CreateGameObject("A"), "a");
    p.onUpdate = [](Probe&) {
        if (Time::frameCount() == 5) Application::Quit();
    };
    // Quit is called during frame 5, and that frame is still finished and counted, far below the
    // limit of 100.
    EXPECT_EQ(app->Run(100), 5);
    EXPECT_TRUE(app->quitRequested());
    EXPECT_EQ(app->stats().frames, 5);
}

TEST_F(ApplicationTest, RunStopsAtTheFrameOrSecondsLimit) {
    EXPECT_EQ(app->Run(7), 7);
    // Without a frame limit only the seconds count: 1.0 s at 1/60 s a frame makes 60 frames.
    EXPECT_EQ(app->Run(std::nullopt, 1.0), 60) << "headless frames are 1/60 s";
    // The frame counter carries on across runs: 7 + 60.
    EXPECT_EQ(Time::frameCount(), 67);
}

TEST_F(ApplicationTest, AWindowSetToFixedFramesStepsLikeAHeadlessRun) {
    app.reset();
    app.emplace(Application::Settings{.headless = false, .fixedFrames = true});
    EXPECT_TRUE(app->fixedFrames());
    EXPECT_EQ(app->Run(std::nullopt, 0.5), 30) << "1/60 s a frame, whatever the wall clock";
    EXPECT_DOUBLE_EQ(world().clock().unscaledTime, 30.0 / 60);

    app.reset();
    app.emplace(Application::Settings{.headless = false});
    EXPECT_FALSE(app->fixedFrames());
    app->Run(3);
    // Three fixed frames would add up to exactly 0.05 s, so a smaller sum shows that measured time
    // was used. This relies on three empty frames running faster than that.
    EXPECT_LT(world().clock().unscaledTime, 3.0 / 60) << "a plain window measures real time";
}

TEST_F(ApplicationTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    Probe& bad = AddProbe(*world().CreateGameObject("Bad"), "bad");
    AddProbe(*world().CreateGameObject("Good"), "good");
    bad.onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    LogCapture log;
    app->Frame(1.0 / 60);
    EXPECT_TRUE(log.Contains("Probe of \"Bad\" failed in Update: boom"));
    const Strings events = TakeEvents();
    // "Good" was created after "Bad", so its Update runs only if the exception is caught around
    // the single hook and not around the whole pass.
    EXPECT_NE(std::find(events.begin(), events.end(), "good.Update"), events.end());
}

}  // namespace
}  // namespace engine::testing
