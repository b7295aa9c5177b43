#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Key-value preferences kept in one JSON file. Values live in memory and reach the file on
// Save. A key holds one kind of value at a time; reading it as another kind gives the default.
class PrefsStore {
public:
    PrefsStore() = default;
    // Reads the file; a missing file means no preferences. A file that cannot be read or is
    // not a JSON object is kept aside under another name (Files::KeepAside) with one log line,
    // and the store starts empty.
    explicit PrefsStore(std::filesystem::path file);

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    bool HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }
    void DeleteKey(std::string_view key);
    void DeleteAll() { _values.clear(); }

    // Writes every value to the file (atomically); false, with one log line, when it cannot.
    bool Save() const;

    const std::filesystem::path& file() const { return _file; }

private:
    using Value = std::variant<int, float, std::string>;
    void Set(std::string_view key, Value value);

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
};

// The engine's preferences: "prefs.json" in the data directory, read on first use.
class Prefs {
public:
    static int GetInt(std::string_view key, int fallback = 0) {
        return Store().GetInt(key, fallback);
    }
    static float GetFloat(std::string_view key, float fallback = 0) {
        return Store().GetFloat(key, fallback);
    }
    static std::string GetString(std::string_view key, std::string_view fallback = {}) {
        return Store().GetString(key, fallback);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        Store().SetString(key, value);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }

    // Drops the values in memory (unsaved changes too) and reads the file of the current data
    // directory again; for a changed data directory and for tests.
    static void Reload();

    static PrefsStore& Store();
};

}  // namespace engine
