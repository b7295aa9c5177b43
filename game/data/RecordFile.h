#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/BackgroundWriter.h"
#include "engine/core/Files.h"
#include "game/data/JsonReader.h"

// The file routines of the game's stored records (the progress and the settings). A record
// type T is default-constructible with its initial values and has
//     nlohmann::ordered_json ToJson() const;   // members in declaration order
//     void ReadJson(JsonReader& reader);        // members read over the initial values
//
// A file holds the record's indented JSON text (see JsonWriter), enciphered with AES and
// Base64 when the flag is set, as UTF-8 without a byte-order mark. Writes replace the file in
// one step, so a crash while saving leaves the previous file whole.
//
// Reading takes the members one by one (JsonReader): a member that cannot be used costs only
// itself and a warning. A file is unreadable only when it is not a regular file of a few
// megabytes, does not decipher, is not JSON (or nests deeper than MaxJsonDepth) or is not a
// JSON object.
class RecordFile {
public:
    using Json = nlohmann::ordered_json;

    // The records are a few levels deep.
    static constexpr int MaxJsonDepth = 32;

    enum class Status {
        Loaded,
        Missing,     // there is no file
        Empty,       // the file holds no text at all
        Unreadable,  // the file is there but is not a record (see problem)
        // The file should be deciphered but the cipher configuration is unusable: nothing
        // can be said about the file, which is no reason to touch it.
        NoCipher,
    };

    template <class T>
    struct Result {
        std::optional<T> record;
        Status status = Status::Missing;
        std::string problem;                // why the file is unreadable
        std::vector<std::string> warnings;  // members that could not be used (JsonReader)
        std::size_t warningCount = 0;       // including warnings not kept word for word
    };

    // The password the stores encipher with (from the cipher configuration).
    static const std::string& Password();

    // The text Save would write. None only when it should be enciphered and the cipher
    // configuration is unusable.
    template <class T>
    static std::optional<std::string> GetJSONSave(const T& obj, bool flag) {
        return EncodeText(obj.ToJson(), flag);
    }

    template <class T>
    static engine::FileResult Save(const std::filesystem::path& path, const T& obj, bool flag) {
        return WriteText(path, GetJSONSave(obj, flag));
    }

    // Save without waiting on the disk: the caller pays for the text only and the file is
    // replaced on the background writer's thread (atomic and in order; the newest text for
    // the file wins). A failure reaches `onFailure` on the main thread later (at once when
    // the text cannot be made).
    template <class T>
    static void SaveInBackground(const std::filesystem::path& path, const T& obj, bool flag,
                                 engine::BackgroundWriter::Handler onFailure) {
        WriteTextInBackground(path, GetJSONSave(obj, flag), std::move(onFailure));
    }

    template <class T>
    static Result<T> Load(const std::filesystem::path& path, bool flag) {
        Result<T> result;
        Json json;
        result.status = ReadJson(path, flag, json, result.problem);
        if (result.status != Status::Loaded) return result;
        return Parse<T>(json);
    }

    // Reads a record from JSON over its initial values.
    template <class T>
    static Result<T> Parse(const Json& json) {
        Result<T> result;
        JsonReader reader(json);
        if (!reader.ok()) {
            result.status = Status::Unreadable;
            result.problem = reader.problem();
            return result;
        }
        T record;
        record.ReadJson(reader);
        result.status = Status::Loaded;
        result.record = std::move(record);
        result.warnings = reader.warnings();
        result.warningCount = reader.warningCount();
        return result;
    }

    // Deletes the file if it exists.
    static engine::FileResult Delete(const std::filesystem::path& path);

    // Indented JSON text, enciphered when flag is set.
    static std::optional<std::string> EncodeText(const Json& json, bool flag);
    // The JSON of a file's text (deciphered first when flag is set).
    static Status DecodeText(std::string_view text, bool flag, Json& out, std::string& problem);
    static Status ReadJson(const std::filesystem::path& path, bool flag, Json& out,
                           std::string& problem);

    // Renames an unreadable file to "<name>.unreadable-<YYYYMMDD-HHMMSS>" beside it, so the
    // next save cannot overwrite what the player had. Returns the new path, or an empty path
    // when the file could not be moved.
    static std::filesystem::path KeepAside(const std::filesystem::path& path) {
        return engine::Files::KeepAside(path);
    }

    // The log lines of a load: one per member that could not be used, one for the warnings
    // not kept word for word, then one naming the members Validate corrected (those not
    // warned about already). `what` names the file ("Progress file <path>").
    template <class T>
    static void LogLoad(const Result<T>& result, const std::string& what,
                        const std::vector<std::string>& corrected) {
        LogLoad(result.warnings, result.warningCount, what, corrected);
    }
    static void LogLoad(const std::vector<std::string>& warnings, std::size_t warningCount,
                        const std::string& what, const std::vector<std::string>& corrected);

private:
    static engine::FileResult WriteText(const std::filesystem::path& path,
                                        const std::optional<std::string>& text);
    static void WriteTextInBackground(const std::filesystem::path& path,
                                      std::optional<std::string> text,
                                      engine::BackgroundWriter::Handler onFailure);
    static engine::FileResult CipherFailure(const std::filesystem::path& path);
};
