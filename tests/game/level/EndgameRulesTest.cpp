/*
 * Runs the rules that end a level one at a time, without the GameMaster acting on the result. Make
 * builds a rule, keeps it alive and listens to its outcome; Spawn supplies elements whose deaths
 * the rule hears about through signals. Outcomes, timer ticks and remaining counts pile up in
 * three vectors, which a test compares with what it expects. KillLocal is the death that counts
 * for a rule, and simulated seconds drive the time limit, where a duration of 0 means no limit.
 */
#include "game/level/EndgameLogicBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/foundation/SignalProvider.h"
#include "game/level/LevelTestFixture.h"
#include "game/level/PauseManager.h"

namespace {

using namespace Skivra;

// One rule at a time, with every outcome, tick and remaining count it reports.
class EndgameRulesTest : public Skivra::testing::LevelTest {
protected:
    // Each template's Type is its own name, but the tag is Building for the building and Unit for
    // the other three, the airplane included.
    void SetUp() override {
        LevelTest::SetUp();
        for (const char* kind : {"Unit", "Tank", "Building", "Airplane"})
            files[std::string("resources/Test/") + kind + ".json"] =
                std::string(R"({ "tag": ")") +
                (std::string(kind) == "Building" ? "Building" : "Unit") +
                R"(", "components": [ { "type": "SceneElement", "Type": ")" + kind + R"(" } ] })";
    }
    // Starts a clean list of outcomes for the new rule and replaces the connection to the one
    // before. Ticks and remaining counts are left as they are.
    void Watch(EndgameLogicBase& rule) {
        outcomes.clear();
        _outcomes =
            rule.OnLevelFinished.Connect([this](bool victory) { outcomes.push_back(victory); });
    }
    // The reference is taken before ownership moves to _rule and stays valid until the next Make,
    // which destroys the rule it replaces. Listening starts after construction, so an outcome
    // reported from a constructor would go unheard.
    template <class Rule, class... Args>
    Rule& Make(Args&&... args) {
        auto rule = std::make_unique<Rule>(std::forward<Args>(args)...);
        Rule& ref = *rule;
        _rule = std::move(rule);
        Watch(ref);
        return ref;
    }
    SceneElement* Spawn(const std::string& kind) {
        engine::GameObject* go =
            engine::Instantiate(*engine::Resources::Load("Test/" + kind), {0, 20, 0});
        return go->GetComponent<SceneElement>();
    }
    // The rule goes before the base class takes down the level it listens to.
    void TearDown() override {
        if (_rule) _rule->Dispose();
        _rule.reset();
        LevelTest::TearDown();
    }

    std::vector<bool> outcomes;
    std::vector<float> ticks;
    std::vector<int> remaining;
    // Declared after the vectors, so the connections are destroyed before the lists their
    // callbacks write to.
    engine::Connection tickConnection =
        SignalProvider::OnLevelTimerTickSignal.Connect([this](float s) { ticks.push_back(s); });
    engine::Connection countConnection = SignalProvider::UpdateLevelTargersCountSignal.Connect(
        [this](int n) { remaining.push_back(n); });

private:
    std::unique_ptr<EndgameLogicBase> _rule;
    engine::Connection _outcomes;
};

// The unit leaves the count alone. The tanks take it from 2 to 1, 0 and -1; the win comes at 0,
// and the extra kill is counted without a second win.
TEST_F(EndgameRulesTest, CountedKillsWinAtExactlyTheAmountOfTheirKind) {
    Make<FlexKillEndgameLogic>(0, SceneElementType::Tank, 2);
    Spawn("Unit")->KillLocal();
    Spawn("Tank")->KillLocal();
    EXPECT_TRUE(outcomes.empty());
    Spawn("Tank")->KillLocal();
    Spawn("Tank")->KillLocal();
    EXPECT_EQ(outcomes, (std::vector<bool>{true}));
    EXPECT_EQ(remaining, (std::vector<int>{1, 0, -1}));
}

TEST_F(EndgameRulesTest, AnAmountOfZeroOrLessNeverEndsByKills) {
    // The win needs the count to arrive at exactly 0. From 0 the first kill gives -1, and from -2
    // it gives -3, so the count moves away from it.
    for (int amount : {0, -2}) {
        Make<FlexKillEndgameLogic>(0, SceneElementType::Unit, amount);
        // Make clears the outcomes but not these counts, which would otherwise carry over from the
        // first amount.
        remaining.clear();
        for (int i = 0; i < 4; ++i) Spawn("Unit")->KillLocal();
        EXPECT_TRUE(outcomes.empty()) << amount;
        EXPECT_EQ(remaining, (std::vector<int>{amount - 1, amount - 2, amount - 3, amount - 4}));
    }
}

TEST_F(EndgameRulesTest, APlainKillIsNotCounted) {
    Make<FlexKillEndgameLogic>(0, SceneElementType::Tank, 1);
    Spawn("Tank")->Kill();  // a lifetime or a wreck limit ends it: no reward, no count
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(remaining.empty());
}

TEST_F(EndgameRulesTest, AllUnitsWinsWhenTheLastPresentUnitDies) {
    SceneElement* a = Spawn("Unit");
    SceneElement* b = Spawn("Tank");
    Spawn("Building");
    auto& rule = Make<TotalKillEndgameLogic>(0);
    a->KillLocal();
    EXPECT_TRUE(outcomes.empty());
    // The list is filled after the death of a, so it holds b alone; the building is left out.
    EXPECT_EQ(rule.ActiveUnits.size(), 1u) << "the first kill scans the level";
    b->KillLocal();
    EXPECT_EQ(outcomes, (std::vector<bool>{true})) << "the building does not count";
}

TEST_F(EndgameRulesTest, AllUnitsLooksAgainForUnitsThatCameMeanwhile) {
    SceneElement* a = Spawn("Unit");
    SceneElement* b = Spawn("Unit");
    Make<TotalKillEndgameLogic>(0);
    a->KillLocal();
    SceneElement* late = Spawn("Unit");  // a spawner's unit after the scan
    // The scan at the first kill knew b but not the late unit. When b dies the rule has to search
    // the level again before it may report a win, and it finds one more.
    b->KillLocal();
    EXPECT_TRUE(outcomes.empty());
    late->KillLocal();
    EXPECT_EQ(outcomes, (std::vector<bool>{true}));
}

TEST_F(EndgameRulesTest, EnemyPlanesAndBuildingsNeverTriggerTheAllUnitsCheck) {
    Make<TotalKillEndgameLogic>(0);
    // The level holds no living unit from the start, so a check after either of these kills would
    // win at once. The death of a plain unit is what sets it off.
    Spawn("Airplane")->KillLocal();
    Spawn("Building")->KillLocal();
    EXPECT_TRUE(outcomes.empty()) << "no unit is left, but nothing checked";
    Spawn("Unit")->KillLocal();
    EXPECT_EQ(outcomes, (std::vector<bool>{true}));
}

TEST_F(EndgameRulesTest, AnEmptyTargetListIsWonByTheFirstKillOfAnything) {
    // With no targets nothing is left to destroy, but the rule looks at its list when something
    // dies, so it still takes one kill to win.
    Make<TargetedKillEndgameLogic>(0, std::vector<EndgameTarget>{});
    Spawn("Building")->KillLocal();
    EXPECT_EQ(outcomes, (std::vector<bool>{true}));
}

TEST_F(EndgameRulesTest, MarkedTargetsGetMarkersAndWinWhenAllAreGone) {
    // The markers need the level's interface panel. The level's own rule is Survive without a
    // duration, so it does not end the level meanwhile.
    WriteLevel("Marked", R"("EndgamCondition": "Survive")");
    StartLevel("Marked");
    SceneElement* boss = Spawn("Tank");
    SceneElement* guard = Spawn("Unit");
    SceneElement* bystander = Spawn("Unit");
    Make<TargetedKillEndgameLogic>(0, std::vector<EndgameTarget>{{boss, {0, 2}}, {guard, {0, 1}}});
    engine::GameObject* panel = engine::FindWithTag("IngameUIPanel");
    ASSERT_NE(panel, nullptr);
    // After the panel's own display.
    EXPECT_EQ(panel->transform().childCount(), 3);
    EXPECT_EQ(panel->transform().GetChild(1)->gameObject().name(), "TargetMarker");

    bystander->KillLocal();
    boss->KillLocal();
    EXPECT_TRUE(outcomes.empty());
    // Switching the guard off is not a kill and does not make the rule look. The unit killed next
    // does that, and the rule then finds both targets gone.
    guard->gameObject().SetActive(false);  // out of play counts as gone
    Spawn("Unit")->KillLocal();
    EXPECT_EQ(outcomes, (std::vector<bool>{true}));
    Frames(1);
    EXPECT_FALSE(panel->transform().GetChild(1)->gameObject().activeSelf())
        << "a marker goes with its target";
}

TEST_F(EndgameRulesTest, RunningOutOfTimeIsADefeatExceptWhenSurviving) {
    Make<TotalKillEndgameLogic>(1);
    Seconds(0.9);
    EXPECT_TRUE(outcomes.empty());
    Seconds(0.2);
    EXPECT_EQ(outcomes, (std::vector<bool>{false}));

    // Make empties the outcomes, so the defeat above does not mix with this result.
    Make<SurviveEndgameLogic>(1);
    Seconds(1.1);
    EXPECT_EQ(outcomes, (std::vector<bool>{true}));
}

TEST_F(EndgameRulesTest, WithoutADurationThereIsNoTimer) {
    Make<SurviveEndgameLogic>(0);
    Seconds(3);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(ticks.empty());
}

TEST_F(EndgameRulesTest, APauseFreezesTheLevelTimerWhileItKeepsTicking) {
    Make<SurviveEndgameLogic>(2);
    Seconds(1);
    ASSERT_FALSE(ticks.empty());
    EXPECT_NEAR(ticks.back(), 1, 1e-3);
    PauseManager::Pause();
    ticks.clear();
    Seconds(10);
    // Ten seconds at 60 frames each are 600 ticks, all repeating the value reached before the
    // pause.
    EXPECT_EQ(ticks.size(), 600u) << "a tick every frame";
    for (float t : ticks) EXPECT_NEAR(t, 1, 1e-3);
    EXPECT_TRUE(outcomes.empty());
    PauseManager::Resume();
    // Half of the 2 seconds was used before the pause, so 1.05 more is enough. Had the pause
    // counted, the level would have ended during it.
    Seconds(1.05);
    EXPECT_EQ(outcomes, (std::vector<bool>{true}));
}

// The rule searches for its finish line while it is built, so the message is in the log before a
// frame has run.
TEST_F(EndgameRulesTest, AMissingFinishLineIsReportedAndLeavesTheTimeLimit) {
    Make<FlyEndgameLogic>(0.5f);
    EXPECT_TRUE(log.Contains("No FlightEnd trigger found"));
    Seconds(0.6);
    EXPECT_EQ(outcomes, (std::vector<bool>{false}));
}

// A finish line at x = 5 and bodies of these layers flying through it side by side.
class FinishLineTest : public EndgameRulesTest {
protected:
    // The line must exist before the rule is made, because the rule looks for it then. At speed 10
    // a flyer reaches x = 5 after about half a second, well within the second that is run.
    void FlyThrough(const std::vector<const char*>& layers) {
        engine::Instantiate(*engine::Resources::Load("Level/FlightEnd"), {5, 0, 0});
        Make<FlyEndgameLogic>(0);
        float y = 0;
        for (const char* layer : layers) {
            engine::GameObject* flyer = engine::CreateGameObject("Flyer");
            flyer->SetLayer(engine::LayerMask::NameToLayer(layer));
            // Lanes at y = 2, 4 and 6 keep the flyers from touching one another, and without
            // gravity they stay in them.
            flyer->transform().SetPosition({0, y += 2, 0});
            flyer->AddComponent<engine::Rigidbody2D>().gravityScale = 0;
            flyer->AddComponent<engine::BoxCollider2D>();
            flyer->GetComponent<engine::Rigidbody2D>()->SetVelocity({10, 0});
        }
        Seconds(1);
    }
};

TEST_F(FinishLineTest, TheFirstColliderThroughWinsOnce) {
    FlyThrough({"Player", "Player"});
    EXPECT_EQ(outcomes, (std::vector<bool>{true}));
}

TEST_F(FinishLineTest, OnlyThePlayersLayerReachesIt) {
    FlyThrough({"EnemyProjectile", "Enemy", "PlayerProjectile"});
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(EndgameRulesTest, ADisposedRuleHearsNothingMore) {
    auto& rule = Make<FlexKillEndgameLogic>(1, SceneElementType::Unit, 1);
    // Both ways to an outcome are still open at this point: one unit's death would win, and the 1
    // second limit would pass during the wait. Neither may be reported.
    rule.Dispose();
    Spawn("Unit")->KillLocal();
    Seconds(1.5);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(remaining.empty());
}

}  // namespace
