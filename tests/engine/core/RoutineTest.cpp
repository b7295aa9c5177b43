/*
 * Checks when coroutine routines resume within a frame, what stops them, and how the clock feeds
 * fixed steps and waits. Routines, host callbacks and probes append to one shared event list; a
 * test runs frames of a chosen length through the app and then takes the list, so the order of its
 * strings is the order of the calls. Taking the events also empties the list, so whatever a test
 * does not want to compare must be taken before the part it checks.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/core/CoreFixtures.h"

namespace engine::testing {
namespace {

using Strings = std::vector<std::string>;

// Hosts routines and notes where each resumes among the frame's calls.
class Host : public Probe {
public:
    using Probe::Probe;
    // A member, so that one wait object can be awaited again and again by the same routine.
    WaitForSeconds cooldown{0.1f};
};

// Ends without waiting, so a routine that awaits it goes on in the same frame. The text is taken
// by value because a coroutine keeps its parameters in its own frame.
Routine Note(std::string what) {
    Events().push_back(std::move(what));
    co_return;
}

class RoutineTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        host = &world().CreateGameObject("Host")->AddComponent<Host>("host");
        // Gets the host's first frame over with, and its events are thrown away. It also leaves
        // 1/60 s of game time towards the next fixed step, so the first frame of a test reaches
        // 2/60 s and runs a step of 0.02 s.
        app->Frame(1.0 / 60);
        TakeEvents();
    }
    // Runs frames until `frames` have passed; returns the frame numbers at which "resumed"
    // was noted, counted from now.
    std::vector<long> FramesOf(const std::string& marker, int frames) {
        std::vector<long> at;
        const long start = Time::frameCount();
        for (int i = 0; i < frames; ++i) {
            app->Frame(1.0 / 60);
            // Events other than the marker are dropped here, so a later call cannot find something
            // that happened during this one.
            for (const std::string& e : TakeEvents())
                if (e == marker) at.push_back(Time::frameCount() - start);
        }
        return at;
    }
    Host* host = nullptr;
};

TEST_F(RoutineTest, EachWaitResumesAtItsPointOfTheFrame) {
    // A frame of 0 means that the number is not fixed in advance and is checked by its condition
    // instead.
    struct Case {
        const char* name;
        std::function<Routine()> make;
        Strings frameEvents;  // the frame in which it resumes
        long frame;           // which frame from now
    };
    host->NoteFixedUpdate = true;
    const std::vector<Case> cases = {
        {"next frame",
         [] {
             // The lambda captures nothing: captures would live in the closure object, which is
             // gone before the coroutine resumes.
             return [](int) -> Routine {
                 co_await Wait::NextFrame();
                 Events().push_back("resumed");
             }(0);
         },
         {"host.Update", "resumed", "host.LateUpdate"},
         1},
        {"end of frame",
         [] {
             return [](int) -> Routine {
                 co_await Wait::EndOfFrame();
                 Events().push_back("resumed");
             }(0);
         },
         {"host.Update", "host.LateUpdate", "resumed"},
         1},
        {"fixed step",  // frames of 1/60 s: the first step comes in the second frame
         [] {
             return [](int) -> Routine {
                 co_await Wait::FixedStep();
                 Events().push_back("resumed");
             }(0);
         },
         {"host.FixedUpdate", "resumed", "host.Update", "host.LateUpdate"},
         1},
        {"seconds",
         [] {
             // Six frames of 1/60 s make 0.1 s, so the wait must end in the sixth; rounding must
             // not push it into the seventh.
             return [](int) -> Routine {
                 co_await Wait::Seconds(0.1f);
                 Events().push_back("resumed");
             }(0);
         },
         {"host.FixedUpdate", "host.Update", "resumed", "host.LateUpdate"},
         6},
        {"real seconds",
         [] {
             return [](int) -> Routine {
                 co_await Wait::SecondsRealtime(0.05f);
                 Events().push_back("resumed");
             }(0);
         },
         {"host.FixedUpdate", "host.Update", "resumed", "host.LateUpdate"},
         3},
        {"until",
         [] {
             return [](int) -> Routine {
                 // The frame count at the start depends on the cases before, so the wait may take
                 // from one to four frames.
                 co_await Wait::Until([] { return Time::frameCount() % 4 == 0; });
                 Events().push_back("resumed");
             }(0);
         },
         {"host.Update", "resumed", "host.LateUpdate"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->StartRoutine(c.make());
        const long start = Time::frameCount();
        long resumedAt = -1;
        // Ten frames are enough for the longest wait here, which takes six. A routine that never
        // resumes leaves resumedAt at -1, which fails the checks below.
        for (int i = 0; i < 10 && resumedAt < 0; ++i) {
            app->Frame(1.0 / 60);
            Strings events = TakeEvents();
            if (std::find(events.begin(), events.end(), "resumed") != events.end()) {
                resumedAt = Time::frameCount() - start;
                // Whether a frame contains a fixed step depends on the time left over from earlier
                // cases, so these events are taken out of both lists. For the fixed-step case this
                // leaves the check that it resumes ahead of host.Update.
                std::erase(events, "host.FixedUpdate");
                Strings expected = c.frameEvents;
                std::erase(expected, "host.FixedUpdate");
                EXPECT_EQ(events, expected);
            }
        }
        if (c.frame > 0) {
            EXPECT_EQ(resumedAt, c.frame);
        } else {
            EXPECT_GE(resumedAt, 1);
            EXPECT_EQ(Time::frameCount() % 4, 0);  // the first frame it held
        }
    }
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroRealWaitsDoNot) {
    host->StartRoutine([](int) -> Routine {
        co_await Wait::Seconds(0.05f);
        Events().push_back("scaled");
    }(0));
    host->StartRoutine([](int) -> Routine {
        co_await Wait::SecondsRealtime(0.05f);
        Events().push_back("real");
    }(0));
    Time::SetTimeScale(0);
    EXPECT_EQ(FramesOf("real", 10), (std::vector<long>{3}));
    Time::SetTimeScale(1);
    // Three full frames after the clock runs again: the ten frozen frames counted for nothing. Had
    // the scaled wait ended during them, its event would have been dropped and this list would be
    // empty.
    EXPECT_EQ(FramesOf("scaled", 10), (std::vector<long>{3}));
}

TEST_F(RoutineTest, ARealTimeWaitStartedWhileGameTimeIsBehindStillLastsItsRealTime) {
    // A second of frames at time scale 0: game time stays, real time runs on.
    Time::SetTimeScale(0);
    // Sixty frames of 1/60 s put real time about one second ahead of game time. The gap stays when
    // the scale returns to 1, which is why the wait is tried again then.
    FramesOf("none", 60);
    ASSERT_GT(Time::clock().unscaledTime - Time::clock().time, 0.9);
    host->StartRoutine([](int) -> Routine {
        co_await Wait::SecondsRealtime(0.05f);
        Events().push_back("real");
    }(0));
    // Measured on game time, the wait would be over at once.
    EXPECT_EQ(FramesOf("real", 10), (std::vector<long>{3}));
    Time::SetTimeScale(1);
    host->StartRoutine([](int) -> Routine {
        co_await Wait::SecondsRealtime(0.05f);
        Events().push_back("real again");
    }(0));
    EXPECT_EQ(FramesOf("real again", 10), (std::vector<long>{3}));
}

TEST_F(RoutineTest, AReusedWaitObjectMeasuresFromEachAwait) {
    host->StartRoutine([](Host& h) -> Routine {
        for (int i = 0; i < 3; ++i) {
            // Each await must start a new 0.1 s, which is six frames. If the end were fixed once,
            // the second and third ticks would follow in the next frames instead of at 12 and 18.
            co_await h.cooldown;
            Events().push_back("tick");
        }
    }(*host));
    EXPECT_EQ(FramesOf("tick", 20), (std::vector<long>{6, 12, 18}));
}

// Has no end of its own: it notes its label once a frame until something stops it.
Routine Ticker(std::string label) {
    while (true) {
        co_await Wait::NextFrame();
        Events().push_back(label);
    }
}

TEST_F(RoutineTest, StopRules) {
    RoutineHandle byHandle = host->StartRoutine(Ticker("handle"));
    Routine routine = Ticker("routine");
    // The Routine kept here and the one the host runs share their state, so it can be used to stop
    // the routine and to ask whether it has finished.
    host->StartRoutine(routine);
    host->StartRoutine("Named", Ticker("name"));
    host->StartRoutine("Other", Ticker("other"));
    app->Frame(1.0 / 60);
    // Routines that wait for the same point of the frame resume in the order they were started.
    EXPECT_EQ(TakeEvents(),
              (Strings{"host.Update", "handle", "routine", "name", "other", "host.LateUpdate"}));

    host->StopRoutine(byHandle);
    host->StopRoutine(routine);
    host->StopRoutine("Named");
    host->StopRoutine(RoutineHandle());  // an empty handle: nothing happens
    EXPECT_FALSE(byHandle.running());
    EXPECT_TRUE(routine.finished());
    app->Frame(1.0 / 60);
    EXPECT_EQ(TakeEvents(), (Strings{"host.Update", "other", "host.LateUpdate"}));

    host->StopAllRoutines();
    app->Frame(1.0 / 60);
    EXPECT_EQ(TakeEvents(), (Strings{"host.Update", "host.LateUpdate"}));
    EXPECT_EQ(world().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, DeactivationAndDestroyStopRoutinesDisablingDoesNot) {
    RoutineHandle h = host->StartRoutine(Ticker("tick"));
    host->SetEnabled(false);
    app->Frame(1.0 / 60);
    // A disabled host gets no Update, yet its routine goes on. The difference from deactivating
    // the object below is the point of this test.
    EXPECT_EQ(TakeEvents(), (Strings{"host.OnDisable", "tick"}));
    host->SetEnabled(true);

    host->gameObject().SetActive(false);
    EXPECT_FALSE(h.running());
    host->gameObject().SetActive(true);
    app->Frame(1.0 / 60);
    Strings events = TakeEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "tick"), 0) << "not resumed on activation";

    RoutineHandle second = host->StartRoutine(Ticker("tick"));
    // The routine's end is checked after a frame has passed, by which time the destruction must
    // have been carried out.
    world().Destroy(&host->gameObject());
    app->Frame(1.0 / 60);
    EXPECT_FALSE(second.running());
}

TEST_F(RoutineTest, StartingOnAnInactiveHostIsRefusedWithAWarning) {
    host->gameObject().SetActive(false);
    LogCapture log;
    RoutineHandle h = host->StartRoutine(Ticker("tick"));
    // The refusal shows in the handle, which is empty, as well as in the log.
    EXPECT_FALSE(h);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].Text,
              "Routine couldn't be started because the game object \"Host\" is inactive");
}

TEST_F(RoutineTest, ARoutineThatStopsItsHostEndsAtItsNextWait) {
    host->StartRoutine([](Host& h) -> Routine {
        Events().push_back("before");
        // The routine is on the call stack at this moment, so stopping it cannot take it away; it
        // runs on to its next co_await and is not resumed from there. OnDisable is called at once,
        // between the two notes.
        h.gameObject().SetActive(false);  // stops this very routine
        Events().push_back("still running until the wait");
        co_await Wait::NextFrame();
        Events().push_back("never");
    }(*host));
    app->Frame(1.0 / 60);
    app->Frame(1.0 / 60);
    // The first part ran inside StartRoutine, before any frame. No host.Update follows, since the
    // host is inactive.
    EXPECT_EQ(TakeEvents(), (Strings{"before", "host.OnDisable", "still running until the wait"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    host->StartRoutine([](int) -> Routine {
        Events().push_back("outer start");
        co_await [](int) -> Routine {
            Events().push_back("inner start");
            co_await Wait::NextFrame();
            co_await Note("inner end");
        }(0);
        Events().push_back("outer end");
    }(0));
    EXPECT_EQ(TakeEvents(), (Strings{"outer start", "inner start"}));
    app->Frame(1.0 / 60);
    // The inner routine resumes, runs Note to its end and returns to the outer one, all at one
    // point of the frame: finishing an awaited routine costs no extra frame.
    EXPECT_EQ(TakeEvents(), (Strings{"host.Update", "inner end", "outer end", "host.LateUpdate"}));
    EXPECT_EQ(world().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsTheRoutine) {
    LogCapture log;
    RoutineHandle h = host->StartRoutine("Faulty", [](int) -> Routine {
        co_await Wait::NextFrame();
        throw std::runtime_error("out of ammo");
    }(0));
    // The exception must not leave Frame; it becomes a log line that names the routine and its
    // host.
    app->Frame(1.0 / 60);
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(log.Contains("Routine \"Faulty\" of \"Host\" failed: out of ammo"));
}

TEST_F(RoutineTest, WorldRoutinesOutliveSceneLoads) {
    files["scenes/Empty.json"] = R"({"objects": []})";
    // Started on the world and not on a component, so no object's end stops it. The load below
    // destroys the host's scene, as the events show, and the ticker goes on.
    RoutineHandle h = world().routines().Start(Ticker("world"));
    ASSERT_TRUE(world().scenes().LoadSceneNow("Empty"));
    app->Frame(1.0 / 60);
    EXPECT_TRUE(h.running());
    EXPECT_EQ(TakeEvents(), (Strings{"host.OnDisable", "host.OnDestroy", "world"}));
}

TEST_F(RoutineTest, FixedStepsPerFrameFollowTheAccumulatedGameTime) {
    struct Case {
        const char* name;
        double frameSeconds;
        float timeScale;
        std::vector<int> steps;
    };
    // A step is 0.02 s of game time and the remainder carries over. At 20 fps, 0.05 s gives 2
    // steps and leaves 0.01, then 0.06 gives 3 and leaves nothing. At double speed a frame adds
    // 0.0333: 1 step leaves 0.0133, then 0.0467 gives 2 and leaves 0.0067, then 0.04 gives 2.
    const Case cases[] = {
        {"60 fps", 1.0 / 60, 1, {0, 1, 1, 1, 1, 1, 0, 1}},
        {"50 fps", 1.0 / 50, 1, {1, 1, 1, 1}},
        {"20 fps", 0.05, 1, {2, 3, 2, 3}},
        {"a long frame is capped", 1.0, 1, {16, 16}},
        {"paused", 1.0 / 60, 0, {0, 0, 0}},
        {"double speed", 1.0 / 60, 2, {1, 2, 2, 1, 2, 2}},
    };
    host->NoteFixedUpdate = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The remainder of the row before would shift the pattern, so each row starts from none.
        world().clock().accumulator = 0;
        Time::SetTimeScale(c.timeScale);
        std::vector<int> steps;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            app->Frame(c.frameSeconds);
            const Strings events = TakeEvents();
            steps.push_back(
                static_cast<int>(std::count(events.begin(), events.end(), "host.FixedUpdate")));
        }
        EXPECT_EQ(steps, c.steps);
    }
}

TEST_F(RoutineTest, ClockValuesThroughAFrame) {
    float fixedDelta = -1;
    float frameDelta = -1;
    host->onUpdate = [&](Probe&) { frameDelta = Time::deltaTime(); };
    Host& other = world().CreateGameObject("Other")->AddComponent<Host>("other");
    other.NoteFixedUpdate = true;
    // Reads the clock from inside a fixed step and writes it through a pointer to a local of the
    // test, so no frame may run once the test body has returned.
    struct FixedProbe : Component {
        float* out;
        explicit FixedProbe(float* o) : out(o) {}
        void FixedUpdate() override { *out = Time::deltaTime(); }
    };
    world().CreateGameObject("Fixed")->AddComponent<FixedProbe>(&fixedDelta);
    const long frames = Time::frameCount();
    const float realStart = Time::realtimeSinceStartup();
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 10; ++i) app->Frame(0.04);
    // 0.04 s at scale 0.5 is 0.02 s of game time, while the unscaled values below keep the full
    // 0.04 s and add up to 0.4 s over ten frames.
    EXPECT_FLOAT_EQ(frameDelta, 0.02f);
    EXPECT_FLOAT_EQ(fixedDelta, 0.02f) << "inside a step the step is the frame time";
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.04f);
    EXPECT_EQ(Time::frameCount(), frames + 10);
    EXPECT_NEAR(Time::realtimeSinceStartup() - realStart, 0.4, 1e-5);

    LogCapture log;
    Time::SetTimeScale(-1);
    Time::SetFixedDeltaTime(0);
    // A refused value leaves the old one in place, and each of the two refusals logs one warning.
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace engine::testing
