/*
 * Exercises writing the user settings to disk and reading them back: the exact stored text, the
 * round trip, and what Load does with missing, wrong or out-of-range members and with text it
 * cannot parse. Fixture tests work in a temporary data folder, put a file there or let Save make
 * one, then compare the loaded object, often through ToJson. Where a fault is expected to be
 * reported or passed over, a LogCapture is set up before the call and its lines are counted. The
 * InputProfileTest cases at the end check key bindings in memory, without the folder.
 */
#include "game/data/UserSettings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "engine/core/DataDir.h"
#include "engine/core/Log.h"
#include "game/data/DefaultInputProfiles.h"
#include "tests/support/TempDataDir.h"

using engine::KeyCode;
using Skivra::DifficultyLevel;

using test::ReadFile;
using test::WriteFile;

namespace {

// A fresh save must match this byte for byte: member order, two-space indent, 0.0 with its
// fraction and no newline after the last brace. CursorScale is a float, so 0.65 must be written in
// its short form; widened to a double it would come out as 0.6499999…
const char* InitialSettingsText = R"({
  "Resolution": {
    "width": 0,
    "height": 0
  },
  "FullscreenMode": true,
  "InputMode": "Keyboard",
  "InputProfiles": [],
  "Language": "Undefined",
  "Difficulty": 1,
  "CursorScale": 0.65,
  "CursorColorHue": 0.0,
  "SoundVolume": 0.5,
  "MusicVolume": 0.5
})";

class UserSettingsTest : public test::TempDataDir {
protected:
    // The path comes from the class under test. FileLivesInTheDataDirectory ties it to the folder
    // and the name, so the other tests can rely on it.
    std::filesystem::path file() const { return UserSettings::FilePath(); }
};

}  // namespace

TEST_F(UserSettingsTest, FileLivesInTheDataDirectory) {
    EXPECT_EQ(file(), dir() / "jolvosettings.dat");
}

TEST_F(UserSettingsTest, InitialSettingsAreStoredExactly) {
    UserSettings settings = UserSettings::CreateNew();
    settings.Save();
    EXPECT_EQ(ReadFile(file()), InitialSettingsText);
}

TEST_F(UserSettingsTest, DefaultKeyboardProfileStoredForm) {
    UserSettings settings;
    settings.AddInputProfile(DefaultInputProfiles::Create(InputMode::Keyboard));
    const auto profile = settings.ToJson()["InputProfiles"][0];
    EXPECT_EQ(profile["Mode"], "Keyboard");
    EXPECT_EQ(profile["Sense"].get<double>(), 1.0);
    // The position in this list is the expected event number: event 0 is on Space, event 9 on
    // Alpha5. Stored numbers refer to these events, so renumbering KeyEvent would change the
    // meaning of files already saved.
    const char* codes[] = {"Space",  "Mouse1", "Mouse0", "X",      "Z",
                           "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5"};
    ASSERT_EQ(profile["Keys"].size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(profile["Keys"][i]["Event"], i);
        EXPECT_EQ(profile["Keys"][i]["Code"], codes[i]);
        // begin() gives the first member as stored, so this holds only while the JSON type keeps
        // insertion order; one that sorts its members would put Code first.
        EXPECT_EQ(profile["Keys"][i].begin().key(), "Event") << "Event comes before Code";
    }
    settings.Save();
    // The numeric check above would also accept a bare 1, so the saved text itself is searched for
    // the fraction.
    EXPECT_NE(ReadFile(file()).find(R"("Sense": 1.0,)"), std::string::npos);
}

TEST_F(UserSettingsTest, RoundTrip) {
    UserSettings settings;
    // Each plain setting below gets a value other than its initial one, so a member that the
    // writer or the reader skips shows up as a mismatch.
    settings.Resolution = {1920, 1080, 60};
    settings.FullscreenMode = false;
    settings.InputMode = InputMode::Gamepad;
    // The gamepad goes in before the keyboard, and the checks below expect it at index 0: profiles
    // keep the order in which they were added.
    settings.AddInputProfile(DefaultInputProfiles::Create(InputMode::Gamepad));
    auto keyboard = DefaultInputProfiles::Create(InputMode::Keyboard);
    keyboard->Sense = 2.5f;
    keyboard->Rebind(KeyEvent::FireGuns, KeyCode::LeftShift);
    settings.AddInputProfile(keyboard);
    settings.Language = Lanuages::Russian;
    settings.Difficulty = DifficultyLevel::Hard;
    settings.CursorScale = 1.25f;
    settings.CursorColorHue = 0.33f;
    settings.SetSoundVolume(0.3f);
    settings.SetMusicVolume(0.0f);
    settings.Save();

    const UserSettings loaded = UserSettings::Load();
    EXPECT_EQ(loaded.Resolution, (engine::Resolution{1920, 1080, 0}))
        << "the size comes back, the refresh rate is the display's own";
    EXPECT_FALSE(loaded.FullscreenMode);
    EXPECT_EQ(loaded.InputMode, InputMode::Gamepad);
    ASSERT_EQ(loaded.InputProfiles.size(), 2u);
    EXPECT_EQ(loaded.InputProfiles[0]->Mode, InputMode::Gamepad);
    EXPECT_EQ(*loaded.InputProfiles[0]->KeyBind, DefaultInputProfiles::GamepadBinds());
    EXPECT_EQ(loaded.InputProfiles[1]->Sense, 2.5f);
    EXPECT_EQ(loaded.InputProfiles[1]->GetKey(KeyEvent::FireGuns), KeyCode::LeftShift);
    EXPECT_EQ(loaded.Language, Lanuages::Russian);
    EXPECT_EQ(loaded.Difficulty, DifficultyLevel::Hard);
    EXPECT_EQ(loaded.CursorScale, 1.25f);
    EXPECT_EQ(loaded.CursorColorHue, 0.33f);
    EXPECT_EQ(loaded.SoundVolume(), 0.3f);
    EXPECT_EQ(loaded.MusicVolume(), 0.0f);
    // The two objects differ in refresh rate, 60 against 0, yet their JSON is equal because only
    // width and height are written.
    EXPECT_EQ(loaded.ToJson(), settings.ToJson()) << "everything comes back as it was written";
}

TEST_F(UserSettingsTest, MissingMembersKeepTheInitialValues) {
    // Difficulty is stored as a number, 3 being VeryHard, while the input mode and the language
    // are stored by name. Members that are absent, such as CursorScale, stay at 0.65 and the like.
    WriteFile(file(), R"({"Difficulty": 3, "InputMode": "Gamepad", "Language": "English"})");
    const UserSettings loaded = UserSettings::Load();
    EXPECT_EQ(loaded.Difficulty, DifficultyLevel::VeryHard);
    EXPECT_EQ(loaded.InputMode, InputMode::Gamepad);
    EXPECT_EQ(loaded.Language, Lanuages::English);
    EXPECT_EQ(loaded.CursorScale, 0.65f);
    EXPECT_TRUE(loaded.InputProfiles.empty());
    EXPECT_EQ(loaded.SoundVolume(), 0.5f);
}

TEST_F(UserSettingsTest, NoFileOrEmptyFileGiveTheInitialValuesSilently) {
    // The null entry stands for no file at all. It needs the cast because a bare nullptr and the
    // string literals would not agree on one element type for the list.
    for (const char* content : {static_cast<const char*>(nullptr), "", "  \n"}) {
        std::filesystem::remove(file());
        if (content) WriteFile(file(), content);
        engine::LogCapture log;
        const UserSettings loaded = UserSettings::Load();
        EXPECT_EQ(loaded.ToJson(), UserSettings::CreateNew().ToJson());
        EXPECT_TRUE(log.Lines().empty());
        // An empty or blank file counts as having no settings, not as an unreadable file, so it
        // stays where it is and no warning is given.
        EXPECT_EQ(std::filesystem::exists(file()), content != nullptr) << "loading never writes";
    }
}

TEST_F(UserSettingsTest, UnreadableFileIsKeptAside) {
    // 100000 nested arrays. Code that recurses once per level, in parsing or in freeing the
    // result, could run out of stack on this, so the loader has to give up on the text by its
    // depth.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string cases[] = {
        R"({"CursorScale": 0.9,)",  // cut off
        R"([])",                    // JSON, but not a record
        "not JSON at all",
        R"({"CursorScale": 1e400})",           // a number no double holds
        deep,                                  // nested far deeper than any record
        R"({"InputProfiles": )" + deep + "}",  // the same inside a member
    };
    // Numbers the cases in the failure messages and ends as the count of files expected to be set
    // aside.
    int n = 0;
    for (const std::string& content : cases) {
        WriteFile(file(), content);
        engine::LogCapture log;
        const UserSettings loaded = UserSettings::Load();
        EXPECT_EQ(loaded.ToJson(), UserSettings::CreateNew().ToJson()) << n;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << n;
        // The bad file is moved away rather than left in place, so a later save cannot overwrite
        // what the user had.
        EXPECT_FALSE(std::filesystem::exists(file())) << n;
        ++n;
    }
    // Six rounds must leave six files. Were the name after the prefix not different each time, a
    // later file would replace an earlier one and the count would fall short.
    EXPECT_EQ(CountFiles("jolvosettings.dat.unreadable-"), n);
}

TEST_F(UserSettingsTest, OneBadMemberCostsOnlyItself) {
    // Each fault sits beside valid data, so the checks show how far its effect reaches: a setting,
    // a single binding, or one entry of the profile list.
    WriteFile(file(), R"({"InputMode": "Touch", "Difficulty": "Hard", "CursorScale": 0.9,
        "Language": "Russian", "SoundVolume": "loud", "MusicVolume": 0.25,
        "InputProfiles": [
          {"Mode": "Keyboard", "Sense": 2.0, "Keys": [
            {"Event": 0, "Code": "NoSuchKey"}, {"Event": 42, "Code": "Space"},
            {"Event": 1, "Code": "LeftShift"}, {"Event": 3, "Code": 7}]},
          {"Mode": "Gamepad", "Keys": [{"Event": 5, "Code": "NoSuchKey"},
                                       {"Event": 4, "Code": "JoystickButton7"}]},
          "junk"]})");
    engine::LogCapture log;
    const UserSettings loaded = UserSettings::Load();
    // Touch is not a declared mode, and Hard is text where a number belongs; both members keep
    // their initial values, Keyboard and Normal.
    EXPECT_EQ(loaded.InputMode, InputMode::Keyboard);
    EXPECT_EQ(loaded.Difficulty, DifficultyLevel::Normal);
    EXPECT_EQ(loaded.CursorScale, 0.9f);
    EXPECT_EQ(loaded.Language, Lanuages::Russian);
    EXPECT_EQ(loaded.SoundVolume(), 0.5f);
    EXPECT_EQ(loaded.MusicVolume(), 0.25f);
    // Three entries are stored, but the string is not a profile and is left out.
    ASSERT_EQ(loaded.InputProfiles.size(), 2u);
    const auto& keyboard = *loaded.InputProfiles[0];
    EXPECT_EQ(keyboard.Sense, 2.0f);
    // The unknown key names fall back to the action's default binding, the undeclared
    // action is left out, the rest is as stored.
    using Bind = BrimoLib::Settings::KeyBind<KeyEvent>;
    // Four stored bindings become three: event 0 with NoSuchKey takes Space, event 42 is dropped,
    // event 1 keeps LeftShift, and event 3, whose code is the number 7, takes X. The stored order
    // is kept.
    EXPECT_EQ(*keyboard.KeyBind, (std::vector<Bind>{{KeyEvent::SpeedBoost, KeyCode::Space},
                                                    {KeyEvent::FireGuns, KeyCode::LeftShift},
                                                    {KeyEvent::Fuel, KeyCode::X}}));
    // The gamepad has no default for a direct bomb drop: it stays unbound.
    EXPECT_EQ(*loaded.InputProfiles[1]->KeyBind,
              (std::vector<Bind>{{KeyEvent::DirectDropBombBase, KeyCode::None},
                                 {KeyEvent::Repairs, KeyCode::JoystickButton7}}));
    EXPECT_TRUE(std::filesystem::exists(file())) << "a readable file is not set aside";

    // The paths count positions in the stored arrays, not in the result: the key with code 7 is
    // reported as Keys[3] although its binding ends up at index 2 of the loaded list.
    const char* named[] = {"InputMode: ",
                           "Difficulty: ",
                           "SoundVolume: ",
                           "InputProfiles[0].Keys[0].Code: ",
                           "InputProfiles[0].Keys[1].Event: undeclared value 42",
                           "InputProfiles[0].Keys[3].Code: ",
                           "InputProfiles[1].Keys[0].Code: ",
                           "InputProfiles[2]: "};
    for (const char* member : named) EXPECT_TRUE(log.Contains(member)) << member;
    // An equal count rules out warnings beyond the eight listed, for example one for the Sense
    // that the gamepad profile does not give.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), std::size(named));
    EXPECT_TRUE(
        log.Contains("Keys[0].Code: unknown key code \"NoSuchKey\"; the default binding "
                     "Space is used"));
}

TEST_F(UserSettingsTest, AnUnknownKeyNameCostsOnlyThatBinding) {
    WriteFile(file(), R"({"CursorScale": 0.9, "InputProfiles": [
        {"Mode": "Gamepad", "Keys": [{"Event": 1, "Code": "JoystickButton9"},
                                     {"Event": 4, "Code": "Trigger"},
                                     {"Event": 6, "Code": "Bogus"}]},
        {"Mode": "Keyboard", "Keys": [{"Event": 0, "Code": "Spacebar"},
                                      {"Event": 1, "Code": 32}]}]})");
    engine::LogCapture log;
    const UserSettings loaded = UserSettings::Load();
    EXPECT_EQ(loaded.CursorScale, 0.9f) << "the rest of the file is read";
    ASSERT_EQ(loaded.InputProfiles.size(), 2u);
    const auto& gamepad = *loaded.InputProfiles[0];
    const auto& keyboard = *loaded.InputProfiles[1];
    EXPECT_EQ(gamepad.GetKey(KeyEvent::FireGuns), KeyCode::JoystickButton9);
    EXPECT_EQ(gamepad.GetKey(KeyEvent::Repairs), KeyCode::JoystickButton4) << "the default";
    // An event without a default is not dropped when its key name is unknown: it is kept, bound to
    // None.
    EXPECT_EQ(gamepad.GetKey(KeyEvent::DirectDropBomb1), KeyCode::None) << "unbound by default";
    EXPECT_EQ(keyboard.GetKey(KeyEvent::SpeedBoost), KeyCode::Space);
    // 32 is a number where a key name is expected. It is not read as a key code but treated like
    // an unknown name, so FireGuns gets its default, Mouse1.
    EXPECT_EQ(keyboard.GetKey(KeyEvent::FireGuns), KeyCode::Mouse1);
    EXPECT_TRUE(std::filesystem::exists(file())) << "nothing is kept aside";
    // Five keys are stored and only JoystickButton9 is accepted, which leaves four warnings.
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 4u);
    EXPECT_TRUE(
        log.Contains("InputProfiles[0].Keys[1].Code: unknown key code \"Trigger\"; the "
                     "default binding JoystickButton4 is used"));
}

TEST_F(UserSettingsTest, ValuesOutOfRangeAreCorrected) {
    WriteFile(file(), R"({"Difficulty": 9, "SoundVolume": 4.0, "MusicVolume": -1.0,
        "CursorScale": 0.0, "CursorColorHue": 7.0,
        "InputProfiles": [{"Mode": "Keyboard", "Sense": 40.0}]})");
    engine::LogCapture log;
    const UserSettings loaded = UserSettings::Load();
    // Two kinds of correction: the undeclared difficulty 9 goes back to the initial value, while
    // numbers move to the nearest bound. So 4.0 becomes 1, -1.0 becomes 0, a cursor scale of 0.0
    // becomes 0.1, a hue of 7.0 becomes 1 and a Sense of 40.0 becomes 3.
    EXPECT_EQ(loaded.Difficulty, DifficultyLevel::Normal);
    EXPECT_EQ(loaded.SoundVolume(), 1.0f);
    EXPECT_EQ(loaded.MusicVolume(), 0.0f);
    EXPECT_EQ(loaded.CursorScale, 0.1f);
    EXPECT_EQ(loaded.CursorColorHue, 1.0f);
    ASSERT_EQ(loaded.InputProfiles.size(), 1u);
    EXPECT_EQ(loaded.InputProfiles[0]->Sense, 3.0f);
    EXPECT_FALSE(loaded.InputProfiles[0]->HasBinds()) << "a profile without keys binds nothing";
    // Six values are corrected for one warning, so at least five of the corrections are made
    // without a word in the log.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

// Makes a folder refuse new files: read-only for a normal user; the super-user ignores
// permissions, so for it the folder is marked immutable instead.
bool LockFolder(const std::filesystem::path& folder, bool locked) {
    if (::geteuid() != 0) {
        using std::filesystem::perms;
        // This replaces the whole mode. With read and enter left, paths inside can still be looked
        // up while creating a file fails; unlocking restores the owner's write right, which
        // removing the folder's contents needs.
        std::filesystem::permissions(
            folder, locked ? perms::owner_read | perms::owner_exec : perms::owner_all);
        return true;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    // The set call writes the whole flag word, so the current flags are read first and only the
    // immutable bit is changed. Where the file system has no such flags or the process may not set
    // them, a call fails and the result is false, which lets the caller skip its test.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = locked ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

TEST_F(UserSettingsTest, AccessDeniedIsSwallowedSilently) {
    const std::filesystem::path locked = dir() / "locked";
    // The folder must be created before it is locked; it is a subfolder so that the fixture's own
    // folder stays writable.
    std::filesystem::create_directories(locked);
    engine::DataDir::SetOverride(locked);
    if (!LockFolder(locked, true)) GTEST_SKIP() << "this file system cannot lock a folder";
    // The destructor runs when the test body ends, before TearDown, and also on an early exit. A
    // folder left locked could defeat the removal of the temporary directory. It is declared after
    // the skip, when there is a lock to undo.
    struct Unlock {
        std::filesystem::path folder;
        ~Unlock() { LockFolder(folder, false); }
    } unlock{locked};
    engine::LogCapture log;
    UserSettings settings;
    settings.CursorScale = 2;
    settings.Save();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(std::filesystem::exists(locked / "jolvosettings.dat"));
    // The failed save leaves the value in memory as it was set.
    EXPECT_EQ(settings.CursorScale, 2);
}

TEST_F(UserSettingsTest, FailureOtherThanAccessDeniedIsLogged) {
    // A plain file in the place of a parent folder makes the path impossible even for the
    // super-user, and the error is a different one from access denied, which Save passes over in
    // silence.
    WriteFile(dir() / "blocker", "x");
    engine::DataDir::SetOverride(dir() / "blocker" / "sub");
    engine::LogCapture log;
    UserSettings().Save();
    EXPECT_TRUE(log.Contains("Could not save the settings"));
}

TEST_F(UserSettingsTest, VolumesAnnounceButDoNotSave) {
    UserSettings settings;
    // -1 lies outside the volume range, so it cannot be mistaken for an announced value.
    float sound = -1, music = -1;
    auto a = settings.OnSoundVolumeChangedSignal.Connect([&](float v) { sound = v; });
    auto b = settings.OnMusicVolumeChanged.Connect([&](float v) { music = v; });
    settings.SetSoundVolume(0.25f);
    settings.SetMusicVolume(0.75f);
    EXPECT_EQ(sound, 0.25f);
    EXPECT_EQ(music, 0.75f);
    // A volume change lasts beyond the session only if the caller also calls Save.
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(UserSettingsTest, CursorColour) {
    UserSettings settings;
    // The initial hue of 0 gives white, not the red that 0 stands for on the colour wheel.
    EXPECT_EQ(settings.GetCursorColor(), engine::Color::white());
    settings.CursorColorHue = 0.33f;
    const engine::Color green = settings.GetCursorColor();
    // Full green lies at one third of the wheel and 0.33 falls just short of it on the yellow
    // side, so a trace of red remains: 0.33 * 6 = 1.98, which leaves 1 - 0.98 = 0.02, under the
    // limit of 0.05.
    EXPECT_FLOAT_EQ(green.g, 1);
    EXPECT_LT(green.r, 0.05f);
    EXPECT_FLOAT_EQ(green.b, 0);
    EXPECT_FLOAT_EQ(green.a, 1);
}

TEST_F(UserSettingsTest, FirstStartFollowsTheSystemLanguage) {
    struct Case {
        const char* system;
        Lanuages chosen;
    };
    // A language other than the two offered, and an empty name, both end in English.
    const Case cases[] = {{"Russian", Lanuages::Russian},
                          {"English", Lanuages::English},
                          {"German", Lanuages::English},
                          {"", Lanuages::English}};
    for (const Case& c : cases) {
        // With the previous round's file gone, the existence check below proves that this round
        // wrote its own.
        std::filesystem::remove(file());
        UserSettings settings;
        EXPECT_TRUE(settings.ChooseLanguageOnFirstStart(c.system));
        EXPECT_EQ(settings.Language, c.chosen) << c.system;
        ASSERT_TRUE(std::filesystem::exists(file())) << "saved at once";
        EXPECT_EQ(UserSettings::Load().Language, c.chosen);
        // Russian differs from the first choice in three of the four rounds, so a second choice
        // would show in the next check.
        EXPECT_FALSE(settings.ChooseLanguageOnFirstStart("Russian")) << "only the first start";
        EXPECT_EQ(settings.Language, c.chosen);
    }
}

TEST(InputProfileTest, KeysOfTheDefaultProfiles) {
    const auto keyboard = DefaultInputProfiles::Create(InputMode::Keyboard);
    const auto gamepad = DefaultInputProfiles::Create(InputMode::Gamepad);
    EXPECT_EQ(keyboard->GetKey(KeyEvent::SpeedBoost), KeyCode::Space);
    EXPECT_EQ(keyboard->GetKey(KeyEvent::DirectDropBombPremium), KeyCode::Alpha5);
    EXPECT_EQ(gamepad->GetKey(KeyEvent::FireGuns), KeyCode::JoystickButton3);
    // An event that has no binding yields None rather than an error.
    EXPECT_EQ(gamepad->GetKey(KeyEvent::DirectDropBomb1), KeyCode::None);
    EXPECT_EQ(gamepad->Sense, 1.0f);
    EXPECT_TRUE(gamepad->HasBinds());
}

TEST(InputProfileTest, RebindKeepsOrderAndRefusesUnboundEvents) {
    const auto profile = DefaultInputProfiles::Create(InputMode::Gamepad);
    profile->Rebind(KeyEvent::Fuel, KeyCode::JoystickButton0);  // shared with SpeedBoost
    EXPECT_EQ(profile->GetKey(KeyEvent::Fuel), KeyCode::JoystickButton0);
    EXPECT_EQ(profile->GetKey(KeyEvent::SpeedBoost), KeyCode::JoystickButton0);
    EXPECT_EQ((*profile->KeyBind)[3].Event, KeyEvent::Fuel) << "the array keeps its order";

    engine::LogCapture log;
    // This copies the array, not the pointer to it; otherwise the comparison below would set the
    // array against itself.
    const auto before = *profile->KeyBind;
    profile->Rebind(KeyEvent::DirectDropBomb1, KeyCode::Alpha7);
    EXPECT_EQ(*profile->KeyBind, before);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].Text,
              "Failed to rebind key for DirectDropBomb1 to Alpha7. Bind not found.");
}

// A clone has its own Sense but points to the same binding array as the stored profile. Rebind
// changes an entry in place and so reaches both, whereas BindKeys gives the clone an array of its
// own and ends the sharing.
TEST(InputProfileTest, CloneSharesTheBindingsOnly) {
    const auto stored = DefaultInputProfiles::Create(InputMode::Keyboard);
    const auto clone = stored->Clone();
    clone->Sense = 2;
    clone->Rebind(KeyEvent::Repairs, KeyCode::R);
    EXPECT_EQ(stored->Sense, 1.0f) << "Sense stays on the clone";
    EXPECT_EQ(stored->GetKey(KeyEvent::Repairs), KeyCode::R) << "bindings are shared";
    clone->BindKeys({});
    EXPECT_TRUE(stored->HasBinds()) << "a new array on the clone leaves the stored one";
}
