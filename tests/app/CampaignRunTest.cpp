#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameRun.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveData.h"
#include "game/foundation/Enum.h"
#include "game/input/AutopilotShopping.h"
#include "tests/app/GameRunFixture.h"

namespace skivra_app {
namespace {

using Skivra::BombType;
using Skivra::SaveData;

class CampaignRunTest : public GameRunFixture {};

// Levels 1 to 3 from a fresh save, flown by the autopilot with its shopping between them: the
// run ends by itself once Level 3 is passed, and the progress file holds what the last
// menu visit left, the purchases of every visit included.
TEST_F(CampaignRunTest, LevelsOneToThreeWithShoppingLeaveTheStockInTheSave) {
    options.CampaignLastLevel = 3;
    options.Autopilot = true;
    options.Scene = "Main";
    options.Seed = 1;
    const nlohmann::json report = RunAndReport();

    EXPECT_EQ(report["campaign_faults"], nlohmann::json::array()) << report["campaign_faults"];
    EXPECT_EQ(report["campaign_end"], "Level 3 is passed");
    const nlohmann::json& attempts = report["campaign"];
    ASSERT_GE(attempts.size(), 3u);
    int bought = 0;
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        const nlohmann::json& a = attempts[i];
        SCOPED_TRACE(a.dump());
        // The level starts with what the shopping left; the shopping spent at most the purse.
        ASSERT_TRUE(a.contains("after_shopping"));
        EXPECT_EQ(a["money_before"], a["after_shopping"]["money"]);
        EXPECT_LE(a["after_shopping"]["money"], a["before_shopping"]["money"]);
        EXPECT_EQ(a["after_shopping"]["plane"], a["plane"]);
        bought += static_cast<int>(a["bought"].size());
        // The kits are topped up to the era's stock as far as the money goes.
        const nlohmann::json& before = a["before_shopping"];
        const int kits = Skivra::StockFor(Skivra::EndgameMode::KillAllUnits, 1).Repairs;
        EXPECT_GE(a["after_shopping"]["repairs"].get<int>(),
                  std::min(kits, before["repairs"].get<int>() + before["money"].get<int>() / 30));
        // The menu pays what the level added and more (the toast, the lessons), never less.
        if (i > 0) {
            EXPECT_GE(a["before_shopping"]["money"], attempts[i - 1]["money_after"]);
        }
    }
    EXPECT_GT(bought, 0) << "two visits to the shop buy something";
    EXPECT_EQ(attempts.back()["level"], "Level 3");
    EXPECT_EQ(attempts.back()["outcome"], "victory");

    const SaveData saved = Saved();
    const nlohmann::json& final = report["campaign_final"];
    EXPECT_EQ(saved.Money, final["money"]);
    EXPECT_EQ(saved.Repairs, final["repairs"]);
    EXPECT_EQ(saved.Fuel, final["fuel"]);
    for (const auto& [type, amount] : saved.BombsAmount)
        EXPECT_EQ(amount,
                  final["bombs"][std::string(BrimoLib::Extensions::Enum<BombType>::Name(type))]);
    for (const char* level : {"Level 1", "Level 2", "Level 3"})
        EXPECT_TRUE(saved.IsLevelPassed(level)) << level;
    EXPECT_LE(saved.Money - attempts.back()["money_after"].get<int>(),
              Skivra::GameSettings::GetNewLevelMoneyReward(saved.PlayerLevel) + 170)
        << "only the toast and the lessons add money in the menu";
}

}  // namespace
}  // namespace skivra_app
