// The shipped options screen, opened as a player opens it: from the main menu of "Main" and
// from the pause dialog of a level.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/SoundVolumeAdapter.h"
#include "game/data/GameSettings.h"
#include "game/data/UserSettings.h"
#include "game/foundation/ServiceLocator.h"
#include "game/foundation/SignalProvider.h"
#include "game/input/CursorController.h"
#include "game/input/InputProfileCommands.h"
#include "game/level/GameMaster.h"
#include "game/level/OptionsMenuLocator.h"
#include "game/level/PauseManager.h"
#include "game/plane/Airplane.h"
#include "game/ui/DialogsManager.h"
#include "game/ui/MainMenuPanelView.h"
#include "game/ui/PauseDialogView.h"
#include "game/ui/SelectorBase.h"
#include "game/ui/StandaloneOptionsSection.h"
#include "game/ui/StartScreen.h"
#include "game/ui/YesNoDialogView.h"
#include "game/weapons/Gun.h"
#include "tests/game/GameTestFixture.h"

namespace Skivra::testing {
namespace {

using engine::KeyCode;
using Json = nlohmann::json;
using UI::LabelSelector;
using UI::SliderSelector;
using UI::Options::KeyMapper;
using UI::Options::StandaloneOptionsSection;

// Drives the options section through its own widgets and checks three places a choice can live:
// the preview in memory, the profile being edited in TempInputProfile(), and what Apply publishes
// and saves. A test opens the screen with OpenFromMainMenu() or OpenFromPause(), which fill the
// pointers below, then changes rows or keys and ends with Apply() or Back(). The part helpers read
// section, so they work only after one of those openings.
class OptionsScreenTest : public GameTest {
public:  // the table of changes below reaches the helpers
    // Adds one more input source for the given text; sources added earlier stay. The tests count
    // on frame numbers starting when the script is added, so "frame 1" is one frame after the
    // first lines however long the test has run.
    void Script(const std::string& text) {
        auto script = engine::ScriptedInput::Parse(text, "test script");
        ASSERT_TRUE(script);
        app->GetSystem<engine::InputSystem>()->AddSource(
            std::make_unique<engine::ScriptedInputSource>(*script));
    }

    // The helpers return void because the fatal ASSERT macros compile only in void functions, so
    // what they find goes into members instead of a return value.
    void LoadMainMenu() {
        ASSERT_TRUE(app->scenes().LoadSceneNow("Main"));
        Frames(2);
        menu = engine::FindObjectOfType<UI::MainMenuPanelView>();
        ASSERT_NE(menu, nullptr);
    }
    void OpenFromMainMenu() {
        LoadMainMenu();
        menu->OnOptionsClick();
        Frames(1);
        FindSection();
    }
    // A level with the options template published, as the main menu publishes it once a run.
    void LoadLevel() {
        // Done before the scene loads, so the template is already there when the pause dialog
        // comes to open the options.
        BrimoLib::Services::ServiceLocator::Instance().Provide<OptionsMenuLocator>(
            std::make_shared<OptionsMenuLocator>(
                engine::Resources::Load("Prefabs/UI/StandaloneOptions")));
        ASSERT_TRUE(app->scenes().LoadSceneNow("Test Flight"));
        Frames(2);
        ASSERT_NE(GameMaster::Plane(), nullptr);
    }
    // Shows the dialog directly, with no key press, then presses its options button. The frames
    // between let each view start before the next step uses it.
    void OpenFromPause() {
        LoadLevel();
        pause = UI::DialogsManager::Show<UI::PauseDialogView>(GUIElements::PauseDialogPanel);
        ASSERT_NE(pause, nullptr);
        Frames(2);
        pause->OnOptionsClick();
        Frames(1);
        FindSection();
    }
    // The section is looked up after opening, and the visibility check tells an open screen from
    // one that exists but is closed. The pointer stays good after closing: tests read IsVisible
    // through it after Apply and Back.
    void FindSection() {
        section = engine::FindObjectOfType<StandaloneOptionsSection>();
        ASSERT_NE(section, nullptr);
        ASSERT_TRUE(section->IsVisible);
    }

    template <class T>
    T& Part(const std::string& path) {
        // The path starts at the section's own transform, as in "Rows/Music". A missing object and
        // a missing component both end in the throw, since a reference cannot be null; GoogleTest
        // reports the exception as a failure of that test with the path in the message.
        engine::Transform* t = section->transform().Find(path);
        T* part = t ? t->gameObject().GetComponent<T>() : nullptr;
        if (!part) throw std::runtime_error("no " + path);
        return *part;
    }
    SliderSelector& Slider(const std::string& row) { return Part<SliderSelector>("Rows/" + row); }
    LabelSelector& Choice(const std::string& row) { return Part<LabelSelector>("Rows/" + row); }
    engine::UIButton& Button(const std::string& path) { return Part<engine::UIButton>(path); }
    engine::UIButton& KeyButton(const std::string& ev) { return Button("Keys/" + ev + "/Key"); }
    engine::UILabel& KeyLabel(const std::string& ev) {
        return Part<engine::UILabel>("Keys/" + ev + "/Key/Label");
    }
    // Runs the click handlers directly, with no pointer and no look at whether the button is
    // enabled. Tests that care about a locked button therefore check isEnabled() themselves, and
    // no mouse press or release reaches the input system.
    static void Click(engine::UIButton& btn) { btn.onClick.Execute(); }
    void Apply() { Click(Button("ApplyBtn")); }
    void Back() { Click(Button("BackBtn")); }
    // Picks the entry shown as text by stepping right, as the arrow does.
    void Pick(LabelSelector& selector, const std::string& text) {
        // The limit of ten steps ends the search when the text is not offered, and the assertion
        // then names the entry it stopped on. The text must be in the language the screen was
        // filled with: "Easy" is not found once Russian is applied.
        for (int i = 0; i < 10 && selector.Key() != text; ++i) selector.OnRightClick();
        ASSERT_EQ(selector.Key(), text);
    }
    // Clicks the action's key button, waits out the delay and releases the key.
    void Rebind(const std::string& ev, const std::string& key) {
        // The wait runs a little past HookDelay because input within the delay is ignored. The key
        // goes down at once and up at frame 1, and three frames cover both. Only the profile being
        // edited changes; Apply is still needed to play with the new key.
        Click(KeyButton(ev));
        Seconds(KeyMapper::HookDelay + 0.05);
        Script("key down " + key + "\nframe 1\nkey up " + key + "\n");
        Frames(3);
    }

    // Reads the disk and not the settings in memory, so a check on it proves that a save took
    // place. With no file it gives a null value, which still compares, so "nothing was written"
    // can be tested too.
    Json SettingsFile() const {
        std::ifstream in(UserSettings::FilePath());
        if (!in) return Json();
        std::stringstream text;
        text << in.rdbuf();
        return Json::parse(text.str());
    }
    // The profile the game plays with, as against section->TempInputProfile(), which holds the
    // edits until Apply.
    static std::shared_ptr<BrimoLib::Commands::KeyProfile> Published() {
        return BrimoLib::Commands::CurrentInputProfile();
    }
    CursorController& Cursor() {
        auto* cursor = engine::FindObjectOfType<CursorController>();
        if (!cursor) throw std::runtime_error("no cursor");
        return *cursor;
    }

    // Set by the opening helpers and not owned here. They point into the loaded scene, so loading
    // another one means finding them again.
    UI::MainMenuPanelView* menu = nullptr;
    UI::PauseDialogView* pause = nullptr;
    StandaloneOptionsSection* section = nullptr;
};

TEST_F(OptionsScreenTest, TheMainMenuOpensTheSharedSectionAndBackReturnsToTheButtons) {
    OpenFromMainMenu();
    const Json before = SettingsFile();  // the language chosen at the first start
    EXPECT_EQ(section->transform().parent(), &menu->transform());
    EXPECT_EQ(menu->CurrentMenu, MenuMode::Options);
    Back();
    EXPECT_EQ(menu->CurrentMenu, MenuMode::MainMenu);
    EXPECT_FALSE(section->IsVisible);
    // Gives a save put off to the next frame the chance to happen, so the comparison would catch
    // that as well.
    Frames(1);
    EXPECT_EQ(SettingsFile(), before) << "back saves nothing";
}

// Volumes, sensitivity and the cursor are heard and seen at once, and back puts them back.
TEST_F(OptionsScreenTest, PreviewsFollowTheSlidersAndBackRollsThemBack) {
    OpenFromMainMenu();
    // A sound made for the test, with no volume set on it, so its volume can be compared with the
    // setting directly.
    engine::GameObject* sfx = engine::CreateGameObject("Designed sound");
    auto* source = &sfx->AddComponent<engine::AudioSource>();
    sfx->AddComponent<SoundVolumeAdapter>();
    // The menu's own music player (the first one of a run stays; a second would go).
    MusicPlayer* player = MusicPlayer::Instance();
    ASSERT_NE(player, nullptr);
    Frames(1);
    UserSettings& settings = UserSettings::Instance();
    // Copied before the first click, because the previews write into the same settings object.
    const float music = settings.MusicVolume(), sound = settings.SoundVolume();
    const float scale = settings.CursorScale, sense = Published()->Sense;

    // One arrow click moves a slider by 0.1 of its length. Sensitivity runs from 0 to 3 over that
    // length, so the same click adds 0.3 to Sense. The starting values must leave room for a step
    // in the direction clicked.
    Slider("Music").OnRightClick();
    Slider("Sound").OnLeftClick();
    Slider("Sensitivity").OnRightClick();
    Slider("CursorSize").OnRightClick();
    EXPECT_NEAR(settings.MusicVolume(), music + 0.1f, 1e-5);
    EXPECT_NEAR(settings.SoundVolume(), sound - 0.1f, 1e-5);
    EXPECT_NEAR(source->volume(), sound - 0.1f, 1e-5) << "the sound sources follow at once";
    EXPECT_NEAR(player->MusicSource()->volume(), music + 0.1f, 1e-5) << "and the music";
    EXPECT_NEAR(section->TempInputProfile()->Sense, sense + 0.3f, 1e-5);
    EXPECT_EQ(Published()->Sense, sense) << "the published profile waits for Apply";
    EXPECT_GT(settings.CursorScale, scale);

    Back();
    // Exact equality is meant: back restores the remembered value. Stepping 0.1 up and then 0.1
    // down again could leave a rounding difference.
    EXPECT_EQ(settings.MusicVolume(), music);
    EXPECT_EQ(settings.SoundVolume(), sound);
    EXPECT_NEAR(source->volume(), sound, 1e-5);
    EXPECT_NEAR(player->MusicSource()->volume(), music, 1e-5);
    EXPECT_EQ(settings.CursorScale, scale);
    EXPECT_EQ(Published()->Sense, sense);
}

TEST_F(OptionsScreenTest, ApplyStoresTheChoicesSavesTheFileAndKeepsThemAfterClosing) {
    OpenFromMainMenu();
    Slider("Sensitivity").SetValue(0.5f);
    Slider("Music").SetValue(0.2f);
    Slider("Sound").SetValue(0.9f);
    Pick(Choice("Difficulty"), "Very hard");
    Apply();
    EXPECT_FALSE(section->IsVisible);
    EXPECT_EQ(menu->CurrentMenu, MenuMode::MainMenu);
    const UserSettings& settings = UserSettings::Instance();
    EXPECT_EQ(settings.Difficulty, DifficultyLevel::VeryHard);
    // Closing by Back undoes the previews, and Apply closes the screen too, so this fails if the
    // closing after Apply still rolls back.
    EXPECT_FLOAT_EQ(settings.MusicVolume(), 0.2f) << "not rolled back by the closing";
    EXPECT_FLOAT_EQ(Published()->Sense, 1.5f);
    const Json file = SettingsFile();
    // Difficulty is stored as a number. The tests here pin Easy to 0, Hard to 2 and Very hard to
    // 3, so reordering the levels would change the meaning of files already saved.
    EXPECT_EQ(file["Difficulty"], 3);
    EXPECT_FLOAT_EQ(file["MusicVolume"].get<float>(), 0.2f);
    EXPECT_FLOAT_EQ(file["SoundVolume"].get<float>(), 0.9f);
    // The place in the list is fixed: the gamepad profile is entry 0 and the keyboard profile
    // entry 1.
    EXPECT_EQ(file["InputProfiles"][1]["Mode"], "Keyboard");
    EXPECT_FLOAT_EQ(file["InputProfiles"][1]["Sense"].get<float>(), 1.5f);
}

// Each change, applied alone, reaches the settings file.
TEST_F(OptionsScreenTest, TheSettingsFileHoldsEachChangeAfterApply) {
    // The change receives the fixture, so a table entry can use its helpers, and the check
    // receives the file as read after Apply. The label shows up in the failure output.
    struct Case {
        const char* what;
        std::function<void(OptionsScreenTest&)> change;
        std::function<void(const Json&)> check;
    };
    // The cases run in order on the same settings, so earlier choices stay in force. Difficulty
    // must come before language, since its entry is picked by its English text; the key case after
    // it uses no translated text. Expected numbers follow each slider's range: the right end of
    // the cursor size is a scale of 1.4, while the tint is stored as the slider value itself.
    const Case cases[] = {
        {"music", [](auto& t) { t.Slider("Music").SetValue(0.3f); },
         [](const Json& f) { EXPECT_FLOAT_EQ(f["MusicVolume"].get<float>(), 0.3f); }},
        {"sound", [](auto& t) { t.Slider("Sound").SetValue(0.0f); },
         [](const Json& f) { EXPECT_EQ(f["SoundVolume"].get<float>(), 0.0f); }},
        {"cursor size", [](auto& t) { t.Slider("CursorSize").SetValue(1.0f); },
         [](const Json& f) { EXPECT_FLOAT_EQ(f["CursorScale"].get<float>(), 1.4f); }},
        {"cursor tint", [](auto& t) { t.Slider("CursorTint").SetValue(0.3f); },
         [](const Json& f) { EXPECT_FLOAT_EQ(f["CursorColorHue"].get<float>(), 0.3f); }},
        {"difficulty", [](auto& t) { t.Pick(t.Choice("Difficulty"), "Easy"); },
         [](const Json& f) { EXPECT_EQ(f["Difficulty"], 0); }},
        {"language", [](auto& t) { t.Pick(t.Choice("Language"), "Русский"); },
         [](const Json& f) { EXPECT_EQ(f["Language"], "Russian"); }},
        {"full screen",
         [](auto& t) { t.template Part<engine::UIToggle>("Rows/Fullscreen/Switch").Set(false); },
         [](const Json& f) { EXPECT_EQ(f["FullscreenMode"], false); }},
        {"resolution", [](auto&) {},
         [](const Json& f) {
             // Nothing is changed in this case: Apply writes the size in use even when the player
             // did not touch the row.
             EXPECT_EQ(f["Resolution"]["width"], 1280);
             EXPECT_EQ(f["Resolution"]["height"], 720);
         }},
        {"key", [](auto& t) { t.Rebind("Fuel", "C"); },
         [](const Json& f) { EXPECT_EQ(f["InputProfiles"][1]["Keys"][3]["Code"], "C"); }},
    };
    LoadMainMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menu->OnOptionsClick();
        Frames(1);
        // Found anew on each round, which also checks that the screen really opened again after
        // the last Apply closed it.
        FindSection();
        c.change(*this);
        Apply();
        Frames(1);
        c.check(SettingsFile());
    }
    // Load() builds a second object from the file. Comparing both as JSON catches a field that is
    // written but not read back, which the single checks above would miss.
    EXPECT_EQ(UserSettings::Load().ToJson(), UserSettings::Instance().ToJson())
        << "the file reads back as the settings in memory";
}

// Language first (the labels re-localise), difficulty, the screen, volumes, the profile with
// the file saved, then the difficulty signal, and only then does the screen close.
TEST_F(OptionsScreenTest, ApplySetsLanguageFirstAndAnnouncesDifficultyAfterTheSave) {
    OpenFromMainMenu();
    Pick(Choice("Language"), "Русский");
    Pick(Choice("Difficulty"), "Hard");
    Slider("Music").SetValue(0.1f);
    std::vector<std::string> seen;
    auto onLanguage = SignalProvider::OnLanguageUpdatedSignal.Connect([&] {
        seen.push_back("language");
        // The new texts must be in place before the signal goes out, or labels that refresh on it
        // would fetch the old language.
        EXPECT_EQ(engine::Localization::Main().Get("Apply"), "Применить");
        EXPECT_EQ(UserSettings::Instance().Difficulty, DifficultyLevel::Normal)
            << "difficulty comes after the language";
    });
    auto onDifficulty = SignalProvider::OnDifficultyChangedSignal.Connect([&](DifficultyLevel d) {
        seen.push_back("difficulty");
        EXPECT_EQ(d, DifficultyLevel::Hard);
        // The handler runs inside Apply, so reading the file here shows the disk as it is when the
        // signal fires. The same check after Apply would pass even if the save came later.
        const Json file = SettingsFile();
        EXPECT_EQ(file["Language"], "Russian") << "the file was saved before the signal";
        EXPECT_EQ(file["Difficulty"], 2);
        EXPECT_FLOAT_EQ(file["MusicVolume"].get<float>(), 0.1f);
        EXPECT_TRUE(section->IsVisible) << "the screen closes last";
    });
    Apply();
    // Comparing the whole list checks the order and also that each signal fired exactly once.
    EXPECT_EQ((std::vector<std::string>{"language", "difficulty"}), seen);
    EXPECT_FALSE(section->IsVisible);
}

TEST_F(OptionsScreenTest, ALanguageChangeRelabelsEveryVisibleLabelAndTheSelectors) {
    OpenFromMainMenu();
    Pick(Choice("Language"), "Русский");
    Apply();
    Frames(1);
    // Counts the labels really compared, so the test cannot pass because the search found none or
    // skipped them all.
    int checked = 0;
    for (engine::UILocalize* localize : engine::FindObjectsOfType<engine::UILocalize>()) {
        auto* label = localize->gameObject().GetComponent<engine::UILabel>();
        if (!label || localize->key.empty()) continue;
        EXPECT_EQ(label->text, engine::Localization::Main().Get(localize->key)) << localize->key;
        ++checked;
    }
    EXPECT_GE(checked, 3) << "the main menu's buttons at least";
    EXPECT_EQ(menu->transform()
                  .Find("Buttons/CampaignBtn/Label")
                  ->gameObject()
                  .GetComponent<engine::UILabel>()
                  ->text,
              "Кампания");
    menu->OnOptionsClick();
    Frames(1);
    EXPECT_EQ(Choice("Difficulty").Key(), "Обычная") << "the selectors are filled anew";
    EXPECT_EQ(Choice("InputMode").Key(), "Клавиатура и мышь");
    EXPECT_EQ(Part<engine::UILabel>("Rows/Music/Title").text, "Музыка");
}

TEST_F(OptionsScreenTest, RebindingShowsTheWaitThenTheNewKeyAndEscapeCancels) {
    OpenFromMainMenu();
    Click(KeyButton("FireGuns"));
    // The placeholder shows from the click itself, before the delay is over and any key can be
    // taken.
    EXPECT_EQ(KeyLabel("FireGuns").text, "<...>");
    // The click's own release, within the delay, is not taken.
    Script("mouse down 0\nframe 1\nmouse up 0\n");
    Frames(3);
    EXPECT_EQ(section->TempInputProfile()->GetKey(KeyEvent::FireGuns), KeyCode::Mouse1);
    // Lets the delay run out in full, so that the next key released is one the rebind accepts.
    Seconds(KeyMapper::HookDelay);
    Click(KeyButton("Fuel"));
    EXPECT_EQ(KeyLabel("Fuel").text, "X") << "another button waits while one key is awaited";
    // F goes to FireGuns, whose wait began first; the click on Fuel in between neither took over
    // the wait nor queued a second one.
    Script("key down F\nframe 1\nkey up F\n");
    Frames(3);
    EXPECT_EQ(KeyLabel("FireGuns").text, "F");
    EXPECT_EQ(section->TempInputProfile()->GetKey(KeyEvent::FireGuns), KeyCode::F);

    // Escape has two listeners here, the rebind and the screen's own way back. The checks below
    // make sure one press reaches only the first of them.
    Rebind("Repairs", "Escape");
    EXPECT_EQ(KeyLabel("Repairs").text, "Z") << "Escape cancels and is never bound";
    EXPECT_EQ(section->TempInputProfile()->GetKey(KeyEvent::Repairs), KeyCode::Z);
    EXPECT_TRUE(section->IsVisible) << "the press that cancelled did not close the screen";
    EXPECT_EQ(menu->CurrentMenu, MenuMode::Options);
    Script("key down Escape\nframe 1\nkey up Escape\n");
    Frames(3);
    EXPECT_EQ(menu->CurrentMenu, MenuMode::MainMenu) << "with no rebind, Escape goes back";
}

TEST_F(OptionsScreenTest, GenericPadButtonsAreSkippedAndThePadsOwnCodeIsBound) {
    for (int b = 0; b < engine::kControllerButtons; ++b)
        EXPECT_FALSE(KeyMapper::IsBindable(engine::JoystickButton(b))) << b;
    // With a pad number the code belongs to that pad alone and can be bound; the one-argument form
    // in the loop is the code shared by all pads.
    EXPECT_TRUE(KeyMapper::IsBindable(engine::JoystickButton(0, 0)));
    EXPECT_TRUE(KeyMapper::IsBindable(KeyCode::Mouse6));
    EXPECT_FALSE(KeyMapper::IsBindable(KeyCode::Escape));
    EXPECT_FALSE(KeyMapper::IsBindable(KeyCode::None));

    // A pad's button releases the generic code (330) and the pad's own (350) together: the
    // scan passes over the first.
    // A pad player stands on the key (the pad's confirm reaches the stop it is on too).
    OpenFromMainMenu();
    engine::UICamera::SetControllerNavigationObject(&KeyButton("SpeedBoost").gameObject());
    Click(KeyButton("SpeedBoost"));
    Seconds(KeyMapper::HookDelay + 0.05);
    // Scripts number pads from 0 and the key codes from 1, so A on pad 0 is Joystick1Button0.
    Script("pad add 0 Test Pad\npad 0 down A\nframe 1\npad 0 up A\n");
    Frames(3);
    EXPECT_EQ(KeyLabel("SpeedBoost").text, "A") << "named as on the pad";
    EXPECT_EQ(section->TempInputProfile()->GetKey(KeyEvent::SpeedBoost), KeyCode::Joystick1Button0);
}

TEST_F(OptionsScreenTest, TwoActionsOnOneKeyAreShownAndBothKept) {
    OpenFromMainMenu();
    auto& note = *section->transform().Find("Rows/SharedKeyNote");
    EXPECT_FALSE(note.gameObject().activeSelf());
    // Taken before any clash, as the reference for the plain colour.
    const engine::Color normal = KeyLabel("FireGuns").color;
    // Space is already the key of SpeedBoost, so this makes a clash. Both labels take the warning
    // colour while Fuel, which shares nothing, keeps its own.
    Rebind("FireGuns", "Space");
    EXPECT_TRUE(note.gameObject().activeSelf());
    EXPECT_NE(KeyLabel("FireGuns").color, normal);
    EXPECT_EQ(KeyLabel("SpeedBoost").color, KeyLabel("FireGuns").color);
    EXPECT_EQ(KeyLabel("Fuel").color, normal);
    Apply();
    const auto& profile = *Published();
    EXPECT_EQ(profile.GetKey(KeyEvent::SpeedBoost), KeyCode::Space) << "no binding is dropped";
    EXPECT_EQ(profile.GetKey(KeyEvent::FireGuns), KeyCode::Space);
    menu->OnOptionsClick();
    Frames(1);
    // The marks are worked out from the bindings when the screen opens, not only at the moment of
    // a rebind.
    EXPECT_NE(KeyLabel("FireGuns").color, normal) << "still shared when shown again";
    Rebind("FireGuns", "G");
    EXPECT_FALSE(note.gameObject().activeSelf()) << "the player resolved it";
    EXPECT_EQ(KeyLabel("FireGuns").color, normal);
    // SpeedBoost was not touched, yet its mark goes too: a rebind has to refresh the other labels,
    // not just the one that changed.
    EXPECT_EQ(KeyLabel("SpeedBoost").color, normal);
}

// A player with a pad picks the gamepad mode in the main menu: the pad's bindings show by the
// names on the pad, the actions the pad profile has no binding for cannot be clicked, a pad
// button rebinds, and Apply makes the pad the control that is played.
TEST_F(OptionsScreenTest, ThePadsBindingsAreShownRemappedAndPlayedAfterApply) {
    OpenFromMainMenu();
    Pick(Choice("InputMode"), "Gamepad");
    // Choosing the mode swaps the profile being edited, so the key labels, locks and sensitivity
    // that follow belong to the pad.
    EXPECT_EQ(section->TempInputProfile()->Mode, InputMode::Gamepad);
    EXPECT_EQ(KeyLabel("FireGuns").text, "Y");
    EXPECT_EQ(KeyLabel("Fuel").text, "RB");
    EXPECT_EQ(Part<engine::UILabel>("Keys/BombSelection").text,
              engine::Localization::Main().Get("GamepadTriggers"));
    EXPECT_TRUE(KeyButton("FireGuns").isEnabled());
    EXPECT_FALSE(KeyButton("DirectDropBomb1").isEnabled()) << "the pad has no direct drops";

    Click(KeyButton("FireGuns"));
    Seconds(KeyMapper::HookDelay + 0.05);
    Script("pad add 0 Test Pad\npad 0 down RB\nframe 1\npad 0 up RB\n");
    Frames(3);
    EXPECT_EQ(KeyLabel("FireGuns").text, "RB");
    Slider("Sensitivity").SetValue(0.2f);
    Apply();
    EXPECT_EQ(UserSettings::Instance().InputMode, InputMode::Gamepad);
    EXPECT_EQ(Published()->Mode, InputMode::Gamepad);
    // RB is button 5 of the first pad, in the pad's own code and not the shared one.
    EXPECT_EQ(Published()->GetKey(KeyEvent::FireGuns), engine::JoystickButton(0, 5));
    const Json file = SettingsFile();
    EXPECT_EQ(file["InputMode"], "Gamepad");
    EXPECT_EQ(file["InputProfiles"][0]["Mode"], "Gamepad");
    // The slider at 0.2 of a range of 3 gives 0.6.
    EXPECT_FLOAT_EQ(file["InputProfiles"][0]["Sense"].get<float>(), 0.6f);

    // Back on the keyboard: every action can be clicked again.
    menu->OnOptionsClick();
    Frames(1);
    Pick(Choice("InputMode"), "Keyboard and mouse");
    EXPECT_TRUE(KeyButton("DirectDropBomb1").isEnabled());
    EXPECT_EQ(KeyLabel("DirectDropBomb1").text, "Alpha2");
    Apply();
    EXPECT_EQ(UserSettings::Instance().InputMode, InputMode::Keyboard);
}

// Without a mouse: the arrows of every row are on the key and pad navigation, and from the
// right arrows the next step right is the key panel.
TEST_F(OptionsScreenTest, EveryRowAndTheKeyPanelCanBeReachedWithoutAMouse) {
    OpenFromMainMenu();
    // Pairs the last stop of each row, from top to bottom, with the key button beside it. A new
    // row or key needs its pair here.
    const std::pair<const char*, const char*> rows[] = {
        {"Music/Right", "SpeedBoost"},           {"Sound/Right", "FireGuns"},
        {"Sensitivity/Right", "FireBomb"},       {"CursorSize/Right", "Fuel"},
        {"CursorTint/Right", "Repairs"},         {"Difficulty/Right", "DirectDropBombBase"},
        {"Language/Right", "DirectDropBomb1"},   {"InputMode/Right", "DirectDropBomb2"},
        {"Resolution/Right", "DirectDropBomb3"}, {"Fullscreen/Switch", "DirectDropBombPremium"}};
    for (const auto& [stop, ev] : rows) {
        SCOPED_TRACE(stop);
        auto& last = Part<engine::UIKeyNavigation>(std::string("Rows/") + stop);
        auto& key = Part<engine::UIKeyNavigation>(std::string("Keys/") + ev + "/Key");
        EXPECT_EQ(last.GetRight(), &key.gameObject()) << "right leads on to the key beside";
        EXPECT_EQ(key.GetLeft(), &last.gameObject()) << "and back";
        const std::string row = std::string(stop).substr(0, std::string(stop).find('/'));
        // The full screen row has a single switch and no arrow pair, so there is no left stop to
        // check.
        if (row == "Fullscreen") continue;
        auto& left = Part<engine::UIKeyNavigation>("Rows/" + row + "/Left");
        EXPECT_EQ(left.GetRight(), &last.gameObject());
        EXPECT_EQ(last.GetLeft(), &left.gameObject());
    }
    // Up from Back climbs into the rows.
    engine::GameObject* up = Part<engine::UIKeyNavigation>("BackBtn").GetUp();
    ASSERT_NE(up, nullptr);
    // The stop that is reached sits in a row and the row sits in "Rows", so two steps up must give
    // that name. Which row it is stays open.
    const engine::Transform* row = up->transform().parent();
    ASSERT_TRUE(row && row->parent());
    EXPECT_EQ(row->parent()->gameObject().name(), "Rows");
}

TEST_F(OptionsScreenTest, RemovingProgressAsksFirstAndKeepsTheTutorialPreferences) {
    // An amount unlike that of a new save, written out, so that the removal has something to
    // remove.
    SaveData::Instance().Money = 5000;
    SaveData::Instance().Save(true);
    engine::Prefs::SetInt("FirstTutorStarted", 1);
    engine::Prefs::SetInt("TutorPlaneUpgraded", 1);
    engine::Prefs::Save();
    OpenFromMainMenu();
    engine::UIButton& remove = Button("RemoveSaves");
    ASSERT_TRUE(remove.gameObject().activeInHierarchy());
    Click(remove);
    Frames(1);
    auto* dialog = engine::FindObjectOfType<UI::YesNoDialogView>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SaveData::Instance().Money, 5000) << "nothing is removed before the answer";
    dialog->OnYesClick();
    Frames(1);
    // A freshly built SaveData gives the starting amount, so the test holds if that amount is
    // changed.
    EXPECT_EQ(SaveData::Instance().Money, SaveData().Money);
    EXPECT_TRUE(app->quitRequested()) << "the game closes to start afresh";
    // Reads the preferences back from storage, because values left only in memory would be lost at
    // the next start.
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt("FirstTutorStarted"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("TutorPlaneUpgraded"), 1);
}

TEST_F(OptionsScreenTest, InALevelRemovalIsHiddenAndTheInputModeIsFixed) {
    OpenFromPause();
    EXPECT_FALSE(Button("RemoveSaves").gameObject().activeSelf());
    EXPECT_FALSE(Button("Rows/InputMode/Left").isEnabled());
    EXPECT_FALSE(Button("Rows/InputMode/Right").isEnabled());
    // Shows that the lock is on the input mode alone and not on the whole screen.
    EXPECT_TRUE(Button("Rows/Difficulty/Left").isEnabled());
    Back();
    EXPECT_EQ(pause->CurrentMenu, MenuMode::MainMenu) << "back returns to the pause buttons";
    // Leaving the options goes back one level only; the game stays paused until the player
    // continues.
    EXPECT_TRUE(PauseManager::IsPaused());
    Frames(1);
    EXPECT_TRUE(pause->transform().Find("PauseButtons")->gameObject().activeSelf());
}

TEST_F(OptionsScreenTest, DifficultyAppliedInThePauseDialogChangesThePlanesArmour) {
    OpenFromPause();
    Airplane* plane = GameMaster::Plane();
    const float normal = plane->MaxHealth;
    Pick(Choice("Difficulty"), "Easy");
    Apply();
    // The old bonus is divided out before the new one is multiplied in, so changes do not pile up.
    // With bonuses of, say, 1 and 1.5, a health of 100 becomes 150, and going back gives 100
    // again.
    EXPECT_FLOAT_EQ(plane->MaxHealth,
                    normal / GameSettings::GetAirplaneHpBonus(DifficultyLevel::Normal) *
                        GameSettings::GetAirplaneHpBonus(DifficultyLevel::Easy));
    // The formula would also hold if both bonuses were equal; this makes sure that Easy really
    // gives more.
    EXPECT_GT(plane->MaxHealth, normal);
}

TEST_F(OptionsScreenTest, AKeyReboundInThePauseDialogFiresInTheLevel) {
    OpenFromPause();
    Rebind("FireGuns", "F");
    Apply();
    pause->OnContinueClick();
    Frames(2);
    ASSERT_FALSE(PauseManager::IsPaused());
    Airplane* plane = GameMaster::Plane();
    // The key is held for ten frames. The check after five finds it down, and the one after
    // fifteen finds it released.
    Script("key down F\nframe 10\nkey up F\n");
    Frames(5);
    EXPECT_TRUE(plane->MachineGun->IsActive) << "the new key fires";
    Frames(10);
    EXPECT_FALSE(plane->MachineGun->IsActive);
    // Mouse1 was the key for FireGuns before the rebind.
    Script("mouse down 1\nframe 10\nmouse up 1\n");
    Frames(5);
    EXPECT_FALSE(plane->MachineGun->IsActive) << "the old key does not";
}

TEST_F(OptionsScreenTest, EscapeWhileRebindingInThePauseDialogClosesNeither) {
    OpenFromPause();
    // Three things could answer this Escape: the rebind, the options and the pause dialog. Only
    // the rebind may.
    Rebind("FireGuns", "Escape");
    EXPECT_TRUE(section->IsVisible);
    EXPECT_TRUE(pause->IsVisible);
    EXPECT_TRUE(PauseManager::IsPaused());
    EXPECT_EQ(KeyLabel("FireGuns").text, "Mouse1");
}

TEST_F(OptionsScreenTest, TheCursorSizeAndTintShowAtOnceInALevelAndStayAfterApply) {
    OpenFromPause();
    // The pointer is drawn over the pause dialog and its options, not under their shade.
    ASSERT_EQ(engine::FindGameObjectsWithTag("CursorPanel").size(), 1u);
    auto* cursorPanel = Cursor().GetComponentInParent<engine::UIPanel>();
    ASSERT_NE(cursorPanel, nullptr);
    EXPECT_GE(cursorPanel->depth, pause->GetComponent<engine::UIPanel>()->depth);
    engine::UISprite& sprite = *Cursor().Sprite;
    // The width at the starting size, against which both the larger and the smaller cursor are
    // measured.
    const float width = sprite.width;
    Slider("CursorSize").SetValue(1.0f);
    EXPECT_GT(sprite.width, width * 1.5f);
    Slider("CursorTint").SetValue(0.33f);
    EXPECT_EQ(sprite.color, UserSettings::Instance().GetCursorColor());
    EXPECT_NE(sprite.color, engine::Color::white());
    Back();
    EXPECT_EQ(sprite.width, width) << "back puts the cursor back";
    // White leaves the sprite's own colours as they are, so an untouched setting means no tint.
    EXPECT_EQ(sprite.color, engine::Color::white());

    pause->OnOptionsClick();
    Frames(1);
    Slider("CursorSize").SetValue(0.0f);
    Slider("CursorTint").SetValue(0.6f);
    Apply();
    pause->OnContinueClick();
    Frames(2);
    EXPECT_LT(sprite.width, width) << "the in-level cursor keeps the size";
    // The slider value is the hue, at full saturation and brightness: 0.6 gives red 0, green 0.4
    // and blue 1.
    EXPECT_EQ(sprite.color, engine::Color::HSVToRGB(0.6f, 1, 1));
}

// The size chosen is used again at the next start; a display that no longer offers it gives
// the desktop size, with one line saying so.
TEST(StartResolutionTest, TheStoredSizeWhenOfferedElseTheDesktopsWithOneLine) {
    // Sizes are matched by width and height alone. The stored size has a refresh rate of 0 and
    // still matches 1920 x 1080 at 60 and at 144, and the result keeps 0 even when the desktop
    // size is used.
    const std::vector<engine::Resolution> offered = {
        {1280, 720, 60}, {1920, 1080, 60}, {1920, 1080, 144}};
    const engine::Resolution desktop{2560, 1440, 60};
    // Must exist before the calls, so that it catches the line they write.
    engine::LogCapture log;
    EXPECT_EQ(UI::StartScreen::StartResolution({1920, 1080, 0}, offered, desktop),
              (engine::Resolution{1920, 1080, 0}));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(UI::StartScreen::StartResolution({1600, 900, 0}, offered, desktop),
              (engine::Resolution{2560, 1440, 0}));
    // Fatal, because the next check reads the first line and needs it to be there.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Text,
              "The screen resolution 1600 x 900 is not offered by the display; using the "
              "desktop size 2560 x 1440");
}

TEST_F(OptionsScreenTest, TheAppliedScreenModeIsReadBackAtTheNextStart) {
    OpenFromMainMenu();
    Part<engine::UIToggle>("Rows/Fullscreen/Switch").Set(false);
    Apply();
    // Drops the settings in memory, so the next Instance() has to read the file as a new start
    // would.
    UserSettings::ForgetInstance();
    const UserSettings& next = UserSettings::Instance();
    EXPECT_EQ(next.Resolution, (engine::Resolution{1280, 720, 0}));
    EXPECT_FALSE(next.FullscreenMode);
}

}  // namespace
}  // namespace Skivra::testing
