#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/GameRun.h"
#include "engine/core/DataDir.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/UILabel.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveData.h"
#include "game/ui/Localizer.h"
#include "game/ui/ToastView.h"
#include "tests/app/GameRunFixture.h"

namespace skivra_app {
namespace {

using Skivra::SaveData;

// What the menu's toast shows at the end of a run (none once it is gone or switched off).
struct ToastReading {
    std::string Text;
    bool MoneyIconShown = false;
    std::string NewLevel, GameCompleted;  // the texts of the keys in the run's language
};

// The menu after a level: the toast that pays a new player level's money and the one that
// tells a player the campaign is over, each as the executable's menu scene shows it.
class MenuToastRunTest : public GameRunFixture {
protected:
    // Runs the menu scene for some frames of 1/60 s and reads the toast after the last one.
    std::optional<ToastReading> Menu(long frames) {
        options.Scene = "Main";
        options.Autopilot = false;
        options.Seconds.reset();
        options.Frames = frames;
        std::optional<ToastReading> toast;
        RunAndReport([&toast](engine::Application&) {
            const auto* view = engine::FindObjectOfType<Skivra::UI::ToastView>(true);
            if (!view || !view->gameObject().activeInHierarchy()) return;
            ToastReading r;
            if (const auto* label = view->Label.get()) r.Text = label->text;
            r.MoneyIconShown = view->MoneyIcon && view->MoneyIcon->activeInHierarchy();
            r.NewLevel = ::Localizer::Get("NewLevel");
            r.GameCompleted = ::Localizer::Get("GameCompleted1");
            toast = r;
        });
        return toast;
    }

    void WriteProgress(const std::function<void(SaveData&)>& change) {
        engine::DataDir::SetOverride(options.DataDir);
        SaveData progress = SaveData::Load(true);
        change(progress);
        progress.SaveLocal(true);
    }
};

// A level took the player from level 3 to 5: one toast, one bonus computed for level 5, paid
// half a second into the menu and saved with the flag cleared; a menu left sooner pays later.
TEST_F(MenuToastRunTest, ANewPlayerLevelIsToastedAndPaidOnce) {
    WriteProgress([](SaveData& p) {
        p.PlayerLevel = 5;
        p.NewLevelReached = true;
        p.Money = 100;
    });
    const int reward = Skivra::GameSettings::GetNewLevelMoneyReward(5);
    ASSERT_EQ(reward, 93);

    // Left after a fifth of a second: shown, not yet paid, still owed.
    std::optional<ToastReading> toast = Menu(12);
    ASSERT_TRUE(toast);
    EXPECT_FALSE(toast->NewLevel.empty());
    EXPECT_EQ(toast->Text, toast->NewLevel + "! +93");
    EXPECT_TRUE(toast->MoneyIconShown);
    EXPECT_TRUE(Saved().NewLevelReached);
    EXPECT_EQ(Saved().Money, 100);

    // The next menu start pays it.
    toast = Menu(60);
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->Text, toast->NewLevel + "! +93");
    SaveData saved = Saved();
    EXPECT_FALSE(saved.NewLevelReached);
    EXPECT_EQ(saved.Money, 100 + reward);

    // And only that one.
    EXPECT_FALSE(Menu(60)) << "no second toast";
    saved = Saved();
    EXPECT_EQ(saved.Money, 100 + reward);
    EXPECT_EQ(saved.PlayerLevel, 5);
}

// The campaign's last level won with the other 39 passed: the menu says the campaign is over
// (no coin), once; a new player level on the way is still paid. The level flown is Level 3's
// record under the last level's name, so the end of the campaign does not wait on the
// autopilot beating the real Level 40.
TEST_F(MenuToastRunTest, WinningTheLastLevelShowsTheCampaignEndOnce) {
    const std::filesystem::path extra = dir / "extra";
    std::filesystem::create_directories(extra / "scenes");
    {
        std::ifstream in(std::filesystem::path(engine::Resources::assetDir()) / "scenes" /
                         "Level 3.json");
        nlohmann::json record = nlohmann::json::parse(in);
        record["name"] = "Level 40";
        std::ofstream(extra / "scenes" / "Level 40.json") << record.dump(1);
    }
    WriteProgress([](SaveData& p) {
        for (int n = 1; n < 40; ++n) p.PassedLevels.push_back("Level " + std::to_string(n));
        p.PlayerLevel = 11;
    });

    options.ExtraAssets = extra.string();
    options.Scene = "Level 40";
    options.Autopilot = true;
    options.Seed = 2;
    options.Seconds = 45;
    ASSERT_EQ(RunAndReport()["level"]["outcome"], "victory");
    options.ExtraAssets.clear();
    SaveData saved = Saved();
    for (const auto& [name, reward] : Skivra::GameSettings::LevelsReward())
        ASSERT_TRUE(saved.IsLevelPassed(name)) << name;
    EXPECT_FALSE(saved.GameEndToastShown);
    ASSERT_TRUE(saved.NewLevelReached) << "the last level's reward raises level 11";
    const int money = saved.Money;
    const int reward = Skivra::GameSettings::GetNewLevelMoneyReward(saved.PlayerLevel);

    const std::optional<ToastReading> toast = Menu(60);
    ASSERT_TRUE(toast);
    EXPECT_FALSE(toast->GameCompleted.empty());
    EXPECT_EQ(toast->Text, toast->GameCompleted);
    EXPECT_FALSE(toast->MoneyIconShown);
    saved = Saved();
    EXPECT_TRUE(saved.GameEndToastShown);
    EXPECT_FALSE(saved.NewLevelReached);
    EXPECT_EQ(saved.Money, money + reward);

    EXPECT_FALSE(Menu(60)) << "the campaign's end is told once";
    EXPECT_EQ(Saved().Money, money + reward);
}

}  // namespace
}  // namespace skivra_app
