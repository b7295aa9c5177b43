#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"

namespace engine {

// The table of every text the screens show, one row per key and one column per language.
// The file is CSV in UTF-8: the first row names the columns ("KEY", then one language per
// column), each further row is a key and its texts. Fields may be quoted; a quoted field may
// hold commas, line breaks and doubled quotes. The game reads one table, Localization::Main(),
// loaded from <asset dir>/text/localisation.csv on first use.
class Localization {
public:
    // The game's table; loads the shipped file the first time it is asked for.
    static Localization& Main();
    // Reads the shipped file into the game's table again, in its first language, and drops
    // every listener of OnLocalizeSignal: a fresh start, as the tests make between tests.
    static void ReloadMain();

    // Replaces the table with the one in csvText; sourceName names it in log lines. A file
    // that cannot be read keeps no rows and says why in one error line. The current language
    // stays when the new table has it, else becomes the table's first language.
    bool Load(std::string_view csvText, std::string_view sourceName);
    bool LoadFile(const std::filesystem::path& path);

    const std::vector<std::string>& languages() const { return _languages; }
    const std::string& language() const { return _language; }

    // Makes name the current language and asks every localised label to show its text again.
    // A language the table does not have is refused with a warning; the current one stays.
    bool SetLanguage(std::string_view name);

    bool Exists(std::string_view key) const { return _rows.contains(key); }
    // Whether key has a non-empty text in that language (the asset checker asks this).
    bool HasText(std::string_view key, std::string_view language) const;

    // The key's text in the current language; an empty cell falls back to the first
    // language. A missing key gives the key itself, and, when warnIfMissing, one warning the
    // first time it is asked for.
    std::string Get(std::string_view key, bool warnIfMissing = true);

    std::vector<std::string> Keys() const;

    // Raised when the language is set (localised labels re-localise on it).
    Signal<> OnLocalizeSignal;

    // The device's language as a table language name ("English", "Russian", ...), read from
    // LC_ALL, then LC_MESSAGES, then LANG; "" when none names a language we know.
    static std::string SystemLanguage();
    // The language of a POSIX locale name such as "ru_RU.UTF-8" or "en"; "" when unknown.
    static std::string LanguageOfLocale(std::string_view locale);

private:
    std::vector<std::string> _languages;
    std::map<std::string, std::vector<std::string>, std::less<>> _rows;
    std::string _language;
    std::set<std::string, std::less<>> _warnedKeys;
};

}  // namespace engine
