/*
 * Checks what happens to an element when it is hit, healed, killed, pooled or dropped on the
 * ground. The fixture connects to the global kill and camera signals, and Spawn adds the element's
 * own health and kill signals; they all write strings into one list, so a test can compare both
 * what was sent and in which order. Explosions, sounds and wrecks are looked up as active objects
 * in the world. The wreck template uses a recording type, which exposes the direction that a death
 * passed on.
 */
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameTestKit.h"
#include "game/elements/Mockup.h"
#include "game/elements/SceneElement.h"
#include "game/foundation/SignalProvider.h"

namespace Skivra::testing {
namespace {

// A wreck that remembers which way it was sent.
class RecordingMockup : public Mockup {
public:
    using Mockup::Initialize;
    // The base still does its work, so the wreck behaves as usual. The using declaration above
    // keeps other Initialize overloads of Mockup visible, which this override would otherwise
    // hide. Directions is not cleared when the pool hands the wreck out again, so the last entry
    // belongs to the latest death.
    void Initialize(engine::Vector3 from, float direction) override {
        Mockup::Initialize(from, direction);
        Directions.push_back(direction);
    }
    std::vector<float> Directions;
};

class PlayableElementTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // The type has to be registered before a template naming it is built. Inheriting Mockup's
        // fields lets JSON set them on this type as well.
        engine::Registry::Register<RecordingMockup>(
            "RecordingMockup", [](engine::Fields<RecordingMockup>& f) { f.Inherit<Mockup>(); });
        AddTemplate("Test/Boom", R"({"name": "Boom"})");
        AddTemplate("Test/Bang", R"({"name": "Bang", "components": [
            {"type": "AudioSource"}, {"type": "SoundController"}]})");
        AddTemplate("Test/Wreck", R"({"name": "Wreck", "components": [
            {"type": "RecordingMockup"}]})");
        AddTemplate("Test/Tank", R"({"name": "Tank", "components": [
            {"type": "SceneElement", "MaxHealth": 20, "Type": "Tank", "ExpOnKill": 3,
             "MoneyOnKill": 5, "Explosion": "Test/Boom", "DeathSound": "Test/Bang",
             "ExplosionOffset": [0, 1, 0], "DestroyedMockup": "Test/Wreck"}]})");
        // The text is type, experience and money, so a dead tank from this template reads "killed
        // 1 3 5". The lambda writes through this and must not be called after the fixture is gone.
        _killed = SignalProvider::OnElementKilledSignal.Connect(
            [this](SceneElementType type, int exp, int money) {
                events.push_back("killed " + std::to_string(static_cast<int>(type)) + " " +
                                 std::to_string(exp) + " " + std::to_string(money));
            });
        _shake = SignalProvider::ShakeCameraSignal.Connect([this] { events.push_back("shake"); });
    }

    // The handlers are added after the element is built, so nothing it signals while being made
    // ends up in the list. The health is cut to a whole number in the text.
    SceneElement& Spawn(engine::Vector3 at = {3, 2, 0}) {
        engine::GameObject* go = engine::Instantiate(Load("Test/Tank"), at);
        auto* element = go->GetComponent<SceneElement>();
        element->OnHealthChangedSignal.Add(
            [this](float h) { events.push_back("health " + std::to_string(static_cast<int>(h))); });
        element->OnKillSignal.Add([this](PlayableElement&) { events.push_back("kill"); });
        return *element;
    }
    // Active objects of a name anywhere in the level.
    static std::vector<engine::GameObject*> Active(const std::string& name) {
        std::vector<engine::GameObject*> out;
        engine::World::Current()->ForEachObject([&](engine::GameObject& go) {
            // Spares waiting in the pool carry the same name, and only the check for being active
            // keeps them out of the count.
            if (go.name() == name && go.activeInHierarchy()) out.push_back(&go);
        });
        return out;
    }

    std::vector<std::string> events;

private:
    engine::Connection _killed;
    engine::Connection _shake;
};

TEST_F(PlayableElementTest, ALethalHitSignalsHealthThenDiesOnceWithWreckExplosionSoundAndReward) {
    SceneElement& tank = Spawn();
    tank.Hit(30, {1, 2});
    // The damage of 30 exceeds the 20 health, yet the signal reports 0 and not -10. The order
    // matters too: health first, then the element's own kill signal, then the global report with
    // the reward.
    EXPECT_EQ(events, (std::vector<std::string>{"health 0", "kill", "killed 1 3 5"}));
    EXPECT_FALSE(tank.gameObject().activeSelf());
    // The back of the pool is the latest arrival, so the element is parked after anything else its
    // death put there.
    EXPECT_EQ(PoolManager::Pool.back().get(), &tank.gameObject()) << "back in the pool";

    auto booms = Active("Boom");
    ASSERT_EQ(booms.size(), 1u);
    EXPECT_EQ(booms[0]->transform().position(), (engine::Vector3{3, 3, 0})) << "at the offset";
    EXPECT_EQ(Active("Bang").size(), 1u);
    auto wrecks = Active("Wreck");
    ASSERT_EQ(wrecks.size(), 1u);
    EXPECT_EQ(wrecks[0]->transform().position(), (engine::Vector3{3, 2, 0}));
    EXPECT_EQ(wrecks[0]->GetComponent<RecordingMockup>()->Directions, std::vector<float>{1})
        << "a blow from the left sends the wreck right";

    // Further hits on the dead element change nothing that shows.
    events.clear();
    tank.Hit(5);
    EXPECT_EQ(tank.Health, 0);
    // A hit on a dead element still reports its health, but neither the kill nor the reward comes
    // a second time.
    EXPECT_EQ(events, std::vector<std::string>{"health 0"});
}

TEST_F(PlayableElementTest, TwoLethalHitsInOneStepLeaveOneWreckAndOneReport) {
    SceneElement& tank = Spawn();
    tank.Hit(30, {3, 0});
    // No frame runs between the two hits, so the first one must mark the element as killed at once
    // for the second to be ignored.
    tank.Hit(30, {3, 0});
    EXPECT_EQ(Active("Wreck").size(), 1u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "killed 1 3 5"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "kill"), 1);
}

TEST_F(PlayableElementTest, APlainKillLeavesNoWreckAndNoReport) {
    SceneElement& tank = Spawn();
    // Kill skips the damage path: no health signal, no reward and no wreck, just the kill signal
    // and the effects.
    tank.Kill();
    EXPECT_EQ(events, std::vector<std::string>{"kill"});
    EXPECT_TRUE(Active("Wreck").empty());
    EXPECT_EQ(Active("Boom").size(), 1u) << "the explosion and sound still come";
    EXPECT_FALSE(tank.gameObject().activeSelf());
}

TEST_F(PlayableElementTest, KillLocalIsCountedAndSendsTheWreckNowhere) {
    SceneElement& tank = Spawn();
    // Unlike Kill, this reports the reward and leaves a wreck. There is no blow to move away from,
    // so the direction is 0.
    tank.KillLocal();
    EXPECT_EQ(events, (std::vector<std::string>{"kill", "killed 1 3 5"}));
    auto wrecks = Active("Wreck");
    ASSERT_EQ(wrecks.size(), 1u);
    EXPECT_EQ(wrecks[0]->GetComponent<RecordingMockup>()->Directions, std::vector<float>{0});
}

TEST_F(PlayableElementTest, TheWreckHopsAwayFromTheBlow) {
    struct Case {
        engine::Vector2 from;
        float direction;
    };
    // The tank stands at x = 3. A blow from x = 0 pushes right and one from x = 9 pushes left,
    // while a blow from the same spot or from straight below has no sideways part and gives 0.
    for (const Case& c : {Case{{0, 2}, 1}, Case{{9, 2}, -1}, Case{{3, 2}, 0}, Case{{3, -5}, 0}}) {
        SceneElement& tank = Spawn({3, 2, 0});
        tank.Hit(100, c.from);
        auto wrecks = Active("Wreck");
        ASSERT_FALSE(wrecks.empty());
        auto* wreck = wrecks.back()->GetComponent<RecordingMockup>();
        EXPECT_NEAR(wreck->Directions.back(), c.direction, 1e-6) << c.from.x << ", " << c.from.y;
        // Putting the wreck away keeps it out of the next round's list, where the pool may hand
        // out the same object again.
        wreck->Kill();
    }
}

TEST_F(PlayableElementTest, OnlyABuildingShakesTheCamera) {
    for (SceneElementType type :
         {SceneElementType::Unit, SceneElementType::Tank, SceneElementType::Cannon,
          SceneElementType::Airplane, SceneElementType::Building}) {
        events.clear();
        SceneElement& e = Spawn();
        e.Type = type;
        e.Hit(100);
        const bool shook = std::count(events.begin(), events.end(), "shake") == 1;
        EXPECT_EQ(shook, type == SceneElementType::Building) << static_cast<int>(type);
    }
}

TEST_F(PlayableElementTest, NegativeDamageHealsUpToTheMaximum) {
    struct Case {
        float start, dmg, expected;
    };
    SceneElement& tank = Spawn();
    // Healing stops at the maximum: 5 + 100 gives 20, and 20 + 1 stays 20. The last case is plain
    // damage, 5 - 4 = 1, which leaves the tank alive.
    for (const Case& c : {Case{5, -3, 8}, Case{5, -100, 20}, Case{20, -1, 20}, Case{5, 4, 1}}) {
        tank.SetHealth(c.start);
        tank.Hit(c.dmg);
        EXPECT_EQ(tank.Health, c.expected) << c.start << " " << c.dmg;
        EXPECT_TRUE(tank.IsAlive());
    }
}

TEST_F(PlayableElementTest, AMaximumOfZeroReadsAsNoProgress) {
    SceneElement& tank = Spawn();
    tank.MaxHealth = 0;
    // With both values at 0 a plain division would be 0 / 0, which is not a number; the progress
    // has to be 0 instead.
    tank.SetHealth(0);
    EXPECT_EQ(tank.HealthProgress(), 0);
    tank.MaxHealth = 20;
    tank.SetHealth(5);
    EXPECT_FLOAT_EQ(tank.HealthProgress(), 0.25f);
}

TEST_F(PlayableElementTest, APooledElementComesBackAtFullHealthWithoutASignal) {
    SceneElement& tank = Spawn();
    tank.MaxHealth = 50;
    tank.Hit(100);
    events.clear();
    engine::GameObject* again =
        PoolManager::Get(&Load("Test/Tank"), PoolManager::Container::None, true, false);
    ASSERT_EQ(again, &tank.gameObject()) << "the pool serves the element it took back";
    // The refill uses the element's own MaxHealth of 50, not the template's 20. The killed mark is
    // cleared as well, while the handlers added in Spawn stay connected, so the next death is
    // heard again.
    EXPECT_EQ(tank.Health, 50);
    EXPECT_FALSE(tank.IsKilled());
    EXPECT_TRUE(events.empty());
    tank.Hit(50);
    EXPECT_EQ(std::count(events.begin(), events.end(), "kill"), 1) << "a new life dies again";
}

TEST_F(PlayableElementTest, AnElementThatFallsOnTheGroundDiesOnlyWhenItShould) {
    for (bool destroyOnFall : {true, false}) {
        events.clear();
        engine::GameObject* ground = engine::CreateGameObject("Ground");
        ground->SetTag("Ground");
        ground->SetLayer(Layer("Ground"));
        ground->transform().SetPosition({3, -1, 0});
        ground->AddComponent<engine::BoxCollider2D>().size = {20, 1};

        SceneElement& tank = Spawn({3, 1, 0});
        tank.DestroyOnFall = destroyOnFall;
        tank.gameObject().SetLayer(Layer("Enemy"));
        // The template has no body, so the tank falls only in this test. It drops from y = 1 onto
        // ground centred at y = -1, and 1.5 s is enough to land.
        tank.gameObject().AddComponent<engine::Rigidbody2D>();
        tank.gameObject().AddComponent<engine::BoxCollider2D>();
        Seconds(1.5f);
        const bool counted = std::count(events.begin(), events.end(), "killed 1 3 5") == 1;
        EXPECT_EQ(counted, destroyOnFall);
        EXPECT_EQ(tank.gameObject().activeSelf(), !destroyOnFall);
        engine::Destroy(ground);
        engine::Destroy(&tank.gameObject());
        // Destroyed objects go away with the next frame, so this clears the old ground and tank
        // before the second round builds its own.
        Frames(1);
    }
}

}  // namespace
}  // namespace Skivra::testing
