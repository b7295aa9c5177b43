#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameRun.h"
#include "engine/core/DataDir.h"
#include "engine/core/Resources.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveData.h"
#include "game/input/AirplaneController.h"
#include "tests/app/GameRunFixture.h"

namespace skivra_app {
namespace {

using Skivra::BombType;
using Skivra::PlaneProperty;
using Skivra::PlaneType;
using Skivra::SaveData;

// A player's first hour through the executable with one data directory: the levels flown by
// the autopilot, the menus clicked by a scripted mouse on a 1280 x 720 screen (pixel origin
// at the bottom left, so a UI point (x, y) is the pixel (640 + x, 360 + y)).
class HangarShopRunTest : public GameRunFixture {
protected:
    nlohmann::json Fly(const std::string& level) {
        options.Scene = level;
        options.Autopilot = true;
        options.Seed = 1;
        options.Seconds = 60;
        options.Frames.reset();
        options.InputFile.clear();
        return RunAndReport()["level"];
    }

    // Clicks at UI points in the menu scene, one every 30 frames after the main menu's
    // campaign button.
    void ClickThroughMenu(const std::vector<std::pair<int, int>>& points) {
        const std::string path = (dir / "menu.txt").string();
        std::ofstream script(path);
        int frame = 10;
        for (const auto& [x, y] : points) {
            script << "frame " << frame << "\nmouse move " << 640 + x << " " << 360 + y << "\n"
                   << "frame " << frame + 1 << "\nmouse down 0\n"
                   << "frame " << frame + 2 << "\nmouse up 0\n";
            frame += 30;
        }
        script.close();
        options.Scene = "Main";
        options.Autopilot = false;
        options.InputFile = path;
        options.Seconds.reset();
        options.Frames = frame + 10;
        EXPECT_EQ(RunGame(options, RunMode::Headless).exitCode, 0);
    }
};

// Where the menu's controls are (UI units from the screen's middle).
constexpr std::pair<int, int> CampaignButton{0, -40};
constexpr std::pair<int, int> ShopTab{0, 300};
constexpr std::pair<int, int> HangarTab{230, 300};
constexpr std::pair<int, int> Bomb2Slot{95, -141};
constexpr std::pair<int, int> QuantityPlus{230, -50};
constexpr std::pair<int, int> QuantityBuy{-140, -140};
constexpr std::pair<int, int> ArmorUpgrade{213, 190};
constexpr std::pair<int, int> Plane2Slot{-432, 120};
constexpr std::pair<int, int> PaymentYes{-140, -100};

TEST_F(HangarShopRunTest, BombsAfterLevel1ArmourPlane2AndLevel3FlownInIt) {
    ASSERT_EQ(Fly("Level 1")["outcome"], "victory");
    SaveData saved = Saved();
    ASSERT_GE(saved.PlayerLevel, 2) << "cluster bombs need level 2";
    ASSERT_TRUE(saved.NewLevelReached);
    const int money = saved.Money;
    ASSERT_GE(money, 3 * 8 + 50);

    // Three cluster bombs, then one armour step for Plane1.
    ClickThroughMenu({CampaignButton, ShopTab, Bomb2Slot, QuantityPlus, QuantityPlus, QuantityBuy,
                      HangarTab, ArmorUpgrade});
    saved = Saved();
    EXPECT_EQ(saved.BombsAmount[BombType::Bomb2], 3);
    EXPECT_EQ(saved.GetPlaneData(PlaneType::Plane1)->GetUpgradeValue(PlaneProperty::Armor), 1);
    // The first menu visit after Level 1 pays the shop lesson's 50 and the toast the new
    // level's 70, each once.
    EXPECT_FALSE(saved.NewLevelReached);
    EXPECT_EQ(saved.Money, money + 50 + 70 - 3 * 8 - 50);

    // Flying on until Plane2 (level 3, 250) can be bought: the first win of Level 3 pays
    // enough. (Level 2 is not used here: the autopilot does not win it once it carries
    // cluster bombs.)
    for (int runs = 0; runs < 4; ++runs) {
        saved = Saved();
        if (saved.PlayerLevel >= 3 && saved.Money >= 250) break;
        ASSERT_EQ(Fly("Level 3")["outcome"], "victory");
    }
    saved = Saved();
    ASSERT_GE(saved.PlayerLevel, 3);
    ASSERT_GE(saved.Money, 250);
    // A new player level from the Level 3 flights is paid by this menu visit's toast.
    const int toast =
        saved.NewLevelReached ? Skivra::GameSettings::GetNewLevelMoneyReward(saved.PlayerLevel) : 0;
    const int before = saved.Money;
    ClickThroughMenu({CampaignButton, ShopTab, Plane2Slot, PaymentYes});
    saved = Saved();
    EXPECT_TRUE(saved.HasPlane(PlaneType::Plane2));
    EXPECT_EQ(saved.SelectedPlane, PlaneType::Plane2);
    EXPECT_EQ(saved.Money, before + toast - 250);
    EXPECT_EQ(saved.BombsAmount[BombType::Bomb2], 3);
    EXPECT_EQ(saved.GetPlaneData(PlaneType::Plane1)->GetUpgradeValue(PlaneProperty::Armor), 1);

    const nlohmann::json level3 = Fly("Level 3");
    EXPECT_EQ(level3["outcome"], "victory");
    EXPECT_EQ(level3["plane"], "Plane2");
    EXPECT_TRUE(Saved().IsLevelPassed("Level 3"));
}

}  // namespace
}  // namespace skivra_app
