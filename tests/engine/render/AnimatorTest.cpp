#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Animation.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using test::RenderTest;

// Receives the frame events a plane's animation setup adds, noting the clip time of each.
class FrameSwitcher : public Component {
public:
    struct Call {
        int index;
        long frame;
    };
    std::vector<Call> calls;
    void SetSpriteByAnimationEventIdx(int i) { calls.push_back({i, Time::frameCount()}); }
};

class AnimatorTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Registry::Register<FrameSwitcher>("FrameSwitcher", [](Fields<FrameSwitcher>& f) {
            f.Message("SetSpriteByAnimationEventIdx", &FrameSwitcher::SetSpriteByAnimationEventIdx);
        });
    }

    // An animator with a looping 0.5 s "Fly" state and a one-shot "Flip" state that turns
    // the object upside down, switched by the bool "Straight" and the trigger "Spin".
    Animator& MakeAnimator(GameObject* go) {
        auto& a = go->AddComponent<Animator>();
        return a;
    }
    static std::vector<AnimatorState> States() {
        AnimatorState fly;
        fly.name = "Fly";
        fly.clip.length = 0.5f;
        fly.clip.loop = true;
        AnimatorState flip;
        flip.name = "Flip";
        flip.clip.length = 0.25f;
        flip.clip.loop = false;
        flip.clip.curves = {{"", "localScale.y", {{0, 1}, {0.25f, -1}}}};
        AnimatorState spin;
        spin.name = "Spin";
        spin.clip.length = 0.2f;
        spin.clip.loop = false;
        return {fly, flip, spin};
    }
    GameObject* Plane() {
        GameObject* go = Spawn("Plane", {0, 0, 0});
        auto& a = go->AddComponent<Animator>();
        a.parameters = {{"Straight", AnimatorParameterType::Bool, 1},
                        {"Spin", AnimatorParameterType::Trigger, 0}};
        a.states = States();
        a.transitions = {{"Fly", "Flip", {{"Straight", AnimatorConditionMode::IfNot, 0}}, false, 1},
                         {"Any", "Spin", {{"Spin", AnimatorConditionMode::If, 0}}, false, 1},
                         {"Spin", "Fly", {}, true, 1}};
        a.defaultState = "Fly";
        // The components of the object enable in order; restart so parameters apply.
        a.SetEnabled(false);
        a.SetEnabled(true);
        return go;
    }
};

TEST_F(AnimatorTest, FrameEventsFireAtTheirClipTimes) {
    GameObject* go = Plane();
    auto& animator = *go->GetComponent<Animator>();
    auto& switcher = go->AddComponent<FrameSwitcher>();
    const long start = Time::frameCount();  // the state began before this frame
    ASSERT_TRUE(animator.isInitialized());
    // The plane's setup: five events, 0.1 s apart, on the clip now playing.
    AnimationClip* clip = animator.currentClip();
    ASSERT_NE(clip, nullptr);
    for (int i = 0; i < 5; ++i) {
        clip->AddEvent({i * 0.1f, "SetSpriteByAnimationEventIdx", i});
    }
    // 0.55 s of 1/60 s frames: the five events, then the loop starts over with event 0.
    for (int f = 0; f < 33; ++f) Frame();
    ASSERT_EQ(switcher.calls.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(switcher.calls[i].index, i % 5);
        // Each arrives in the frame whose clip time runs over its time: the frame ending
        // within one frame after it.
        const float due = (i % 5) * 0.1f + (i / 5) * 0.5f;
        const float frameEnd = (switcher.calls[i].frame - start) / 60.0f;
        EXPECT_GT(frameEnd, due - 1e-4f) << i;
        EXPECT_LE(frameEnd, due + 1.0f / 60 + 1e-4f) << i;
    }
}

TEST_F(AnimatorTest, EventsBelongToOneAnimatorOnly) {
    GameObject* a = Plane();
    GameObject* b = Plane();
    a->GetComponent<Animator>()->currentClip()->AddEvent({0.1f, "SetSpriteByAnimationEventIdx", 7});
    EXPECT_EQ(a->GetComponent<Animator>()->currentClip()->events.size(), 1u);
    EXPECT_TRUE(b->GetComponent<Animator>()->currentClip()->events.empty());
    // A copy made from an object does not pick up the events added to that object's clip.
    GameObject* c = app->world().Instantiate(*b);
    c->GetComponent<Animator>()->currentClip()->AddEvent({0.2f, "X", 1});
    EXPECT_TRUE(b->GetComponent<Animator>()->currentClip()->events.empty());
}

TEST_F(AnimatorTest, BoolAndTriggerDriveTransitions) {
    GameObject* go = Plane();
    auto& a = *go->GetComponent<Animator>();
    Frame();
    EXPECT_EQ(a.currentStateName(), "Fly");
    a.SetBool("Straight", false);
    Frame();
    EXPECT_EQ(a.currentStateName(), "Flip");
    for (int i = 0; i < 20; ++i) Frame();  // the flip clip runs to its end and holds
    EXPECT_NEAR(go->transform().localScale().y, -1, 1e-4);
    a.SetTrigger("Spin");
    Frame();
    EXPECT_EQ(a.currentStateName(), "Spin");
    EXPECT_FALSE(a.GetBool("Spin"));  // the trigger was used up
    a.SetBool("Straight", true);
    for (int i = 0; i < 13; ++i) Frame();  // 0.2 s of spin, then back by exit time
    EXPECT_EQ(a.currentStateName(), "Fly");
    a.SetBool("Straight", false);  // and on to the flip again
    Frame();
    EXPECT_EQ(a.currentStateName(), "Flip");
}

TEST_F(AnimatorTest, PlayByNameAndSamplingAtATime) {
    GameObject* go = Plane();
    auto& a = *go->GetComponent<Animator>();
    a.Play("Flip", 0, 0.5f);
    EXPECT_EQ(a.currentStateName(), "Flip");
    EXPECT_NEAR(go->transform().localScale().y, 0, 1e-4);  // half way through the flip
    LogCapture log;
    a.Play("NoSuchState");
    EXPECT_EQ(a.currentStateName(), "Flip");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    // The rest pose of a walker: the first clip sampled at 0.
    a.animationClips()[1]->SampleAnimation(*go, 0);
    EXPECT_NEAR(go->transform().localScale().y, 1, 1e-4);
}

TEST_F(AnimatorTest, SpriteFramesFollowTheClip) {
    GameObject* go = Spawn("Walker", {0, 0, 0});
    auto& r = go->AddComponent<SpriteRenderer>();
    const SpritePtr a = test::SolidSprite({255, 0, 0, 255});
    const SpritePtr b = test::SolidSprite({0, 255, 0, 255});
    AnimationClip walk;
    walk.length = 0.4f;
    walk.frames = {{0, a}, {0.2f, b}};
    walk.SampleAnimation(*go, 0.1f);
    EXPECT_EQ(r.sprite, a);
    walk.SampleAnimation(*go, 0.3f);
    EXPECT_EQ(r.sprite, b);
    walk.SampleAnimation(*go, 0.5f);  // looping: 0.1 again
    EXPECT_EQ(r.sprite, a);
    walk.loop = false;
    walk.SampleAnimation(*go, 5);  // held at the end
    EXPECT_EQ(r.sprite, b);
}

TEST_F(AnimatorTest, UnhandledEventLogsOnce) {
    GameObject* go = Plane();
    go->GetComponent<Animator>()->currentClip()->AddEvent({0, "NobodyListens", 0});
    LogCapture log;
    for (int i = 0; i < 70; ++i) Frame();  // more than two loops
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("NobodyListens"));
}

TEST_F(AnimatorTest, LegacyAnimationCanBeSampledByHandWhilePaused) {
    GameObject* go = Spawn("Button", {0, 0, 0});
    auto& anim = go->AddComponent<Animation>();
    AnimationClip wave;
    wave.name = "BtnWaveAnimation";
    wave.length = 1;
    wave.curves = {{"", "localEulerAngles.z", {{0, 0}, {1, 90}}}};
    anim.clips = {wave};
    anim.playAutomatically = false;
    Time::SetTimeScale(0);
    Frame();
    AnimationState* state = anim["BtnWaveAnimation"];
    ASSERT_NE(state, nullptr);
    EXPECT_FLOAT_EQ(state->length(), 1);
    state->time = 0.5f;
    state->enabled = true;
    anim.Sample();
    EXPECT_NEAR(go->transform().localEulerAngles().z, 45, 1e-3);
    Frame();  // paused: game time does not move the state
    EXPECT_FLOAT_EQ(state->time, 0.5f);
    Time::SetTimeScale(1);
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_NEAR(state->time, 0.75f, 1e-3);
    EXPECT_NEAR(go->transform().localEulerAngles().z, 67.5f, 0.1f);
    EXPECT_EQ(anim["Missing"], nullptr);
}

}  // namespace
}  // namespace engine
