/*
 * Plays groups of elements through their deaths, whether by a rolled lifetime, by a direct kill or
 * by a limiter that caps how many wrecks of a class remain. AddElement listens to the kill signal
 * of each element and notes its name, so tests can check who died and in what order. Group builds
 * the children first and leaves the root inactive; the test sets the component's fields, activates
 * the root and lets time pass frame by frame. The limiter tests feed wrecks through the shared
 * RegisterGarbageSignal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/GameTestFixture.h"
#include "game/elements/ElementsLifeTimer.h"
#include "game/elements/GarbageNotificator.h"
#include "game/elements/MockupLimiter.h"
#include "game/elements/PlayableElement.h"
#include "game/foundation/SignalProvider.h"

namespace {

using namespace Skivra;

// Element groups as a level designer builds them, with every death counted.
class ElementLifetimeTest : public Skivra::testing::GameTest {
protected:
    PlayableElement& AddElement(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* go = engine::CreateGameObject(name, &parent->transform());
        auto& element = go->AddComponent<PlayableElement>();
        element.MaxHealth = 10;
        element.Initialize();
        deaths.push_back(element.OnKillSignal.Connect(
            [this](PlayableElement& e) { killed.push_back(e.name()); }));
        return element;
    }
    // A group root holding `count` elements named e0, e1, ... with the component T on it,
    // inactive until the caller has set T up.
    template <class T>
    T& Group(int count, std::vector<PlayableElement*>* out = nullptr) {
        engine::GameObject* root = engine::CreateGameObject("Group");
        root->SetActive(false);
        for (int i = 0; i < count; ++i) {
            PlayableElement& e = AddElement(root, "e" + std::to_string(i));
            if (out) out->push_back(&e);
        }
        // Added after the children and on an inactive root, so the component wakes with its
        // elements in place and its fields set.
        return root->AddComponent<T>();
    }
    // Minutes of 1/3-second frames (a frame counts at most 1/3 s of game time).
    void Minutes(double minutes) {
        // 180 frames make a minute. Adding 0.5 before the cut rounds to the nearest frame, so 0.6
        // minutes gives 108 even if the product comes out a hair lower.
        for (int i = 0; i < static_cast<int>(minutes * 180 + 0.5); ++i) app->Frame(1.0 / 3);
    }

    // Names in order of death; an element killed twice would appear twice.
    std::vector<std::string> killed;
    std::vector<engine::Connection> deaths;
};

TEST_F(ElementLifetimeTest, LifeTimeZeroLetsTargetsLiveForEver) {
    auto& timer = Group<ElementsLifeTimer>(2);
    timer.gameObject().SetActive(true);
    // LifeTime is left as it was created, and 5400 frames kill nobody.
    Minutes(30);
    EXPECT_TRUE(killed.empty());
}

TEST_F(ElementLifetimeTest, EachTargetDiesAfterItsOwnRolledLifetime) {
    std::vector<PlayableElement*> elements;
    auto& timer = Group<ElementsLifeTimer>(3, &elements);
    timer.LifeTime = 2;
    timer.LifeTimeRandomOffset = 1;
    // The same rolls as the component will make, in target order.
    engine::Random::InitState(11);
    std::vector<double> lifetimes;
    // LifeTime is in minutes and the offset spreads it evenly to both sides: a roll of 0 gives 1.5
    // minutes or 90 s, a roll of 1 gives 150 s.
    for (int i = 0; i < 3; ++i) lifetimes.push_back((2 + (engine::Random::value() - 0.5)) * 60);
    // Seeding again makes the component draw the same three values. Another use of the generator
    // between here and its rolls would shift them and break the match.
    engine::Random::InitState(11);
    timer.gameObject().SetActive(true);

    for (double life : lifetimes) {
        EXPECT_GE(life, 90);
        EXPECT_LE(life, 150);
    }
    double clock = 0;
    // 151 s covers the longest life, 150 s, plus the 0.7 s of grace below.
    while (clock < 151) {
        app->Frame(1.0 / 3);
        clock += 1.0 / 3;
        for (int i = 0; i < 3; ++i) {
            const bool dead = !elements[static_cast<std::size_t>(i)]->IsAlive();
            const double life = lifetimes[static_cast<std::size_t>(i)];
            // A kill can only fall on a frame, so about two frames after the due time go
            // unchecked; the 0.01 absorbs rounding in the summed thirds.
            if (clock < life - 0.01) {
                ASSERT_FALSE(dead) << "e" << i << " at " << clock;
            } else if (clock > life + 0.7) {
                ASSERT_TRUE(dead) << "e" << i << " at " << clock;
            }
        }
    }
    EXPECT_EQ(killed.size(), 3u);
}

TEST_F(ElementLifetimeTest, ATargetThatDiedEarlierIsNotKilledAgainWhenItIsReused) {
    std::vector<PlayableElement*> elements;
    auto& timer = Group<ElementsLifeTimer>(1, &elements);
    timer.LifeTime = 1;
    timer.gameObject().SetActive(true);
    Minutes(0.5);
    elements[0]->Kill();  // shot down: back to the pool
    ASSERT_EQ(killed.size(), 1u);
    elements[0]->gameObject().SetActive(true);  // the pool hands it out again
    ASSERT_TRUE(elements[0]->IsAlive());
    // The first life was due to end at 60 s and the kill came at 30 s; this minute runs to 90 s,
    // so a leftover timer would have fired.
    Minutes(1);
    EXPECT_EQ(killed.size(), 1u) << "the old lifetime must not end the new life";
}

TEST_F(ElementLifetimeTest, EnablingAgainStartsOverInsteadOfAddingTimers) {
    std::vector<PlayableElement*> elements;
    auto& timer = Group<ElementsLifeTimer>(1, &elements);
    timer.LifeTime = 1;
    timer.gameObject().SetActive(true);
    Minutes(0.75);
    timer.SetEnabled(false);
    timer.SetEnabled(true);  // a full minute from here
    // 75 s after the first enabling, past its 60 s, but only 30 s after the second. The next 36 s
    // bring that to 66 s.
    Minutes(0.5);
    EXPECT_TRUE(killed.empty()) << "the first enabling's timer was dropped";
    Minutes(0.6);
    EXPECT_EQ(killed.size(), 1u);
}

TEST_F(ElementLifetimeTest, DesignerListDropsMissingEntriesAndEmptyListCollectsChildren) {
    std::vector<PlayableElement*> elements;
    auto& processor = Group<ElementsProcessor>(3, &elements);
    // The result keeps the designer's order, e2 before e0, and e1 is not added: children are
    // collected only when the list is empty.
    processor.Targets = {elements[2], nullptr, elements[0]};
    processor.gameObject().SetActive(true);
    Frames(1);
    ASSERT_EQ(processor.Targets.size(), 2u);
    EXPECT_EQ(processor.Targets[0].get(), elements[2]);
    EXPECT_EQ(processor.Targets[1].get(), elements[0]);

    std::vector<PlayableElement*> others;
    auto& collector = Group<ElementsProcessor>(3, &others);
    others[1]->gameObject().SetActive(false);
    collector.gameObject().SetActive(true);
    Frames(1);
    ASSERT_EQ(collector.Targets.size(), 2u) << "inactive children are left out";
    EXPECT_EQ(collector.Targets[0].get(), others[0]);
    EXPECT_EQ(collector.Targets[1].get(), others[2]);
}

class MockupLimiterTest : public ElementLifetimeTest {
protected:
    void SetUp() override {
        ElementLifetimeTest::SetUp();
        engine::GameObject* go = engine::CreateGameObject("Limiter");
        limiter = &go->AddComponent<MockupLimiter>();
        // Buildings are the one class with a limit here; the test for a class without one depends
        // on that.
        limiter->_limits = {{GarbageType::Buildings, 3}};
        Frames(1);
    }
    // Registers one wreck at a time, as wrecks appear.
    std::vector<PlayableElement*> Register(int count, GarbageType type) {
        engine::GameObject* root = engine::CreateGameObject("Wrecks");
        std::vector<PlayableElement*> wrecks;
        for (int i = 0; i < count; ++i) {
            wrecks.push_back(&AddElement(root, "w" + std::to_string(i)));
            // One signal per wreck, sent right after it is made, so the order of registration is
            // the order of age and w0 is the oldest.
            SignalProvider::RegisterGarbageSignal.Dispatch(type, {wrecks.back()});
        }
        return wrecks;
    }

    MockupLimiter* limiter = nullptr;
};

TEST_F(MockupLimiterTest, FiveBuildingWrecksUnderALimitOfThreeKillTheTwoOldest) {
    Register(5, GarbageType::Buildings);
    // The fourth wreck pushes out w0 and the fifth w1.
    EXPECT_EQ(killed, (std::vector<std::string>{"w0", "w1"}));
    EXPECT_EQ(limiter->QueuedCount(GarbageType::Buildings), 3u);
}

TEST_F(MockupLimiterTest, InactiveOrDestroyedOldWrecksAreDroppedWithoutAKill) {
    engine::GameObject* root = engine::CreateGameObject("Wrecks");
    std::vector<PlayableElement*> wrecks;
    for (int i = 0; i < 3; ++i) wrecks.push_back(&AddElement(root, "w" + std::to_string(i)));
    // All three go in one signal and fill the limit exactly.
    SignalProvider::RegisterGarbageSignal.Dispatch(GarbageType::Buildings, wrecks);
    wrecks[0]->gameObject().SetActive(false);
    engine::Destroy(&wrecks[1]->gameObject());
    Frames(1);
    Register(2, GarbageType::Buildings);
    // Five were registered, but the inactive and the destroyed one no longer count, so the
    // remaining three fit and nobody has to die.
    EXPECT_TRUE(killed.empty());
    EXPECT_EQ(limiter->QueuedCount(GarbageType::Buildings), 3u);
}

TEST_F(MockupLimiterTest, AClassWithoutALimitKeepsNone) {
    Register(2, GarbageType::TanksAndPlanes);
    // No entry works as a limit of zero, not as unlimited: a registered wreck is killed at once.
    EXPECT_EQ(killed, (std::vector<std::string>{"w0", "w1"}));
}

TEST_F(MockupLimiterTest, GarbageNotificatorRegistersItsTargetsOnceAndSwitchesOff) {
    std::vector<PlayableElement*> elements;
    auto& notificator = Group<GarbageNotificator>(5, &elements);
    notificator._type = GarbageType::Buildings;
    notificator.gameObject().SetActive(true);
    // The second frame would show a repeated registration; switching itself off is what prevents
    // one.
    Frames(2);
    EXPECT_FALSE(notificator.enabled());
    EXPECT_EQ(killed, (std::vector<std::string>{"e0", "e1"}));
}

TEST_F(MockupLimiterTest, ADeactivatedLimiterForgetsAndStopsListening) {
    Register(2, GarbageType::Buildings);
    limiter->Deactivate();
    EXPECT_EQ(limiter->QueuedCount(GarbageType::Buildings), 0u);
    // Were the limiter still listening, five wrecks would exceed the limit by two and cause kills.
    Register(5, GarbageType::Buildings);
    EXPECT_TRUE(killed.empty());
}

}  // namespace
