/*
 * Loads a CSV table of translations and looks texts up by key in the current language. Load runs
 * the text through ReadCsv, takes the language names from the first row and files each later row
 * under its trimmed key, with one text per language. Get, HasText and SetLanguage then work on
 * those tables. Main holds a shared table, filled on first use. Only SetLanguage raises
 * OnLocalizeSignal; a load replaces the texts without telling listeners.
 */
#include "engine/ui/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

struct CsvRow {
    int line = 0;  // where the row starts, counted from 1
    std::vector<std::string> fields;
};

// Splits CSV text into rows of fields. A row with a fault (text after a closing quote, a
// quote never closed) is left out and named in one error line.
std::vector<CsvRow> ReadCsv(std::string_view text, std::string_view sourceName) {
    // Drops a UTF-8 byte order mark. Left in, it would make the first field non-empty, and an
    // opening quote there would be read as plain text.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<CsvRow> rows;
    CsvRow row;
    std::string field;
    bool broken = false;
    int line = 1;
    row.line = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();

    // Ends the current field and row. An empty line yields one empty field and is skipped, while a
    // line holding just a comma yields two and is kept.
    auto endRow = [&] {
        row.fields.push_back(std::move(field));
        field.clear();
        const bool blank = row.fields.size() == 1 && row.fields[0].empty();
        if (!broken && !blank) rows.push_back(std::move(row));
        row = CsvRow{};
        row.line = line;
        broken = false;
    };
    // Logs only the first fault of a row; the flag stays set until endRow drops the row.
    auto fault = [&](std::string_view what) {
        if (!broken)
            Log::Error(std::string(sourceName) + ": line " + std::to_string(row.line) + ": " +
                       std::string(what) + "; the row is left out");
        broken = true;
    };
    auto lineBreakAt = [&](std::size_t at) -> std::size_t {  // length of a line break at `at`
        if (text[at] == '\n') return 1;
        // A carriage return and line feed together count as one break, so line numbers stay right
        // for either style of file.
        if (text[at] == '\r') return at + 1 < n && text[at + 1] == '\n' ? 2 : 1;
        return 0;
    };

    while (i < n) {
        // A quote opens a quoted field only at the field's start.
        if (text[i] == '"' && field.empty()) {
            // A quoted field runs to the next quote that is not doubled.
            const int startLine = line;
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == '"') {
                    // A doubled quote stands for one: "a ""b"" c" is read as a "b" c.
                    if (i + 1 < n && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (const std::size_t br = lineBreakAt(i)) {
                    // Breaks inside quotes become a plain '\n' whatever the file uses, and still
                    // count as lines.
                    field += '\n';
                    i += br;
                    ++line;
                    continue;
                }
                field += text[i++];
            }
            if (!closed) {
                line = startLine;
                fault("a quoted field is never closed");
                field.clear();
                // The open field has run to the end of the text, so nothing is left to read; rows
                // finished earlier are kept.
                break;
            }
            if (i < n && text[i] != ',' && lineBreakAt(i) == 0) {
                fault("text after the closing quote of a field");
                while (i < n && text[i] != ',' && lineBreakAt(i) == 0) ++i;
            }
            // The comma or line break is left for the next turn of the loop, which ends the field
            // or the row.
            continue;
        }
        if (text[i] == ',') {
            row.fields.push_back(std::move(field));
            field.clear();
            ++i;
            continue;
        }
        if (const std::size_t br = lineBreakAt(i)) {
            i += br;
            // Counted before endRow, which stamps the next row with this number.
            ++line;
            endRow();
            continue;
        }
        // A quote inside an unquoted field is kept as it stands ("Say "hi"" written by hand).
        field += text[i++];
    }
    // Picks up a last row that has no line break after it. If the text ends in a comma, this adds
    // the empty last field.
    if (!field.empty() || !row.fields.empty()) endRow();
    return rows;
}

std::string Trimmed(std::string_view s) {
    // Takes unsigned char because isspace is undefined for negative values, which UTF-8 bytes can
    // be as plain char.
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

namespace {

std::filesystem::path ShippedFile() {
    return std::filesystem::path(Resources::assetDir()) / "text" / "localisation.csv";
}

}  // namespace

// If the file can't be loaded the table stays empty, and Get then returns the keys themselves.
Localization& Localization::Main() {
    static Localization table = [] {
        Localization t;
        t.LoadFile(ShippedFile());
        return t;
    }();
    return table;
}

// Listeners are dropped, and the language is cleared so that Load picks the first one instead of
// keeping the one in use.
void Localization::ReloadMain() {
    Localization& table = Main();
    table.OnLocalizeSignal.Clear();
    table._language.clear();
    table.LoadFile(ShippedFile());
}

bool Localization::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Can't read the localisation table " + path.string());
        // Loading empty text clears the old table without a second error, as Load reports only
        // text that isn't empty.
        Load("", path.string());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Load(text.str(), path.string());
}

bool Localization::Load(std::string_view csvText, std::string_view sourceName) {
    _rows.clear();
    _languages.clear();
    _warnedKeys.clear();
    std::vector<CsvRow> rows = ReadCsv(csvText, sourceName);
    if (rows.empty() || rows.front().fields.size() < 2) {
        if (!csvText.empty())
            Log::Error(std::string(sourceName) +
                       ": the first row must name the key column and at least one language");
        _language.clear();
        return false;
    }
    // Column c of the file becomes index c - 1, both here and in the texts of each row.
    for (std::size_t c = 1; c < rows.front().fields.size(); ++c)
        _languages.push_back(Trimmed(rows.front().fields[c]));

    for (std::size_t r = 1; r < rows.size(); ++r) {
        CsvRow& row = rows[r];
        std::string key = Trimmed(row.fields[0]);
        if (key.empty()) continue;
        if (row.fields.size() > _languages.size() + 1)
            Log::Warning(std::string(sourceName) + ": line " + std::to_string(row.line) +
                         ": more fields than languages; the extra ones are ignored");
        // Sized by the languages, so a short row gets empty texts and lookups by language index
        // stay in range. With two languages, the row "ok,Yes" gives "Yes" and an empty text, and
        // Get falls back to "Yes" for the second.
        std::vector<std::string> texts(_languages.size());
        for (std::size_t c = 0; c < texts.size() && c + 1 < row.fields.size(); ++c)
            texts[c] = std::move(row.fields[c + 1]);
        if (_rows.contains(key))
            Log::Warning(std::string(sourceName) + ": line " + std::to_string(row.line) + ": key " +
                         key + " appears again; the later row is used");
        _rows[key] = std::move(texts);
    }
    // Keeps the current language across a reload if the new table still has it.
    if (std::find(_languages.begin(), _languages.end(), _language) == _languages.end())
        _language = _languages.front();
    return true;
}

// An unknown name changes nothing. Setting the current language again still raises the signal.
bool Localization::SetLanguage(std::string_view name) {
    if (std::find(_languages.begin(), _languages.end(), name) == _languages.end()) {
        Log::Warning("Unknown localisation language " + std::string(name) + "; keeping " +
                     (_language.empty() ? std::string("none") : _language));
        return false;
    }
    _language = std::string(name);
    OnLocalizeSignal.Dispatch();
    return true;
}

// Looks at the given language alone, without the fallback to the first one that Get makes.
bool Localization::HasText(std::string_view key, std::string_view language) const {
    const auto row = _rows.find(key);
    if (row == _rows.end()) return false;
    const auto col = std::find(_languages.begin(), _languages.end(), language);
    if (col == _languages.end()) return false;
    return !row->second[static_cast<std::size_t>(col - _languages.begin())].empty();
}

// Tries the current language, then the first one; an unknown key comes back as its own text.
std::string Localization::Get(std::string_view key, bool warnIfMissing) {
    const auto row = _rows.find(key);
    if (row == _rows.end()) {
        // The insert succeeds once per key, so a missing key is logged once until the next Load
        // clears the set. Calls that ask for no warning don't use that up.
        if (warnIfMissing && _warnedKeys.insert(std::string(key)).second)
            Log::Warning("Localisation key not found: " + std::string(key));
        return std::string(key);
    }
    const auto col = std::find(_languages.begin(), _languages.end(), _language);
    const std::vector<std::string>& texts = row->second;
    if (col != _languages.end()) {
        const std::string& text = texts[static_cast<std::size_t>(col - _languages.begin())];
        if (!text.empty()) return text;
    }
    // Load refuses a table without languages, so there is a first text, though it may be empty.
    return texts.front();
}

std::vector<std::string> Localization::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_rows.size());
    for (const auto& [key, texts] : _rows) keys.push_back(key);
    return keys;
}

// Reads the code up to the first separator, in lower case: "pt_BR.UTF-8" gives "pt" and so
// "Portuguese". A code not in the table, such as "C", gives an empty string.
std::string Localization::LanguageOfLocale(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static const std::pair<std::string_view, std::string_view> kNames[] = {
        {"en", "English"},    {"ru", "Russian"}, {"uk", "Ukrainian"}, {"be", "Belarusian"},
        {"de", "German"},     {"fr", "French"},  {"es", "Spanish"},   {"it", "Italian"},
        {"pt", "Portuguese"}, {"pl", "Polish"},  {"tr", "Turkish"},   {"zh", "Chinese"},
        {"ja", "Japanese"},   {"ko", "Korean"}};
    for (const auto& [iso, name] : kNames)
        if (code == iso) return std::string(name);
    return "";
}

std::string Localization::SystemLanguage() {
    // The first of these that is set and not empty decides, as for the C library's messages.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A set variable ends the search even when its language is unknown: with LC_ALL=C the
        // result is empty, whatever LANG says.
        if (value != nullptr && *value != '\0') return LanguageOfLocale(value);
    }
    return "";
}

}  // namespace engine
