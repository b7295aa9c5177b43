/*
 * Checks a table of texts read from CSV, where the first column holds the key and each further
 * column a language. Small tables are given as literals, and the tests look both at the texts
 * returned and at what was logged on the way. Other tests cover the choice of language: switching
 * it, signalling the change, reloading a table, and deriving it from locale names and environment
 * variables. The last one loads the shipped table and checks it against the keys and markers
 * listed there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"

using engine::Localization;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// The name passed here is the one that errors quote, as the broken-row cases expect. The result of
// Load is not looked at, so a refused table shows only in the checks that follow.
Localization Table(std::string_view csv) {
    Localization t;
    t.Load(csv, "test.csv");
    return t;
}

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
public:
    // A null value removes the variable, which differs from setting it to an empty string. The old
    // value is copied at once, because the buffer getenv returns may not survive the setenv below.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // No stored value means the variable was not set, so it is removed again instead of being left
    // empty. Objects for the same variable may be nested: they are destroyed in reverse order,
    // each restoring what it found.
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name has to outlive the object, as a literal does.
    const char* _name;
    std::optional<std::string> _old;
};

}  // namespace

TEST(Localization, ReadsQuotedFieldsAsWritten) {
    struct Case {
        const char* csv;
        const char* english;
        const char* russian;
    };
    // Inside quotes commas and line breaks belong to the text and a doubled quote stands for one,
    // while a quote in the middle of an unquoted field is kept as written. The other rows cover
    // Windows line ends, a byte order mark before the header, blank lines, a row with too few
    // cells and spaces round the key.
    const Case cases[] = {
        {"KEY,English,Russian\nK,Plain,Просто\n", "Plain", "Просто"},
        {"KEY,English,Russian\nK,\"One, two\",\"Раз, два\"\n", "One, two", "Раз, два"},
        {"KEY,English,Russian\nK,\"Say \"\"hi\"\"\",\"«Привет»\"\n", "Say \"hi\"", "«Привет»"},
        {"KEY,English,Russian\nK,\"Two\nlines\",\"Две\r\nстроки\"\n", "Two\nlines", "Две\nстроки"},
        {"KEY,English,Russian\r\nK,Windows,Окна\r\n", "Windows", "Окна"},
        {"\xEF\xBB\xBFKEY,English,Russian\nK,Marked,Метка", "Marked", "Метка"},
        {"KEY,English,Russian\n\nK,,Пусто\n\n", "", "Пусто"},
        {"KEY,English,Russian\nK,Only English\n", "Only English", "Only English"},
        {"KEY,English,Russian\nK,Hand \"made\",Кавычки \"внутри\"\n", "Hand \"made\"",
         "Кавычки \"внутри\""},
        {"KEY,English,Russian\n  K  ,Key trimmed,Ключ без пробелов\n", "Key trimmed",
         "Ключ без пробелов"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        LogCapture log;
        Localization t = Table(c.csv);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        // Holds for the row with an empty English cell too: the key exists and Get gives the empty
        // text, not the key.
        EXPECT_TRUE(t.Exists("K"));
        // Read before any SetLanguage, so this also shows that the first language column is the
        // one in use after loading.
        EXPECT_EQ(t.Get("K"), c.english);
        ASSERT_TRUE(t.SetLanguage("Russian"));
        // An empty Russian cell falls back to the English text.
        EXPECT_EQ(t.Get("K"), *c.russian ? std::string(c.russian) : std::string(c.english));
    }
}

TEST(Localization, ABrokenRowIsLeftOutWithOneErrorAndTheRestIsKept) {
    struct Case {
        const char* csv;
        const char* lost;
        const char* line;
    };
    const Case cases[] = {
        {"KEY,English\nA,Fine\nB,\"Stray\"tail,x\nC,Also fine\n", "B", "test.csv: line 3"},
        {"KEY,English\nA,Fine\nC,Also fine\nB,\"Never closed\nat all\n", "B", "test.csv: line 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        LogCapture log;
        Localization t = Table(c.csv);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_FALSE(t.Exists(c.lost));
        EXPECT_EQ(t.Get("A"), "Fine");
        EXPECT_EQ(t.Get("C"), "Also fine");
    }
}

TEST(Localization, ATableWithoutLanguagesIsRefused) {
    LogCapture log;
    Localization t;
    EXPECT_FALSE(t.Load("KEY\nA\n", "one.csv"));
    EXPECT_TRUE(log.Contains("one.csv"));
    EXPECT_TRUE(t.languages().empty());
    // A refused table still answers with the key itself.
    EXPECT_EQ(t.Get("A", false), "A");
}

TEST(Localization, AMissingKeyGivesTheKeyAndWarnsOnce) {
    Localization t = Table("KEY,English,Russian\nOkLabel,OK,ОК\n");
    // Captured after the table is loaded, so the counts below come from Get alone.
    LogCapture log;
    EXPECT_EQ(t.Get("NoSuchKey"), "NoSuchKey");
    EXPECT_EQ(t.Get("NoSuchKey"), "NoSuchKey");
    EXPECT_EQ(t.Get("NoSuchKey", false), "NoSuchKey");
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("NoSuchKey"));
    // A key not asked for before, so it is the false argument, not the earlier warning, that keeps
    // the count at 1.
    EXPECT_EQ(t.Get("OtherKey", false), "OtherKey");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(t.Get("OkLabel"), "OK");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST(Localization, SettingTheLanguageRelocalisesAndAnUnknownOneIsRefused) {
    Localization t = Table("KEY,English,Russian\nYesLabel,Yes,Да\n");
    int relocalised = 0;
    t.OnLocalizeSignal.Add([&] { ++relocalised; });
    EXPECT_EQ(t.language(), "English");
    EXPECT_TRUE(t.SetLanguage("Russian"));
    EXPECT_EQ(t.language(), "Russian");
    EXPECT_EQ(t.Get("YesLabel"), "Да");
    EXPECT_EQ(relocalised, 1);
    // Setting the same language again still asks the labels to refresh.
    EXPECT_TRUE(t.SetLanguage("Russian"));
    EXPECT_EQ(relocalised, 2);

    LogCapture log;
    // A refused language changes nothing: the current one stays and no signal is sent, only a
    // warning logged.
    EXPECT_FALSE(t.SetLanguage("Klingon"));
    EXPECT_EQ(t.language(), "Russian");
    EXPECT_EQ(relocalised, 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

    // A new table with the same language keeps it; one without it falls back to its first.
    t.Load("KEY,English,Russian\nNoLabel,No,Нет\n", "b.csv");
    EXPECT_EQ(t.language(), "Russian");
    t.Load("KEY,German,English\nNoLabel,Nein,No\n", "c.csv");
    // Russian was in use and is missing here, so the first column is taken, even though English is
    // in the table as well.
    EXPECT_EQ(t.language(), "German");
}

TEST(Localization, TheLanguageOfALocaleName) {
    // The part before the country, encoding or modifier decides, in either case of letters:
    // "RU_ru" and "ru" both give Russian. The C and POSIX locales and unknown codes give an empty
    // string.
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU.UTF-8", "Russian"},
        {"ru", "Russian"},
        {"RU_ru", "Russian"},
        {"en_GB.UTF-8", "English"},
        {"en_US", "English"},
        {"de_DE@euro", "German"},
        {"uk_UA.UTF-8", "Ukrainian"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"", ""},
        {"xx_YY", ""},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(Localization::LanguageOfLocale(locale), language) << locale;
}

TEST(Localization, TheSystemLanguageFollowsTheLocaleVariablesInOrder) {
    // Both variables outrank LANG, so they are removed first; otherwise the environment of whoever
    // runs the test would decide the result.
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", nullptr);
    ScopedEnv lang("LANG", "ru_RU.UTF-8");
    EXPECT_EQ(Localization::SystemLanguage(), "Russian");
    {
        ScopedEnv m("LC_MESSAGES", "en_US.UTF-8");
        EXPECT_EQ(Localization::SystemLanguage(), "English");
        // LC_ALL wins over LC_MESSAGES, and the language code counts, not the country: "ru_UA" is
        // Russian.
        ScopedEnv a("LC_ALL", "ru_UA.UTF-8");
        EXPECT_EQ(Localization::SystemLanguage(), "Russian");
        // Set but empty counts as not set, so LC_MESSAGES decides again.
        ScopedEnv emptyAll("LC_ALL", "");
        EXPECT_EQ(Localization::SystemLanguage(), "English");
    }
    // The block has put its variables back, so with LANG gone none of the three is set.
    ScopedEnv none("LANG", nullptr);
    EXPECT_EQ(Localization::SystemLanguage(), "");
}

TEST(Localization, TheShippedTableHasBothLanguagesForEveryKey) {
    LogCapture log;
    Localization t;
    ASSERT_TRUE(t.LoadFile(std::string(SKIVRA_ASSET_DIR) + "/text/localisation.csv"));
    EXPECT_EQ(log.Lines().size(), 0u);
    // The order matters as well: English comes first and so is in use after loading, which the
    // search for "mouse" below relies on.
    ASSERT_EQ(t.languages(), (std::vector<std::string>{"English", "Russian"}));
    // HasText is asked for each language because Get would hide an empty Russian cell behind the
    // English text.
    for (const std::string& key : t.Keys()) {
        EXPECT_TRUE(t.HasText(key, "English")) << key;
        EXPECT_TRUE(t.HasText(key, "Russian")) << key;
    }
    // Keys the game's code asks for by name.
    const char* named[] = {
        "MissionComplete",
        "MissionFailed",
        "NewLevel",
        "GameCompleted1",
        "TaskKillAll",
        "TaskKillTargets",
        "TaskFlyToTheEnd",
        "KillSelectedType",
        "DestroyBuildingsType",
        "SurviveType",
        "TaskKillAllTimer",
        "TaskKillTargetsTimer",
        "TaskFlyToTheEndTimer",
        "KillSelectedTypeTimer",
        "DestroyBuildingsTypeTimer",
        "SurviveTypeTimer",
        "LevelNotEnough",
        "FinancesNotEnoughtLabel",
        "OkLabel",
        "SaveRemovalConfirmation",
        "LevelLabel",
        "ArmorLabel",
        "FuelLabel",
        "SpeedLabel",
        "ManeuverabilityLabel",
        "BombDamageLabel",
        "BombAttackSpeedLabel",
        "MachinegunDamageLabel",
        "RocketDamageLabel",
        "Easy",
        "Normal",
        "Hard",
        "VeryHard",
        "English",
        "Russian",
        "Keyboard",
        "Gamepad",
        "GamepadTriggers",
        "MouseScroll",
    };
    for (const char* key : named) EXPECT_TRUE(t.Exists(key)) << key;
    // Every in-level hint has a gamepad wording too.
    for (const std::string& key : t.Keys())
        if (key.starts_with("Tutor") && !t.Exists("Gamepad" + key) &&
            t.Get(key).find("mouse") != std::string::npos)
            ADD_FAILURE() << key << " has no gamepad variant";
    // Get reads the language in use, so each has to be set in turn to see that its wording kept
    // the marker.
    for (const char* language : {"English", "Russian"}) {
        t.SetLanguage(language);
        EXPECT_NE(t.Get("KillSelectedType").find("%targets_count%"), std::string::npos);
        EXPECT_NE(t.Get("KillSelectedTypeTimer").find("%targets_count%"), std::string::npos);
    }
}
