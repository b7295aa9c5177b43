/*
 * Tests the widgets that show localized text or a sliding value: the language choice at start, a
 * selector that steps through options, a world text that is translated again on a signal, and a
 * progress bar that tweens. The language, the settings and the process environment are shared
 * between tests, so the helpers set them up and put the language and environment back. The
 * selector and bar fixtures connect to the widget's change signal and store what it reports, which
 * lets a test check both the visible state and the announcements.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "game/GameTestFixture.h"
#include "game/data/UserSettings.h"
#include "game/foundation/SignalProvider.h"
#include "game/ui/LocalizeTextMesh.h"
#include "game/ui/Localizer.h"
#include "game/ui/SelectorBase.h"
#include "game/ui/TweenProgressBar.h"

namespace {

using namespace Skivra;
using Skivra::UI::LabelSelector;

// Sets the device's language for one test and puts the old one back.
class SystemLanguage {
public:
    // The old value of each variable is kept before it is cleared, with nullopt for one that was
    // not set. LC_ALL and LC_MESSAGES take precedence over LANG in the usual locale lookup, so a
    // value left in either could hide the locale under test.
    explicit SystemLanguage(const char* locale) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(name);
            _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("LANG", locale, 1);
    }
    // A variable that was absent is unset again, not set to an empty string. The language goes
    // back to English as well, since Localizer::Initialize may have changed it.
    ~SystemLanguage() {
        for (const auto& [name, value] : _saved)
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        engine::Localization::Main().SetLanguage("English");
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

class LabelWidgetsTest : public Skivra::testing::GameTest {
protected:
    void TearDown() override {
        // Runs even when a test stopped at a failed ASSERT, so a switch to Russian does not reach
        // the next test.
        engine::Localization::Main().SetLanguage("English");
        GameTest::TearDown();
    }
    static void FreshSettings() { UserSettings::Instance() = UserSettings::CreateNew(); }
};

TEST_F(LabelWidgetsTest, TheFirstStartFollowsTheDeviceLanguageAndSavesIt) {
    struct Case {
        const char* locale;
        Lanuages expected;
        const char* text;
    };
    for (const Case& c : {Case{"ru_RU.UTF-8", Lanuages::Russian, "Кампания"},
                          Case{"de_DE.UTF-8", Lanuages::English, "Campaign"},
                          Case{"en_GB.UTF-8", Lanuages::English, "Campaign"}}) {
        // Destroyed at the end of each pass, so every locale starts from the original environment.
        SystemLanguage device(c.locale);
        FreshSettings();
        Localizer::Initialize();
        EXPECT_EQ(UserSettings::Instance().Language, c.expected) << c.locale;
        // Reads the settings back through Load, so a language changed only in the Instance object
        // would not pass.
        EXPECT_EQ(UserSettings::Load().Language, c.expected) << "saved, " << c.locale;
        EXPECT_EQ(Localizer::Get("Campaign"), c.text);
    }
}

TEST_F(LabelWidgetsTest, AChosenLanguageStaysWhateverTheDevice) {
    SystemLanguage device("ru_RU.UTF-8");
    FreshSettings();
    // Set before Initialize, so the choice is already there when the Russian device language could
    // be taken over.
    UserSettings::Instance().Language = Lanuages::English;
    Localizer::Initialize();
    EXPECT_EQ(UserSettings::Instance().Language, Lanuages::English);
    EXPECT_EQ(Localizer::Get("Exit"), "Exit");
}

// A selector over the difficulty names, shown in the current language.
class SelectorTest : public LabelWidgetsTest {
protected:
    void SetUp() override {
        LabelWidgetsTest::SetUp();
        engine::GameObject* go = engine::CreateGameObject("Difficulty");
        label = &go->AddComponent<engine::UILabel>();
        selector = &go->AddComponent<LabelSelector>();
        connection = selector->OnValueChangedSignal.Connect(
            [this](const std::string& key, const std::any& value) {
                // Each announcement becomes text such as "Hard=2": the shown key, then the number
                // of the enum value.
                changes.push_back(
                    key + "=" +
                    std::to_string(static_cast<int>(std::any_cast<DifficultyLevel>(value))));
            });
        selector->Label = engine::Handle<engine::UILabel>(label);
    }
    // The first function gives each level its key, already translated, so the language has to be
    // set before this call. The second is a filter that drops VeryHard and leaves Easy, Normal and
    // Hard.
    void FillFromTheEnum() {
        selector->FromEnum<DifficultyLevel>(
            [](DifficultyLevel d) {
                return engine::Localization::Main().Get(
                    BrimoLib::Extensions::Enum<DifficultyLevel>::Name(d));
            },
            [](DifficultyLevel d) { return d != DifficultyLevel::VeryHard; });
    }
    engine::UILabel* label = nullptr;
    LabelSelector* selector = nullptr;
    std::vector<std::string> changes;
    engine::Connection connection;
};

TEST_F(SelectorTest, ItWrapsAtBothEndsAndAnnouncesEachShift) {
    FillFromTheEnum();
    EXPECT_EQ(label->text, "Easy");
    EXPECT_TRUE(changes.empty()) << "filling it announces nothing";
    // From Easy at index 0, one step left wraps to Hard; the two steps right then give Easy and
    // Normal, which is the order expected in changes.
    selector->Shift(-1);
    EXPECT_EQ(label->text, "Hard") << "left of the first is the last (VeryHard left out)";
    selector->Shift(1);
    EXPECT_EQ(label->text, "Easy") << "right of the last is the first";
    selector->Shift(1);
    EXPECT_EQ(changes, (std::vector<std::string>{"Hard=2", "Easy=0", "Normal=1"}));
}

TEST_F(SelectorTest, InRussianItShowsAndFindsTheRussianTexts) {
    ASSERT_TRUE(engine::Localization::Main().SetLanguage("Russian"));
    FillFromTheEnum();
    const std::string normal = engine::Localization::Main().Get("Normal");
    EXPECT_NE(normal, "Normal");
    // The keys are the translated names, so the Russian word finds the entry and the English
    // "Normal" below does not. The failed search logs the name of the selector's object, and
    // neither call announces a change.
    selector->SelectByKey(normal, false);
    EXPECT_EQ(label->text, normal);
    EXPECT_EQ(std::any_cast<DifficultyLevel>(selector->Data()), DifficultyLevel::Normal);
    selector->SelectByKey("Normal", true);
    EXPECT_TRUE(log.Contains("Failed SelectByKey for Difficulty, key: Normal"));
    EXPECT_EQ(label->text, normal) << "an unknown key keeps the value";
    EXPECT_TRUE(changes.empty());
}

TEST_F(SelectorTest, TheButtonsShiftIt) {
    engine::GameObject* left = engine::CreateGameObject("Left");
    auto& leftBtn = left->AddComponent<engine::UIButton>();
    engine::GameObject* go = engine::CreateGameObject("Selector");
    // The object is switched off while it is put together, so LeftBtn is already assigned when the
    // selector becomes active.
    go->SetActive(false);
    auto& s = go->AddComponent<LabelSelector>();
    s.LeftBtn = engine::Handle<engine::UIButton>(&leftBtn);
    go->SetActive(true);
    s.Initialize({{"a", std::any(1)}, {"b", std::any(2)}, {"c", std::any(3)}});
    // Initialize leaves "a" selected, so the left button's single step wraps round to "c".
    left->SendMessage("OnClick");
    EXPECT_EQ(s.Key(), "c");
}

TEST_F(LabelWidgetsTest, LocalisedWorldTextsFollowTheLanguageChanges) {
    engine::GameObject* go = engine::CreateGameObject("Hint");
    auto& mesh = go->AddComponent<engine::TextMesh>();
    // The text starts out as the localization key and is then overwritten by the translation. The
    // Russian lookup further down still has to use the original key, not the English text that
    // replaced it.
    mesh.text = "HintRepair";
    go->AddComponent<UI::LocalizeTextMesh>();
    Frames(1);
    EXPECT_EQ(mesh.text, engine::Localization::Main().Get("HintRepair"));
    engine::Localization::Main().SetLanguage("Russian");
    SignalProvider::OnLanguageUpdatedSignal.Dispatch();
    EXPECT_EQ(mesh.text, engine::Localization::Main().Get("HintRepair"));
    // Guards the comparison above: if the lookup merely returned the key, both sides could match
    // with no translation at all.
    EXPECT_NE(mesh.text, "HintRepair");
}

// A bar of 0.25 s on game time.
class TweenProgressBarTest : public LabelWidgetsTest {
protected:
    void SetUp() override {
        LabelWidgetsTest::SetUp();
        engine::GameObject* go = engine::CreateGameObject("Bar");
        // Both components are in place before the object is switched on, so the tween can find its
        // bar on activation.
        go->SetActive(false);
        bar = &go->AddComponent<engine::UIProgressBar>();
        tween = &go->AddComponent<UI::TweenProgressBar>();
        go->SetActive(true);
        connection = tween->OnBarChangeSignal.Connect([this](float v) { reported.push_back(v); });
    }
    engine::UIProgressBar* bar = nullptr;
    UI::TweenProgressBar* tween = nullptr;
    std::vector<float> reported;
    engine::Connection connection;
};

TEST_F(TweenProgressBarTest, ItSlidesToTheNewValueOverItsDurationWithoutAnnouncingTheSteps) {
    // Jumps to 0.2, then slides to 0.6. At 60 frames a second, 8 frames are about 0.13 s, where an
    // even slide would stand near 0.41; after 20 frames, 0.33 s, the 0.25 s are over.
    tween->SetValue(0.2f, 0.6f);
    EXPECT_FLOAT_EQ(bar->value(), 0.2f);
    Frames(8);  // about half of 0.25 s
    EXPECT_GT(bar->value(), 0.3f);
    EXPECT_LT(bar->value(), 0.5f);
    Frames(12);
    EXPECT_FLOAT_EQ(bar->value(), 0.6f);
    EXPECT_EQ(reported, (std::vector<float>{0.2f})) << "only the set value is announced";
}

TEST_F(TweenProgressBarTest, BelowTheMinimumTheBarSnapsBackAndReportsTheMinimum) {
    tween->MinValue = 0.1f;
    bar->Set(0, true);  // dragged to 0
    EXPECT_FLOAT_EQ(bar->value(), 0.1f);
    ASSERT_FALSE(reported.empty());
    // Only the last report is checked, so an earlier report of the dragged value is allowed.
    EXPECT_FLOAT_EQ(reported.back(), 0.1f);
}

TEST_F(TweenProgressBarTest, SlidingToTheCurrentValueDoesNotRestart) {
    tween->SetValue(0.5f);
    tween->SetValueTo(0.9f);
    Frames(8);
    const float midway = bar->value();
    // The bar is asked to slide to where it already stands. Had this replaced the running slide,
    // the bar would stop at midway and not reach 0.9 in the next 12 frames.
    tween->SetValueTo(midway);
    Frames(12);
    EXPECT_FLOAT_EQ(bar->value(), 0.9f) << "the slide to 0.9 went on";
}

}  // namespace
