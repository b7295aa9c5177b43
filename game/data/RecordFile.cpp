/*
 * Carries a record's JSON to and from disk for the templates of RecordFile. Saving runs EncodeText
 * and then one of the two write routines; an absent text means it could not be enciphered, and
 * becomes a CipherFailure instead of a write. Loading runs ReadJson and then DecodeText, whose
 * status decides what the caller does with the file. LogLoad reports afterwards what was dropped
 * or corrected.
 */
#include "game/data/RecordFile.h"

#include <algorithm>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "game/data/AES.h"
#include "game/data/JsonWriter.h"

namespace {

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Whether one of the warnings is about the member ("Money: ...", "Planes[2].Type: ...").
bool WarnedAbout(const std::vector<std::string>& warnings, const std::string& member) {
    return std::any_of(warnings.begin(), warnings.end(), [&member](const std::string& w) {
        // Matching the start is not enough: the name must also end there, so "Fuel" does not match
        // a warning that begins "FuelTank:". A warning that is just the name counts as a match.
        if (w.rfind(member, 0) != 0) return false;
        const char next = w.size() > member.size() ? w[member.size()] : ':';
        return next == ':' || next == '.' || next == '[';
    });
}

}  // namespace

void RecordFile::LogLoad(const std::vector<std::string>& warnings, std::size_t warningCount,
                         const std::string& what, const std::vector<std::string>& corrected) {
    for (const std::string& w : warnings) engine::Log::Warning(what + ": " + w);
    // The comparison keeps the unsigned subtraction from wrapping. With 120 counted and 100 kept,
    // the line reports 20 more.
    if (warningCount > warnings.size())
        engine::Log::Warning(what + ": " + std::to_string(warningCount - warnings.size()) +
                             " more members could not be used");
    std::string names;
    for (const std::string& name : corrected)
        if (!WarnedAbout(warnings, name)) names += (names.empty() ? "" : ", ") + name;
    if (!names.empty())
        engine::Log::Warning(what + " held values out of range, corrected: " + names);
}

const std::string& RecordFile::Password() {
    return AES::Settings().Password;
}

engine::FileResult RecordFile::Delete(const std::filesystem::path& path) {
    return engine::Files::Delete(path);
}

std::optional<std::string> RecordFile::EncodeText(const Json& json, bool flag) {
    std::string text = JsonWriter::Write(json);
    if (!flag) return text;
    return AES::Encipher(std::string_view(text), Password());
}

RecordFile::Status RecordFile::DecodeText(std::string_view text, bool flag, Json& out,
                                          std::string& problem) {
    // Tested before the cipher, so a blank file is Empty even when the configuration is unusable.
    if (IsBlank(text)) {
        problem = "the file is empty";
        return Status::Empty;
    }
    std::string json(text);
    if (flag) {
        // Tested before deciphering because the two failures are treated differently:
        // SaveData::Load moves an Unreadable file aside but leaves a NoCipher one in place.
        if (!AES::Settings().IsValid()) {
            problem = "the cipher configuration is unusable";
            return Status::NoCipher;
        }
        std::optional<std::string> plain = AES::Decipher(text, Password());
        if (!plain) {
            problem = "not enciphered progress text";
            return Status::Unreadable;
        }
        json = std::move(*plain);
    }
    // The problem names the place only: the text itself stays out of the log.
    std::optional<Json> parsed = engine::ParseJsonText<Json>(json, MaxJsonDepth, &problem);
    if (!parsed) return Status::Unreadable;
    // Assigned only on success, so a failed call leaves the caller's value alone.
    out = std::move(*parsed);
    return Status::Loaded;
}

RecordFile::Status RecordFile::ReadJson(const std::filesystem::path& path, bool flag, Json& out,
                                        std::string& problem) {
    const engine::TextReadResult read = engine::Files::ReadAllText(path);
    // Kept apart from other read errors, since a missing file is normal on a first run:
    // SaveData::Load then starts a fresh record without a warning.
    if (read.error == engine::FileError::NotFound) return Status::Missing;
    if (!read.ok()) {
        problem = read.message;
        return Status::Unreadable;
    }
    return DecodeText(read.text, flag, out, problem);
}

engine::FileResult RecordFile::CipherFailure(const std::filesystem::path& path) {
    engine::FileResult failure;
    failure.error = engine::FileError::Other;
    failure.message = "write " + path.string() + ": the cipher configuration is unusable";
    return failure;
}

engine::FileResult RecordFile::WriteText(const std::filesystem::path& path,
                                         const std::optional<std::string>& text) {
    if (!text) return CipherFailure(path);
    return engine::Files::WriteAllText(path, *text);
}

void RecordFile::WriteTextInBackground(const std::filesystem::path& path,
                                       std::optional<std::string> text,
                                       engine::BackgroundWriter::Handler onFailure) {
    if (!text) {
        // Runs on the calling thread before this function returns, unlike a failure of the write
        // itself.
        if (onFailure) onFailure(CipherFailure(path));
        return;
    }
    engine::BackgroundWriter::Handler onWritten;
    if (onFailure)
        onWritten = [onFailure = std::move(onFailure)](const engine::FileResult& written) {
            // Successful writes are dropped here, so onFailure hears of failures only.
            if (!written) onFailure(written);
        };
    engine::BackgroundWriter::Instance().Write(path, std::move(*text), std::move(onWritten));
}
