/*
 * Runs the spawner components in a world stepped at sixty frames a second and checks what appears,
 * when and where. A test registers templates as JSON text, instantiates a spawner object and plays
 * frames; after that it counts active objects by name, reads the spawner's state or looks for log
 * lines. The base fixture supplies simple units and a record of kill rewards, and two derived
 * fixtures add a master with slaves and a pickup dropper.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/SaveData.h"
#include "game/foundation/SignalProvider.h"
#include "game/spawners/Barracks.h"
#include "game/spawners/ConsumableSpawner.h"
#include "game/spawners/SlaveSpawner.h"
#include "game/spawners/UnitSpawner.h"
#include "game/units/Consumable.h"
#include "game/units/FlyAspect.h"
#include "game/units/SceneTile.h"
#include "game/units/Unit.h"
#include "game/units/UnitsTestKit.h"
#include "game/units/VisualDetector.h"

namespace Skivra::testing {
namespace {

class SpawnerTest : public UnitsTest {
protected:
    SpawnerTest() {
        AddTemplate("Test/Grunt", R"({"name": "Grunt", "components": [
            {"type": "Unit", "MaxHealth": 1, "ExpOnKill": 1, "MoneyOnKill": 2}]})");
        AddTemplate("Test/Jet", R"({"name": "Jet", "components": [
            {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "Unit", "Type": "Airplane"},
            {"type": "FlyAspect", "Speed": 3, "SpeedRandomRange": 0}]})");
        AddTemplate("Test/Rock", R"({"name": "Rock"})");
        // A kill is packed into one number, experience times 100 plus money: 3 and 4 give 304. The
        // two stay apart while the money is below 100. The lambda holds this, so it must not be
        // called once the fixture is gone.
        _kills = SignalProvider::OnElementKilledSignal.Connect(
            [this](SceneElementType, int exp, int money) { rewards.push_back(exp * 100 + money); });
    }
    // A spawner object of the given components at x.
    engine::GameObject& Spawner(const std::string& components, float x = 0) {
        // The text lands between the brackets of the component array, so it may hold several
        // components separated by commas. Each call registers the same template name again.
        AddTemplate("Test/Spawner", R"({"name": "Spawner", "components": [)" + components + "]}");
        return *engine::Instantiate(Load("Test/Spawner"), {x, 0, 0});
    }
    // Objects are matched by the name inside their template, such as Grunt, not by the path
    // Test/Grunt; those below an inactive parent are left out.
    static std::vector<engine::GameObject*> Active(const std::string& name) {
        std::vector<engine::GameObject*> out;
        engine::World::Current()->ForEachObject([&](engine::GameObject& go) {
            if (go.name() == name && go.activeInHierarchy()) out.push_back(&go);
        });
        return out;
    }
    // The frames at which the number of active objects of a name went up, over `seconds`.
    std::vector<int> SpawnFrames(const std::string& name, float seconds) {
        std::vector<int> frames;
        // Objects already present are counted before the first step, so they are not reported as
        // spawns. Frame numbers start at 1 with the first frame this call plays, not with the
        // level.
        std::size_t count = Active(name).size();
        for (int f = 1; f <= static_cast<int>(seconds * 60); ++f) {
            Frames(1);
            const std::size_t now = Active(name).size();
            // A rise from 3 to 5 records the frame twice, once for each new object. After a fall
            // nothing is recorded and the lower count becomes the base; a spawn and a loss in the
            // same frame cancel out.
            for (std::size_t i = count; i < now; ++i) frames.push_back(f);
            count = now;
        }
        return frames;
    }

    std::vector<int> rewards;

private:
    engine::Connection _kills;
};

TEST_F(SpawnerTest, ASpawnerSpawnsAtStartAfterItsRandomDelayAndThenEveryInterval) {
    engine::GameObject& go = Spawner(R"({"type": "UnitSpawner", "SpawnData": ["Test/Grunt"],
        "Interval": 5, "RandomDelay": 5, "LocalSpawnPoint": [1, 2]})",
                                     10);
    // The longest delay is 5 s and two intervals follow it, so the fourth spawn comes by about 15
    // s; sixteen seconds are enough for any roll.
    const std::vector<int> frames = SpawnFrames("Grunt", 16);
    const float delay = go.GetComponent<UnitSpawner>()->RandomDelay;
    ASSERT_GE(frames.size(), 4u);
    EXPECT_EQ(frames[0], 1);  // at start
    // Once more when the rolled delay (0 … 5 s) has run out, then every 5 s.
    EXPECT_GE(frames[1], 1);
    // The longest roll is 5 * 60 = 300 frames counted from frame 1, with one frame to spare: 302.
    EXPECT_LE(frames[1], 1 + 5 * 60 + 1);
    EXPECT_NEAR(frames[2] - frames[1], 300, 1);
    EXPECT_NEAR(frames[3] - frames[2], 300, 1);
    EXPECT_LE(delay, 0);
    for (auto* grunt : Active("Grunt"))
        EXPECT_EQ(grunt->transform().position(), (engine::Vector3{11, 2, 0}));
}

TEST_F(SpawnerTest, ADisabledSpawnerDoesNotCount) {
    engine::GameObject& go = Spawner(R"({"type": "UnitSpawner", "SpawnData": ["Test/Grunt"],
        "Interval": 1, "RandomDelay": 0})");
    Frames(2);
    auto* spawner = go.GetComponent<UnitSpawner>();
    const float timer = spawner->timer();
    spawner->SetEnabled(false);
    EXPECT_EQ(SpawnFrames("Grunt", 3).size(), 0u);
    EXPECT_EQ(spawner->timer(), timer);
}

TEST_F(SpawnerTest, NothingToSpawnIsOneErrorLineNotACrash) {
    log.Clear();
    // An empty list and a list holding null are separate cases with separate messages. Both
    // spawners get several chances in 3 s, so two errors in all means that neither repeats its
    // line.
    Spawner(R"({"type": "UnitSpawner", "SpawnData": [], "Interval": 0.5, "RandomDelay": 0},
               {"type": "FlySpawner", "SpawnData": [null], "Interval": 0.5, "RandomDelay": 0})");
    Seconds(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("UnitSpawner Spawner has no unit templates to spawn"));
    EXPECT_TRUE(log.Contains("FlySpawner Spawner picked an empty unit template"));
}

TEST_F(SpawnerTest, ATemplateWithoutASceneElementIsReportedAndNotLeftInTheLevel) {
    log.Clear();
    Spawner(R"({"type": "UnitSpawner", "SpawnData": ["Test/Rock"], "RandomDelay": 0})");
    Frames(2);
    EXPECT_TRUE(log.Contains("UnitSpawner Spawner: Rock is not a scene element"));
    EXPECT_TRUE(Active("Rock").empty());
}

TEST_F(SpawnerTest, AFlySpawnerSendsItsFliersAlongItsDirection) {
    Spawner(R"({"type": "FlySpawner", "SpawnData": ["Test/Jet"], "Direction": [-1, 0],
        "RandomDelay": 0, "Interval": 100})");
    Frames(1);
    // Without a start-up delay the second spawn comes at once.
    auto jets = Active("Jet");
    ASSERT_EQ(jets.size(), 2u);
    Seconds(1);
    // Speed 3 along [-1, 0] for one second from x 0 gives -3. One frame of flight is 3 / 60 =
    // 0.05, so the tolerance covers two frames.
    for (auto* jet : jets) EXPECT_NEAR(jet->transform().position().x, -3, 0.1f);
}

TEST_F(SpawnerTest, ATileSpawnerStopsAtItsCapUntilOneOfItsUnitsDies) {
    // The path is a straight line from (-20, 0) to (20, 1), so its height at x is (x + 20) / 40.
    // The spawner stands at x 3, where that is 23 / 40 = 0.575, the height expected of the units
    // below.
    AddTemplate("Test/Tile", R"({"name": "Tile", "components": [
        {"type": "SceneTile", "UseStaightLines": true, "PathPoints": ["#A", "#B"]}],
      "children": [{"name": "A", "position": [-20, 0, 0]}, {"name": "B", "position": [20, 1, 0]}]})");
    Spawn<SceneTile>("Test/Tile");
    engine::GameObject& go = Spawner(R"({"type": "UnitTileSpawner", "SpawnData": ["Test/Grunt"],
        "Interval": 0.1, "RandomDelay": 0, "MaxSpawnedUnits": 7})",
                                     3);
    Seconds(2);
    auto grunts = Active("Grunt");
    EXPECT_EQ(grunts.size(), 7u);
    auto* spawner = go.GetComponent<UnitTileSpawner>();
    EXPECT_FALSE(spawner->InLimit());
    for (auto* g : grunts) EXPECT_NEAR(g->transform().position().y, 23.0f / 40, 0.02f);

    grunts[0]->GetComponent<Unit>()->Dispose();  // gone without dying: still counted
    Seconds(0.5f);
    EXPECT_EQ(Active("Grunt").size(), 6u);
    // Six units are active here and seven counted. The kill makes that five and six, the next
    // spawn six and seven, and the cap holds again, because the disposed unit still takes up a
    // place.
    grunts[1]->GetComponent<Unit>()->Hit(5);  // a death frees a place
    Seconds(0.5f);
    EXPECT_EQ(Active("Grunt").size(), 6u);
    EXPECT_EQ(spawner->currentSpawnedUnits(), 7);
}

TEST_F(SpawnerTest, ATileSpawnerWithoutATileSpawnsNothing) {
    Spawner(R"({"type": "UnitTileSpawner", "SpawnData": ["Test/Grunt"], "RandomDelay": 0,
        "Interval": 0.1})");
    Seconds(1);
    EXPECT_TRUE(Active("Grunt").empty());
}

// Adds a master with two kinds of slave: Gun is a child of the boss from the start, while Turret
// is made at run time by the SlaveSpawner on Mount. Their experience and money differ, so each
// reward can be told apart.
class SlaveTest : public SpawnerTest {
protected:
    SlaveTest() {
        AddTemplate("Test/Turret", R"({"name": "Turret", "components": [
            {"type": "Unit", "MaxHealth": 2, "ExpOnKill": 3, "MoneyOnKill": 4}]})");
        AddTemplate("Test/Boss", R"({"name": "Boss", "tag": "Boss", "components": [
            {"type": "Unit", "MaxHealth": 50, "Type": "Tank", "ExpOnKill": 10, "MoneyOnKill": 25}],
          "children": [{"name": "Mount", "position": [1, 1, 0], "components": [
            {"type": "SlaveSpawner", "SpawnData": ["Test/Turret"], "Interval": 2,
             "RandomDelay": 0}]},
            {"name": "Gun", "position": [-1, 1, 0], "components": [
              {"type": "Unit", "MaxHealth": 2, "ExpOnKill": 5, "MoneyOnKill": 6},
              {"type": "SlaveController"}]}]})");
    }
};

TEST_F(SlaveTest, ASlaveSpawnerKeepsOneSlaveOnItsMasterAndReplacesItWhenItDies) {
    Unit& boss = Spawn<Unit>("Test/Boss", {10, 0, 0});
    Frames(1);
    auto turrets = Active("Turret");
    ASSERT_EQ(turrets.size(), 1u);
    // The slave is parented to the boss itself, not to the Mount that holds the spawner, yet it
    // stands at Mount's place: boss x 10 plus local x 1 gives 11.
    EXPECT_EQ(turrets[0]->transform().parent(), &boss.transform());
    EXPECT_EQ(turrets[0]->transform().position(), (engine::Vector3{11, 1, 0}));
    auto* spawner = boss.GetComponentInChildren<SlaveSpawner>();
    EXPECT_EQ(spawner->Spawn(), nullptr);  // one alive: no second
    Seconds(3);
    EXPECT_EQ(Active("Turret").size(), 1u);

    turrets[0]->GetComponent<Unit>()->Hit(5);
    EXPECT_FALSE(spawner->HasInstance());
    // Slightly longer than the interval of 2 s, so a spawn time falls inside it wherever the timer
    // stood at the death.
    Seconds(2.1f);
    EXPECT_EQ(Active("Turret").size(), 1u);  // replaced at the next spawn time
}

TEST_F(SlaveTest, TheSlavesDieWithTheirMasterAndAreRewarded) {
    Unit& boss = Spawn<Unit>("Test/Boss", {10, 0, 0});
    Frames(1);
    rewards.clear();
    boss.Hit(100);
    // Sorting makes the check independent of the order in which master and slaves die. Turret
    // gives 3 and 4, Gun 5 and 6, the boss 10 and 25, hence 304, 506 and 1025.
    std::sort(rewards.begin(), rewards.end());
    EXPECT_EQ(rewards, (std::vector<int>{304, 506, 1025}));
    // No frame is played after the hit, so the slaves must already be inactive when Hit returns.
    EXPECT_TRUE(Active("Turret").empty());
    EXPECT_TRUE(Active("Gun").empty());
}

TEST_F(SlaveTest, ASlaveSpawnerWithoutAMasterSaysSo) {
    log.Clear();
    engine::GameObject& go = Spawner(R"({"type": "SlaveSpawner", "SpawnData": ["Test/Turret"],
        "RandomDelay": 0})");
    Frames(2);
    EXPECT_TRUE(log.Contains("No Master found for SlaveSpawner Spawner (" +
                             std::to_string(go.GetComponent<SlaveSpawner>()->GetInstanceID()) +
                             ")"));
    EXPECT_TRUE(Active("Turret").empty());
}

TEST_F(SpawnerTest, ABarracksSpawnsOnlyWhileItIsOnScreen) {
    AddTemplate("Test/Barracks", R"({"name": "Barracks", "tag": "Building", "components": [
        {"type": "Barracks", "Type": "Building", "MaxHealth": 25},
        {"type": "UnitSpawner", "SpawnData": ["Test/Grunt"], "Interval": 1, "RandomDelay": 0}],
      "children": [{"name": "Sprite", "components": [
        {"type": "SpriteRenderer", "sprite": "Buildings/E1/Barracks"},
        {"type": "VisualDetector", "Targets": ["#"]}]}]})");
    MakeCamera();
    Barracks& barracks = Spawn<Barracks>("Test/Barracks", {60, 0, 0});
    EXPECT_EQ(SpawnFrames("Grunt", 3).size(), 0u);
    EXPECT_EQ(barracks.spawner()->timer(), 0);  // off screen: its timers stand still
    barracks.transform().SetPosition({3, 0, 0});
    const std::vector<int> seen = SpawnFrames("Grunt", 2.5f);
    // Its start and, without a start-up delay, at once again; then one a second.
    EXPECT_EQ(seen.size(), 4u);
    barracks.transform().SetPosition({60, 0, 0});
    // Two frames let the move out of view take effect before the timer is read; from then on it
    // must stand still.
    Frames(2);
    const float timer = barracks.spawner()->timer();
    EXPECT_EQ(SpawnFrames("Grunt", 3).size(), 0u);
    EXPECT_EQ(barracks.spawner()->timer(), timer);
}

class PickupSpawnerTest : public SpawnerTest {
protected:
    PickupSpawnerTest() {
        AddTemplate("Test/Pickup", R"({"name": "Pickup", "components": [
            {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "Consumable"}]})");
    }
    // The entries are a JSON array pasted in as it is. The duration is in minutes, so 0.5 means 30
    // s, and the drop area is centred on x 0, y 10, z 1.
    ConsumableSpawner& Dropper(const std::string& entries, float activeMinutes) {
        engine::GameObject& go = Spawner(R"({"type": "ConsumableSpawner", "Prefab": "Test/Pickup",
            "ActiveDuration": )" + std::to_string(activeMinutes) +
                                         R"(, "SpawnArea": {"AreaCenter": [0, 10, 1],
            "AreaBounds": [5, 1]}, "Consumables": )" +
                                         entries + "}");
        return *go.GetComponent<ConsumableSpawner>();
    }
    // Pickups of each kind dropped so far, active or not.
    static std::map<ConsumableType, int> Dropped() {
        std::map<ConsumableType, int> out;
        engine::World::Current()->ForEachObject([&](engine::GameObject& go) {
            // Pickups placed in the level count like dropped ones while they are active. A kind
            // without pickups gets no entry, so the map is empty when nothing is found.
            if (auto* c = go.GetComponent<Consumable>(); c && go.activeInHierarchy())
                ++out[c->Type];
        });
        return out;
    }
};

TEST_F(PickupSpawnerTest, AnEntryDropsAtItsChanceEveryFrequencyForActiveDurationMinutes) {
    Dropper(R"([{"Type": "Fuel", "Frequency": 10, "Chance": 0.5, "MinValue": 1, "MaxValue": 3,
        "MinFallSpeed": 0.2, "MaxFallSpeed": 0.4}])",
            10);
    Seconds(605);  // 60 chances in ten minutes
    const int fuel = Dropped()[ConsumableType::Fuel];
    // Sixty chances at 0.5 average 30. The bounds lie 12 to either side, about three standard
    // deviations of 3.9, so chance alone rarely crosses them.
    EXPECT_GE(fuel, 18);
    EXPECT_LE(fuel, 42);
    for (auto* go : Active("Pickup")) {
        auto* p = go->GetComponent<Consumable>();
        EXPECT_GE(p->Value, 1);
        EXPECT_LE(p->Value, 3);
        const engine::Vector3 at = go->transform().position();
        EXPECT_LE(std::abs(at.x), 5.0f);
        EXPECT_EQ(at.z, 1);
        const float v = -go->GetComponent<engine::Rigidbody2D>()->velocity().y;
        EXPECT_GE(v, 0.2f - 1e-4f);
        EXPECT_LE(v, 0.4f + 1e-4f);
    }
    Seconds(120);  // the spawner is done with ordinary pickups
    EXPECT_EQ(Dropped()[ConsumableType::Fuel], fuel);
}

TEST_F(PickupSpawnerTest, MinesKeepComingAfterTheOrdinaryPickupsStop) {
    // A chance of 1 takes the luck out, so the counts are exact. Half a minute allows Bomb1 30 / 5
    // = 6 drops, while Mine goes on through the 61 s played: 60 / 5 = 12.
    Dropper(R"([{"Type": "Bomb1", "Frequency": 5, "Chance": 1},
                {"Type": "Mine", "Frequency": 5, "Chance": 1}])",
            0.5f);
    Seconds(61);
    EXPECT_EQ(Dropped()[ConsumableType::Bomb1], 6);  // at 5, 10, ... 30 s
    EXPECT_EQ(Dropped()[ConsumableType::Mine], 12);
}

TEST_F(PickupSpawnerTest, AnActiveDurationOfZeroDropsNoOrdinaryPickups) {
    Dropper(R"([{"Type": "Rapairs", "Frequency": 1, "Chance": 1}])", 0);
    Seconds(5);
    EXPECT_TRUE(Dropped().empty());
}

TEST_F(PickupSpawnerTest, OnAReplayOfAWonLevelOnlyMinesRemain) {
    SaveData::Instance().MarkLevelPassed("Level 3");
    AddTemplate("Test/Placed", R"({"name": "Placed", "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "Consumable", "Type": "Fuel"}]})");
    AddTemplate("Test/PlacedMine", R"({"name": "PlacedMine", "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "Consumable", "Type": "Mine"}]})");
    LoadLevel(
        R"({"template": "Test/Placed", "name": "Crate", "position": [0, 20, 0]},
                 {"template": "Test/PlacedMine", "name": "Mine", "position": [2, 20, 0]})",
        R"({"EndgamCondition": "Survive", "LevelDuration": 10, "PlaneInitialPosition": [0, 8, 0]})");
    // Six minutes outlast the 7 s played, so the missing Bomb2 is due to the replay and not to a
    // spent duration. Mines drop at 2, 4 and 6 s.
    Dropper(R"([{"Type": "Bomb2", "Frequency": 2, "Chance": 1},
                {"Type": "Mine", "Frequency": 2, "Chance": 1}])",
            6);
    Seconds(7);
    EXPECT_EQ(engine::World::Current()->Find("Crate"), nullptr);  // removed at start
    EXPECT_NE(engine::World::Current()->Find("Mine"), nullptr);
    auto dropped = Dropped();
    EXPECT_EQ(dropped[ConsumableType::Bomb2], 0);
    EXPECT_EQ(dropped[ConsumableType::Mine], 3 + 1);  // three dropped, one placed
}

}  // namespace
}  // namespace Skivra::testing
