/*
 * Steps tweens through frames of 0.1 s and checks where they put their objects. A test fills in
 * the ends, duration, delay and style, starts the tween with PlayForward, PlayReverse or Begin,
 * runs frames and reads the value back from the object. Motion is linear here, so a frame adds 0.1
 * divided by the duration to the factor. The time scale is shared state, but it holds back only
 * tweens that don't ignore it.
 */
#include <gtest/gtest.h>

#include "engine/render/TextMesh.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenTransform.h"
#include "engine/ui/UIPanel.h"
#include "tests/engine/ui/UITestFixture.h"

namespace engine::testing {
namespace {

class UITweenerTest : public UITest {
protected:
    // A position tween on a new object, from x 0 to x 100, stopped.
    TweenPosition& Mover(float duration) {
        GameObject* go = Child("Mover");
        auto& t = go->AddComponent<TweenPosition>();
        // Disabled before its fields are filled in, so it stays put until a test plays it, which
        // enables it again.
        t.SetEnabled(false);
        t.from = {0, 0, 0};
        t.to = {100, 0, 0};
        t.duration = duration;
        return t;
    }
    float X(const UITweener& t) const { return t.transform().localPosition().x; }
    void Frame() { app->Frame(0.1); }
};

TEST_F(UITweenerTest, ForwardThenReverseFinishInTheRightFramesOnRealTimeWhilePaused) {
    Time::SetTimeScale(0);  // a dialog shown over a paused game
    TweenPosition& t = Mover(0.5f);
    std::vector<long> finishedAt;
    // The tween is already disabled when its callbacks run, and current() names it meanwhile.
    t.onFinished.Add([&] {
        finishedAt.push_back(Time::frameCount());
        EXPECT_EQ(UITweener::current(), &t);
        EXPECT_FALSE(t.enabled());
    });
    const long start = Time::frameCount();
    t.PlayForward();
    EXPECT_FLOAT_EQ(X(t), 0);  // shown at its start at once
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        Frame();
        xs.push_back(X(t));
    }
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], 20.0f * (i + 1), 1e-3f);
    // Five steps of 0.1 s fill 0.5 s, and the finish must come in the frame that shows 100, not
    // one later through rounding.
    ASSERT_EQ(finishedAt, std::vector<long>{start + 5});
    Frame();
    EXPECT_EQ(finishedAt.size(), 1u);  // stopped: no second call

    // Starts from x 100, where the tween stopped. The idle frame above was start + 6, so these
    // five are start + 7 to start + 11, showing 80, 60, 40, 20 and 0.
    t.PlayReverse();
    xs.clear();
    for (int i = 0; i < 5; ++i) {
        Frame();
        xs.push_back(X(t));
    }
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], 80 - 20.0f * i, 1e-3f);
    EXPECT_EQ(finishedAt, (std::vector<long>{start + 5, start + 11}));
}

TEST_F(UITweenerTest, GameTimeTweensWaitForTheGame) {
    TweenPosition& t = Mover(1);
    t.ignoreTimeScale = false;
    t.PlayForward();
    // A scale of 0 gives the tween no time, and the paused frame isn't made up for: the next one
    // moves it by a tenth of 100.
    Time::SetTimeScale(0);
    Frame();
    EXPECT_FLOAT_EQ(X(t), 0);
    Time::SetTimeScale(1);
    Frame();
    EXPECT_NEAR(X(t), 10, 1e-3f);
}

TEST_F(UITweenerTest, TheDelayCountsFromEachPlayAndTheRestOfTheFrameMovesIt) {
    TweenPosition& t = Mover(1);
    t.delay = 0.25f;
    t.PlayForward();
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(X(t), 0);
    Frame();  // 0.3 s in: 0.05 s past the delay
    EXPECT_NEAR(X(t), 5, 1e-3f);
    // The reset also starts the delay over; without that the tween would move in the very next
    // frame.
    t.ResetToBeginning();
    EXPECT_FLOAT_EQ(X(t), 0);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(X(t), 0);
}

TEST_F(UITweenerTest, ATweenPlayedDuringAFrameFirstMovesInTheNext) {
    TweenPosition& t = Mover(1);
    // Played from a component that runs after the tween in the frame, and from one before.
    GameObject* host = Child("Host");
    struct Starter : Component {
        TweenPosition* tween = nullptr;
        bool go = false;
        void Update() override {
            if (go) tween->PlayForward();
            go = false;
        }
    };
    auto& starter = host->AddComponent<Starter>();
    starter.tween = &t;
    starter.go = true;
    Frame();
    // The 0.1 s of the frame it was played in doesn't count; otherwise x would be 10 here and 20
    // after the next.
    EXPECT_FLOAT_EQ(X(t), 0);
    Frame();
    EXPECT_NEAR(X(t), 10, 1e-3f);
}

TEST_F(UITweenerTest, LoopAndPingPongKeepGoing) {
    TweenPosition& loop = Mover(0.4f);
    loop.style = UITweenStyle::Loop;
    TweenPosition& ping = Mover(0.4f);
    ping.style = UITweenStyle::PingPong;
    int finished = 0;
    loop.onFinished.Add([&] { ++finished; });
    ping.onFinished.Add([&] { ++finished; });
    loop.PlayForward();
    ping.PlayForward();
    std::vector<float> a, b;
    for (int i = 0; i < 6; ++i) {
        Frame();
        a.push_back(X(loop));
        b.push_back(X(ping));
    }
    // Each frame is 0.1 / 0.4 = 0.25 of the way. In the fourth the loop wraps to 0, so 100 isn't
    // seen, while the ping-pong shows 100 and turns back.
    const float loopX[] = {25, 50, 75, 0, 25, 50};
    const float pingX[] = {25, 50, 75, 100, 75, 50};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(a[static_cast<std::size_t>(i)], loopX[i], 1e-2f) << i;
        EXPECT_NEAR(b[static_cast<std::size_t>(i)], pingX[i], 1e-2f) << i;
    }
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(loop.enabled());
    EXPECT_LT(ping.direction(), 0);
}

TEST_F(UITweenerTest, ResetPlayForwardAndStopIsHowADialogPutsItsTweensAway) {
    TweenPosition& t = Mover(0.5f);
    // Leaves it running backwards at factor 0.6, so the calls below have a direction, a position
    // and an enabled state to undo. PlayForward enables the tween, so SetEnabled(false) has to
    // come last.
    t.PlayReverse();
    t.SetTweenFactor(0.6f);
    // Set to play forward, back to the start, stopped.
    t.PlayForward();
    t.ResetToBeginning();
    t.SetEnabled(false);
    EXPECT_FLOAT_EQ(X(t), 0);
    EXPECT_FLOAT_EQ(t.tweenFactor(), 0);
    Frame();
    EXPECT_FLOAT_EQ(X(t), 0);
}

TEST_F(UITweenerTest, BeginStartsAOneOffTweenAndZeroDurationJumpsToTheEnd) {
    GameObject* go = Child("Label", 10, 0);
    auto& t = UITweener::Begin<TweenScale>(*go, 0.5f);
    // The ends can still be set after Begin, before the next frame. That frame covers 0.1 / 0.5 =
    // 0.2 of the way: 1 + 0.2 * 2 = 1.4.
    t.from = {1, 1, 1};
    t.to = {3, 3, 3};
    EXPECT_TRUE(t.enabled());
    Frame();
    EXPECT_NEAR(go->transform().localScale().x, 1.4f, 1e-4f);

    // One coordinate only: From is where it stands, To the value given.
    go->transform().SetLocalPosition({10, 20, 0});
    // Half of 0.2 s takes y from 20 to 35, and x keeps its 10 because only the chosen coordinate
    // is written.
    auto& c = TweenPositionComponent::Begin(*go, 0.2f, 50, TweenPositionComponent::Component::Y);
    EXPECT_FLOAT_EQ(c.From, 20);
    EXPECT_FLOAT_EQ(c.To, 50);
    Frame();
    EXPECT_NEAR(go->transform().localPosition().y, 35, 1e-3f);
    EXPECT_FLOAT_EQ(go->transform().localPosition().x, 10);
    // With no duration, Begin itself puts x at -5 and leaves the tween disabled.
    auto& now = TweenPositionComponent::Begin(*go, 0, -5, TweenPositionComponent::Component::X);
    EXPECT_FLOAT_EQ(go->transform().localPosition().x, -5);
    EXPECT_FALSE(now.enabled());
}

TEST_F(UITweenerTest, StartAndEndCanBeTakenFromTheCurrentValue) {
    TweenPosition& t = Mover(1);
    t.transform().SetLocalPosition({7, 8, 0});
    t.SetStartToCurrentValue();
    t.transform().SetLocalPosition({17, 28, 0});
    t.SetEndToCurrentValue();
    EXPECT_EQ(t.from, Vector3(7, 8, 0));
    EXPECT_EQ(t.to, Vector3(17, 28, 0));

    auto& c = t.gameObject().AddComponent<TweenPositionComponent>();
    c.TargetComponent = TweenPositionComponent::Component::Y;
    c.From = 1;
    c.To = 2;
    // The opposite of SetEndToCurrentValue: this moves the object to To, here y to 2, instead of
    // storing where it stands.
    c.SetCurrentValueToEnd();
    EXPECT_FLOAT_EQ(t.transform().localPosition().y, 2);
    c.SetCurrentValueToStart();
    EXPECT_FLOAT_EQ(t.transform().localPosition().y, 1);
}

TEST_F(UITweenerTest, AlphaFadesWhatTheObjectShows) {
    GameObject* w = Child("Widget");
    w->AddComponent<UIWidget>();
    GameObject* p = Child("Panel");
    p->AddComponent<UIPanel>();
    GameObject* g = Child("Group");
    g->AddComponent<UICanvasGroup>();
    GameObject* text = Child("Text");
    text->AddComponent<TextMesh>();
    // One tween type serves four kinds of target, down to the alpha of a text's colour. After 0.1
    // of 0.4 s each is at 1 - 0.25 = 0.75.
    for (GameObject* go : {w, p, g, text}) {
        auto& a = go->AddComponent<TweenAlpha>();
        a.from = 1;
        a.to = 0;
        a.duration = 0.4f;
        a.PlayForward();
    }
    Frame();
    EXPECT_NEAR(w->GetComponent<UIWidget>()->alpha(), 0.75f, 1e-4f);
    EXPECT_NEAR(p->GetComponent<UIPanel>()->alpha, 0.75f, 1e-4f);
    EXPECT_NEAR(g->GetComponent<UICanvasGroup>()->alpha, 0.75f, 1e-4f);
    EXPECT_NEAR(text->GetComponent<TextMesh>()->color.a, 0.75f, 1e-4f);
}

TEST_F(UITweenerTest, AnAnchoredPositionBlendsBetweenTwoMarkers) {
    GameObject* from = Child("From", -100, 50);
    GameObject* to = Child("To", 300, -50);
    GameObject* go = Child("Panel");
    auto& t = go->AddComponent<TweenAnchoredPosition>();
    t.SetEnabled(false);
    t.FromAnchor = &from->transform();
    t.ToAnchor = &to->transform();
    t.from = {10, 0, 0};
    t.to = {0, 10, 0};
    // Sample places the object at once, though the tween is disabled and no frame runs. from and
    // to act as offsets added to the markers' positions.
    t.Sample(0.25f, false);
    // (1 - f)(From + from) + f(To + to) = 0.75 (-90, 50) + 0.25 (300, -40)
    EXPECT_NEAR(go->transform().localPosition().x, 7.5f, 1e-4f);
    EXPECT_NEAR(go->transform().localPosition().y, 27.5f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
