/*
 * Keeps typed key-value preferences in memory and moves them to and from one JSON file. The
 * constructor loads the file, the getters and Set work on the map alone, and Save writes the whole
 * map back, so changes not followed by Save are lost. The static Prefs functions all go through
 * one shared store, created on first use and replaced by Reload.
 */
#include "engine/core/Prefs.h"

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/DataDir.h"
#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// The preferences are one flat object.
constexpr int kMaxDepth = 8;
}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : _file(std::move(file)) {
    const TextReadResult read = Files::ReadAllText(_file);
    if (read.error == FileError::NotFound) return;
    // Holds the reason for the log line: the read error at first, overwritten if parsing fails or
    // the document is not an object.
    std::string problem = read.message;
    std::optional<nlohmann::json> parsed;
    if (read) {
        parsed = ParseJsonText<nlohmann::json>(read.text, kMaxDepth, &problem);
        if (parsed && !parsed->is_object()) {
            parsed.reset();
            problem = "not a JSON object";
        }
    }
    if (!parsed) {
        // Kept under another name, so the next save cannot overwrite what it held.
        const std::filesystem::path aside = Files::KeepAside(_file);
        Log::Error("Preferences file " + _file.string() + " cannot be read (" + problem + "); " +
                   (aside.empty() ? std::string("it could not be moved aside")
                                  : "kept as " + aside.string()) +
                   ", starting empty");
        return;
    }
    const nlohmann::json& doc = *parsed;
    // Entries of a kind the store does not keep are skipped; the rest still load.
    for (const auto& [key, v] : doc.items()) {
        // Integers that do not fit an int are left out instead of being cut down: 3000000000
        // leaves its key unset, so the caller's fallback applies.
        if (v.is_number_integer()) {
            const auto i = v.get<long long>();
            if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
                _values[key] = static_cast<int>(i);
        } else if (v.is_number_float()) {
            _values[key] = static_cast<float>(v.get<double>());
        } else if (v.is_string()) {
            _values[key] = v.get<std::string>();
        }
    }
}

// The kinds are not converted into each other: a key holding the float 1.0 gives the fallback
// here, just as a missing key does. The other getters follow the same rule.
int PrefsStore::GetInt(std::string_view key, int fallback) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

// The map compares string views directly, so a key string is built only for a new entry. Assigning
// to an existing one may also change the kind of value it holds.
void PrefsStore::Set(std::string_view key, Value value) {
    const auto it = _values.find(key);
    if (it != _values.end())
        it->second = std::move(value);
    else
        _values.emplace(std::string(key), std::move(value));
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
}

bool PrefsStore::Save() const {
    // A default-constructed store has no path, so it works in memory but cannot be saved.
    if (_file.empty()) {
        Log::Error("Preferences not saved: no file");
        return false;
    }
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (const auto& [key, v] : _values) {
        // The kind survives a round trip: the float 2 is written as 2.0 and loads as a float
        // again, while the int 2 is written as 2.
        if (const int* i = std::get_if<int>(&v))
            doc[key] = *i;
        else if (const float* f = std::get_if<float>(&v))
            // JSON has no infinity or NaN; such a value is stored as 0.
            doc[key] = std::isfinite(*f) ? static_cast<double>(*f) : 0.0;
        else
            doc[key] = std::get<std::string>(v);
    }
    // Invalid UTF-8 in a stored text is replaced rather than failing the whole save.
    const std::string text =
        doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    const FileResult written = Files::WriteAllText(_file, text);
    if (!written) {
        Log::Error("Preferences not saved: " + written.message);
        return false;
    }
    return true;
}

namespace {

// Starts out null; Store fills it on first use.
std::unique_ptr<PrefsStore>& Instance() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

}  // namespace

// The previous store is destroyed here, so a reference obtained earlier from Store() must not be
// used afterwards.
void Prefs::Reload() {
    Instance() = std::make_unique<PrefsStore>(DataDir::Path() / "prefs.json");
}

PrefsStore& Prefs::Store() {
    if (!Instance()) Reload();
    return *Instance();
}

}  // namespace engine
