/*
 * Tests the rules of the player's progress: experience and levels, money, repairs, fuel, bombs,
 * planes and passed levels. A test changes the record through its methods and then compares the
 * fields, the signals in the order they were raised, and the number of saves requested since the
 * test began. Setting a field directly raises no signal and requests no save, so tests use that to
 * prepare a state. The record and the save counter are static, which is why the fixture reloads
 * the one and remembers the start value of the other.
 */
#include "game/data/SaveData.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/MockupAchievementManager.h"
#include "game/foundation/ServiceLocator.h"
#include "tests/support/TempDataDir.h"

using namespace Skivra;

namespace {

// Each test starts from a fresh record in an empty data directory.
class SaveDataTest : public test::TempDataDir {
protected:
    void SetUp() override {
        test::TempDataDir::SetUp();
        // Must follow the base SetUp: the record is then built from the empty folder and not from
        // what an earlier test left in memory.
        SaveData::Reload();
        // The counter goes on across tests, so saves() needs this start value, taken after the
        // reload.
        _savesAtStart = SaveData::SavesRequested();
    }
    SaveData& record() { return SaveData::Instance(); }
    std::uint64_t saves() const { return SaveData::SavesRequested() - _savesAtStart; }

    // Everything the record announces, in order, as text.
    std::vector<std::string> events;
    // The handlers write to events, so the connections are kept next to it; declared later, they
    // are destroyed first.
    std::vector<engine::Connection> connections;
    void ListenToEverything() {
        SaveData& r = record();
        // The handlers copy this helper, because it goes out of scope when the function returns
        // while they are called later.
        auto add = [this](std::string what) { events.push_back(std::move(what)); };
        connections.push_back(
            r.OnLevelChangedSignal.Connect([add](int l) { add("level " + std::to_string(l)); }));
        // The cast drops the fraction, so 49.5 is listed as "exp 49"; tests that care about it
        // compare the field itself.
        connections.push_back(r.OnExpChangedSignal.Connect(
            [add](float e) { add("exp " + std::to_string(static_cast<int>(e))); }));
        connections.push_back(
            r.OnMoneyChangedSignal.Connect([add](int m) { add("money " + std::to_string(m)); }));
        connections.push_back(r.OnRepairsChangedSignal.Connect(
            [add](int n) { add("repairs " + std::to_string(n)); }));
        connections.push_back(
            r.OnFuelChangedSignal.Connect([add](int n) { add("fuel " + std::to_string(n)); }));
        connections.push_back(r.OnBombsChangedSignal.Connect([add](BombType b, int n) {
            add("bombs " + std::to_string(static_cast<int>(b)) + "=" + std::to_string(n));
        }));
        connections.push_back(r.OnBombSwitchedSignal.Connect(
            [add](BombType b) { add("switched " + std::to_string(static_cast<int>(b))); }));
        // Gets a word of its own because the two signals differ: SwitchBomb raises the first,
        // while spending raises this one for the base bomb and when the selected kind runs out.
        connections.push_back(r.OnBombSwitchedSignal_2.Connect(
            [add](BombType b) { add("switched2 " + std::to_string(static_cast<int>(b))); }));
        connections.push_back(r.OnPlaneSelectedSignal.Connect(
            [add](PlaneType p) { add("plane " + std::to_string(static_cast<int>(p))); }));
    }

private:
    std::uint64_t _savesAtStart = 0;
};

}  // namespace

TEST_F(SaveDataTest, FreshRecord) {
    const SaveData& r = record();
    EXPECT_EQ(r.Money, 150);
    EXPECT_EQ(r.PlayerLevel, 1);
    EXPECT_EQ(r.PlayerExpirience, 0.0f);
    EXPECT_EQ(r.Repairs, 5);
    EXPECT_EQ(r.Fuel, 5);
    EXPECT_EQ(r.BombsAmount.At(BombType::Bomb1), 30);
    EXPECT_EQ(r.BombsAmount.At(BombType::Bomb2), 0);
    EXPECT_EQ(r.BombsAmount.At(BombType::Bomb3), 0);
    EXPECT_EQ(r.BombsAmount.At(BombType::BombPremium), 2);
    // The base bomb is selected from the start yet has no entry in the counts, since it never runs
    // out.
    EXPECT_FALSE(r.BombsAmount.Contains(BombType::BombBase));
    ASSERT_EQ(r.Planes.size(), 1u);
    EXPECT_EQ(r.Planes[0].Type, PlaneType::Plane1);
    EXPECT_EQ(r.SelectedPlane, PlaneType::Plane1);
    EXPECT_EQ(r.SelectedBomb, BombType::BombBase);
    EXPECT_EQ(r.LastPlayedLevel, "Level 1");
    EXPECT_TRUE(r.PassedLevels.empty());
    EXPECT_FALSE(r.NewLevelReached);
}

TEST_F(SaveDataTest, ExpThresholds) {
    // The value for a level is what the level before it must collect to reach it: 50 for level 2,
    // 80 for level 3. Levels up to 1 need nothing, and from 30 on the value stays at 800.
    const std::pair<int, float> cases[] = {{-3, 0}, {0, 0},    {1, 0},    {2, 50},
                                           {3, 80}, {30, 800}, {31, 800}, {45, 800}};
    for (const auto& [level, exp] : cases) EXPECT_EQ(record().GetExpTillLevel(level), exp) << level;
    EXPECT_EQ(record().GetExpTillNextLevel(), 50);
}

TEST_F(SaveDataTest, AddExpOverSeveralLevels) {
    ListenToEverything();
    // 200 - 50 = 150 reaches level 2, and 150 - 80 = 70 reaches level 3, where 70 is too little to
    // go on. Each level is announced as it is gained, the experience once at the end.
    record().AddExp(200);
    EXPECT_EQ(record().PlayerLevel, 3);
    EXPECT_FLOAT_EQ(record().PlayerExpirience, 70);  // 50 and 80 used up
    EXPECT_TRUE(record().NewLevelReached);
    EXPECT_EQ(events, (std::vector<std::string>{"level 2", "level 3", "exp 70"}));
    EXPECT_EQ(saves(), 2u) << "one save per level gained, none after the last step";
}

TEST_F(SaveDataTest, AddExpOfExactlyTheThresholdLevelsUpWithNothingLeft) {
    // 50 is what level 1 needs; 80 what level 2 needs.
    const std::pair<float, float> steps[] = {{50, 0}, {80, 0}};
    int level = 1;
    for (const auto& [exp, left] : steps) {
        // Meeting the threshold exactly is enough to rise; the player does not wait at a full bar
        // for one more point.
        record().AddExp(exp);
        EXPECT_EQ(record().PlayerLevel, ++level) << exp;
        EXPECT_EQ(record().PlayerExpirience, left) << exp;
    }
    EXPECT_EQ(saves(), 2u);
}

TEST_F(SaveDataTest, AddExpBelowThresholdOnlyAnnounces) {
    ListenToEverything();
    record().AddExp(49.5f);
    EXPECT_EQ(record().PlayerLevel, 1);
    EXPECT_FALSE(record().NewLevelReached);
    EXPECT_EQ(events, (std::vector<std::string>{"exp 49"}));
    EXPECT_EQ(saves(), 0u);
    // The bar is the share of the next threshold: 49.5 of 50 is 0.99.
    EXPECT_FLOAT_EQ(record().GetExpProgress(), 49.5f / 50);
}

TEST_F(SaveDataTest, LevelThirtyPinsTheBarFull) {
    record().PlayerLevel = 29;
    record().PlayerExpirience = 700;
    ListenToEverything();
    // 700 + 150 = 850 passes the 800 that level 30 needs. The remaining 50 is not kept: at the top
    // level the experience is set to 800, so the bar reads 800 / 800 = 1.
    record().AddExp(150);
    EXPECT_EQ(record().PlayerLevel, 30);
    EXPECT_EQ(record().PlayerExpirience, 800);
    EXPECT_EQ(record().GetExpProgress(), 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"level 30", "exp 800"}));

    events.clear();
    // At the top more experience changes nothing, but it is still announced.
    record().AddExp(5000);
    EXPECT_EQ(record().PlayerLevel, 30);
    EXPECT_EQ(record().PlayerExpirience, 800);
    EXPECT_EQ(events, (std::vector<std::string>{"exp 800"})) << "no level signal past 30";
}

TEST_F(SaveDataTest, AmountsStopAtTheLargestIntInsteadOfWrapping) {
    constexpr int Max = std::numeric_limits<std::int32_t>::max();
    constexpr int Min = std::numeric_limits<std::int32_t>::min();
    SaveData& r = record();
    r.Money = Max;
    r.AddMoney(500);
    EXPECT_EQ(r.Money, Max);
    r.Money = 10;
    // Min has no positive counterpart in an int, so simply negating it would overflow. The true
    // sum, 10 + 2147483648, is 11 above the limit and is cut to it.
    EXPECT_TRUE(r.SpendMoney(Min)) << "a negative price gives money, up to the limit";
    EXPECT_EQ(r.Money, Max);
    r.Repairs = Max - 1;
    r.AddRepairs(5);
    EXPECT_EQ(r.Repairs, Max);
    r.Fuel = Max;
    r.AddFuel(Max);
    EXPECT_EQ(r.Fuel, Max);
    r.BombsAmount.Set(BombType::Bomb2, Max);
    r.AddBombs(BombType::Bomb2, 3);
    EXPECT_EQ(r.BombsAmount.At(BombType::Bomb2), Max);
    r.Repairs = 0;
    // Starting from 0 this lands exactly on the smallest int without being cut; the -1 after it is
    // the step that has to stop.
    r.AddRepairs(Min);
    EXPECT_EQ(r.Repairs, Min);
    r.AddRepairs(-1);
    EXPECT_EQ(r.Repairs, Min) << "and at the smallest going down";

    // Experience too: it never becomes infinite, and the level ends full.
    r.PlayerExpirience = std::numeric_limits<float>::max();
    // Added as floats, the two largest values give infinity, and taking thresholds away from
    // infinity would never bring it down.
    r.AddExp(std::numeric_limits<float>::max());
    EXPECT_EQ(r.PlayerLevel, 30);
    EXPECT_EQ(r.PlayerExpirience, 800);

    // What is saved is what the record holds.
    r.Money = Max;
    r.AddMoney(1);
    // Reload builds the record from the file again, so the largest int has to survive being
    // written and read. The instance is then asked for anew.
    SaveData::Reload();
    EXPECT_EQ(record().Money, Max);
}

TEST_F(SaveDataTest, MoneyRefusalsChangeNothing) {
    ListenToEverything();
    // 200 is more than the 150 a fresh record holds. A refusal must show in the return value only.
    EXPECT_FALSE(record().SpendMoney(200));
    EXPECT_EQ(record().Money, 150);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(saves(), 0u);
    EXPECT_TRUE(record().HasMoney(150));
    EXPECT_FALSE(record().HasMoney(151));

    // Spending everything is allowed: the price may equal the balance, and 0 is a valid amount.
    EXPECT_TRUE(record().SpendMoney(150));
    EXPECT_EQ(record().Money, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"money 0"}));
    EXPECT_EQ(saves(), 1u);
}

TEST_F(SaveDataTest, RepairsAndFuel) {
    ListenToEverything();
    std::uint64_t savedBeforeSignal = 0;
    // The probe notes how many saves were requested at the moment the signal is raised. Reading 1
    // inside the handler means the save came first, so a listener that looks at the file finds the
    // new amount.
    auto probe = record().OnRepairsChangedSignal.Connect([&](int) { savedBeforeSignal = saves(); });
    EXPECT_TRUE(record().UseRepair());
    EXPECT_EQ(savedBeforeSignal, 1u) << "the file is written before the signal";
    EXPECT_TRUE(record().UseFuel());
    record().AddRepairs(3);
    record().AddFuel(2);
    EXPECT_EQ(record().Repairs, 7);
    EXPECT_EQ(record().Fuel, 6);
    EXPECT_EQ(events, (std::vector<std::string>{"repairs 4", "fuel 4", "repairs 7", "fuel 6"}));

    // With nothing left, a use is refused instead of going below zero, and it neither announces
    // nor saves.
    record().Repairs = 0;
    record().Fuel = 0;
    events.clear();
    const std::uint64_t before = saves();
    EXPECT_FALSE(record().UseRepair());
    EXPECT_FALSE(record().UseFuel());
    EXPECT_EQ(record().Repairs, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(saves(), before);
}

TEST_F(SaveDataTest, BaseBombIsAlwaysThere) {
    // This clears the kinds that have an entry. The base bomb has none, so it still counts as
    // available and reports a fixed amount of 1.
    for (auto& [kind, count] : record().BombsAmount) count = 0;
    EXPECT_TRUE(record().HasBombs(BombType::BombBase));
    EXPECT_TRUE(record().IsBaseBombSelected());
    EXPECT_EQ(record().GetActiveBombAmount(), 1);
    EXPECT_FALSE(record().HasBombs(BombType::Bomb1));
}

TEST_F(SaveDataTest, SwitchBombCycle) {
    struct Case {
        BombType from;
        std::array<int, 4> counts;  // Bomb1, Bomb2, Bomb3, BombPremium
        int direction;
        BombType to;
    };
    // The cycle runs base, Bomb1, Bomb2, Bomb3, premium and back to base, skipping kinds with a
    // count of 0. The base bomb always accepts, so the search ends even with every count at 0. In
    // the last case five real steps would come back to Bomb2, while one direction at a time passes
    // the empty Bomb3 and premium and stops at base.
    const Case cases[] = {
        {BombType::Bomb3, {5, 5, 5, 0}, +1, BombType::BombBase},  // no premium: wraps to base
        {BombType::BombBase, {0, 0, 0, 0}, -1, BombType::BombBase},
        {BombType::BombBase, {0, 0, 0, 0}, +1, BombType::BombBase},
        {BombType::BombBase, {3, 0, 0, 2}, -1, BombType::BombPremium},
        {BombType::BombBase, {0, 4, 0, 0}, +1, BombType::Bomb2},
        {BombType::BombPremium, {1, 0, 0, 2}, +1, BombType::BombBase},
        {BombType::BombPremium, {0, 0, 7, 2}, -1, BombType::Bomb3},
        {BombType::Bomb1, {1, 0, 0, 0}, -1, BombType::BombBase},
        {BombType::Bomb2, {1, 0, 0, 0}, +5, BombType::BombBase},  // only the sign counts
    };
    ListenToEverything();
    for (const Case& c : cases) {
        SaveData& r = record();
        r.SelectedBomb = c.from;
        r.BombsAmount.Set(BombType::Bomb1, c.counts[0]);
        r.BombsAmount.Set(BombType::Bomb2, c.counts[1]);
        r.BombsAmount.Set(BombType::Bomb3, c.counts[2]);
        r.BombsAmount.Set(BombType::BombPremium, c.counts[3]);
        events.clear();
        // Saves add up over the cases, so each case compares with its own start.
        const std::uint64_t before = saves();
        r.SwitchBomb(c.direction);
        EXPECT_EQ(r.SelectedBomb, c.to) << static_cast<int>(c.from) << " " << c.direction;
        EXPECT_EQ(events,
                  (std::vector<std::string>{"switched " + std::to_string(static_cast<int>(c.to))}));
        EXPECT_EQ(saves(), before + 1) << "saved even when the selection stays";
    }
}

TEST_F(SaveDataTest, SwitchBombWithoutDirectionDoesNotHang) {
    record().SelectedBomb = BombType::Bomb2;
    record().BombsAmount.Set(BombType::Bomb2, 0);
    engine::LogCapture log;
    // A step of 0 would test the empty Bomb2 again and again without end. The call has to give up
    // with a warning and keep the selection.
    record().SwitchBomb(0);
    EXPECT_EQ(record().SelectedBomb, BombType::Bomb2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(SaveDataTest, SwitchBombToAKind) {
    ListenToEverything();
    // Choosing a kind with no bombs is ignored without a signal or a save.
    record().SwitchBomb(BombType::Bomb2);  // no Bomb2 bombs
    EXPECT_EQ(record().SelectedBomb, BombType::BombBase);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(saves(), 0u);

    record().SwitchBomb(BombType::Bomb1);
    EXPECT_EQ(record().SelectedBomb, BombType::Bomb1);
    record().SwitchBomb(BombType::Bomb1);  // already selected: announced and saved again
    record().BombsAmount.Set(BombType::Bomb1, 0);
    record().SwitchBomb(BombType::BombBase);  // the base bomb needs no count
    EXPECT_EQ(record().SelectedBomb, BombType::BombBase);
    EXPECT_EQ(events, (std::vector<std::string>{"switched 1", "switched 1", "switched 0"}));
    EXPECT_EQ(saves(), 3u);
}

TEST_F(SaveDataTest, SpendBaseBombChangesNothing) {
    ListenToEverything();
    // Reports success because the base bomb can always be dropped. No count changes, so nothing is
    // saved and only the second switch signal is raised.
    EXPECT_TRUE(record().SpendBomb(BombType::BombBase));
    EXPECT_EQ(events, (std::vector<std::string>{"switched2 0"}));
    EXPECT_EQ(saves(), 0u);
    EXPECT_EQ(record().BombsAmount.At(BombType::Bomb1), 30);
}

TEST_F(SaveDataTest, SpendBombOfAnEmptyKindIsRefused) {
    ListenToEverything();
    // Spending never takes a count below zero; the caller learns of it from the result.
    EXPECT_FALSE(record().SpendBomb(BombType::Bomb3));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(saves(), 0u);
    EXPECT_EQ(record().BombsAmount.At(BombType::Bomb3), 0);
}

TEST_F(SaveDataTest, SpendingTheLastSelectedBombMovesTheSelectionDown) {
    SaveData& r = record();
    r.BombsAmount.Set(BombType::BombPremium, 1);
    r.BombsAmount.Set(BombType::Bomb3, 0);
    r.BombsAmount.Set(BombType::Bomb2, 0);
    r.BombsAmount.Set(BombType::Bomb1, 4);
    r.SelectedBomb = BombType::BombPremium;
    ListenToEverything();
    // The last premium bomb goes, and the search downwards passes the empty Bomb3 and Bomb2 and
    // stops at Bomb1 with 4. The new count is announced before the switch, so a listener to the
    // switch already knows that premium is empty.
    EXPECT_TRUE(r.SpendBomb(BombType::BombPremium));
    EXPECT_EQ(r.SelectedBomb, BombType::Bomb1);
    EXPECT_EQ(r.BombsAmount.At(BombType::BombPremium), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"bombs 4=0", "switched 1", "switched2 1"}));
    EXPECT_EQ(saves(), 2u);  // the switch and the spend

    // Spending a kind that is not selected leaves the selection alone.
    events.clear();
    r.BombsAmount.Set(BombType::Bomb2, 1);
    EXPECT_TRUE(r.SpendBomb(BombType::Bomb2));
    EXPECT_EQ(r.SelectedBomb, BombType::Bomb1);
    // Bomb2 also fell to 0, but it was not selected, so neither switch signal is raised.
    EXPECT_EQ(events, (std::vector<std::string>{"bombs 2=0"}));
}

TEST_F(SaveDataTest, AddBombs) {
    ListenToEverything();
    record().AddBombs(BombType::Bomb3, 4);
    EXPECT_EQ(record().BombsAmount.At(BombType::Bomb3), 4);
    EXPECT_EQ(events, (std::vector<std::string>{"bombs 3=4"}));
    EXPECT_EQ(saves(), 1u);

    engine::LogCapture log;
    // The base bomb must not gain a count: the call logs an error and creates no entry.
    record().AddBombs(BombType::BombBase, 4);
    EXPECT_FALSE(record().BombsAmount.Contains(BombType::BombBase));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(SaveDataTest, PlanesLevelsAndFlagsSaveOnlyOnChange) {
    ListenToEverything();
    // Plane1 is owned from the start, so this saves nothing. The intro and the level each save on
    // the first call and not on the repeat, which makes 2.
    record().AddPlaneToCollection(PlaneType::Plane1);
    record().MarkIntroShown();
    record().MarkIntroShown();
    record().MarkLevelPassed("Level 1");
    record().MarkLevelPassed("Level 1");
    EXPECT_EQ(saves(), 2u);
    EXPECT_EQ(record().PassedLevels, (std::vector<std::string>{"Level 1"}));
    EXPECT_TRUE(record().IsLevelPassed("Level 1"));
    EXPECT_FALSE(record().IsLevelPassed("level 1"));

    record().AddPlaneToCollection(PlaneType::Plane4);
    EXPECT_EQ(saves(), 3u);
    EXPECT_TRUE(record().HasPlane(PlaneType::Plane4));
    // Asking for a plane the player does not own gives null, so callers must check the result.
    EXPECT_EQ(record().GetPlaneData(PlaneType::Plane5), nullptr);

    record().SelectPlane(PlaneType::Plane4);
    EXPECT_EQ(saves(), 3u) << "selecting does not save";
    ASSERT_NE(record().GetSelectedPlaneData(), nullptr);
    EXPECT_EQ(record().GetSelectedPlaneData()->Type, PlaneType::Plane4);
    // Adding Plane4 raised no signal; the one event is the selection, and 3 is the enum value of
    // Plane4.
    EXPECT_EQ(events, (std::vector<std::string>{"plane 3"}));
}

namespace {

// Counts the gold reports and leaves the rest to the mockup. The test keeps its own shared
// pointer, so the count can be read while the locator holds the same object.
class CountingAchiever : public MockupAchievementManager {
public:
    void Report5KGold() override { ++gold; }
    int gold = 0;
};

}  // namespace

TEST_F(SaveDataTest, MoneyAboveFiveThousandIsReportedEveryTime) {
    auto achiever = std::make_shared<CountingAchiever>();
    auto& services = BrimoLib::Services::ServiceLocator::Instance();
    services.Provide<IAchiever>(achiever);
    record().Money = 4990;
    // The limit is strict: 4995 and exactly 5000 report nothing, 5010 does. The step to 5011
    // reports again, so the record does not remember having reported; taking a repeat is up to the
    // service.
    record().AddMoney(5);  // 4995
    record().AddMoney(5);  // exactly 5000: not above
    EXPECT_EQ(achiever->gold, 0);
    record().AddMoney(10);  // 5010
    EXPECT_EQ(achiever->gold, 1);
    record().AddMoney(1);
    EXPECT_EQ(achiever->gold, 2);
    EXPECT_EQ(saves(), 4u);
    // The locator is shared by the whole process, so the counter must not stay in it for later
    // tests. The next AddMoney also shows that a missing service is tolerated.
    services.ResetAll();
    record().AddMoney(1);  // no service registered: nothing to report to
    EXPECT_EQ(record().Money, 5012);
}
