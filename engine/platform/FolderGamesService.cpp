/*
 * Signs in and stores saved-game slots in a local folder, answering requests through the shared
 * answer queue. A slot passes through sign-in, open, then read or commit: opening only marks the
 * metadata as open, and reading or committing refuses metadata without that mark. Refusals travel
 * as a status in the answer, so a caller handles success and failure in one callback. Reads touch
 * the disk inside the call, while commits go to the background writer and queue their answer when
 * it reports back.
 */
#include "engine/platform/FolderGamesService.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/BackgroundWriter.h"
#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Slot names become file names, so only plain names are taken.
bool IsPlainName(const std::string& name) {
    // The whitelist below has no dots or slashes, so a name cannot climb out of the slot folder.
    if (name.empty() || name.size() > 100) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

FolderGamesService::Settings FolderGamesService::ReadSettings(
    const std::filesystem::path& dataDir) {
    Settings settings;
    settings.Folder = dataDir / "cloud";
    const std::filesystem::path file = dataDir / "games-service.json";
    const TextReadResult read = Files::ReadAllText(file);
    // A missing file is the normal case and gives the defaults without a warning.
    if (read.error == FileError::NotFound) return settings;
    // A flat object of two members.
    const nlohmann::json json =
        (read.ok() ? ParseJsonText<nlohmann::json>(read.text, 8) : std::nullopt)
            .value_or(nlohmann::json());
    // A failed read and a failed parse both end up as a null value here, so they share this
    // warning with valid JSON that is not an object.
    if (!json.is_object()) {
        Log::Warning("Games service settings " + file.string() +
                     " cannot be read; signing in with the cloud folder in the data directory");
        return settings;
    }
    // A member of the wrong type is skipped and keeps its default; the rest of the file still
    // counts.
    if (const auto it = json.find("RefuseSignIn"); it != json.end() && it->is_boolean())
        settings.RefuseSignIn = it->get<bool>();
    if (const auto it = json.find("CloudFolder"); it != json.end() && it->is_string()) {
        const std::filesystem::path folder = it->get<std::string>();
        // With data directory /data, "saves" gives /data/saves and "/mnt/saves" is taken as it is;
        // an empty string keeps /data/cloud.
        if (!folder.empty()) settings.Folder = folder.is_absolute() ? folder : dataDir / folder;
    }
    return settings;
}

FolderGamesService::FolderGamesService(Settings settings, AnswerQueue& answers)
    : _settings(std::move(settings)), _answers(answers) {}

void FolderGamesService::Initialize(const GamesClientConfiguration& configuration) {
    _configuration = configuration;
    _initialized = true;
}

void FolderGamesService::Debug(const std::string& line) const {
    if (_debugLog) Log::Info("Games service: " + line);
}

void FolderGamesService::Authenticate(bool /*silent*/, SignInCallback callback) {
    Debug("sign-in requested");
    const bool success = !_settings.RefuseSignIn;
    const std::string message = success ? "" : "sign-in refused by the games service settings";
    // The flag changes when the answer is delivered, not when sign-in is requested, so a slot
    // opened in between still gets AuthenticationError. The lambda holds the state itself and
    // never touches the service.
    _answers.Post([state = _state, success, message, callback = std::move(callback)] {
        state->authenticated = success;
        if (callback) callback(success, message);
    });
}

std::filesystem::path FolderGamesService::SlotPath(const std::string& name) const {
    // The empty path is the sign of a refused name, which the open, read and commit requests test
    // for.
    if (!IsPlainName(name)) return {};
    return _settings.Folder / (name + ".slot");
}

void FolderGamesService::OpenWithAutomaticConflictResolution(
    const std::string& name, DataSource /*source*/, ConflictResolutionStrategy /*strategy*/,
    OpenCallback callback) {
    // One folder holds one version of each slot, so there is never a conflict to resolve.
    Debug("open " + name);
    SavedGameMetadata slot;
    slot.Filename = name;
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    // Sign-in is checked before the name, so a bad name while signed out reports
    // AuthenticationError. The file is not looked at: opening a slot that was never written
    // succeeds.
    if (!_state->authenticated || !_configuration.EnableSavedGames)
        status = SavedGameRequestStatus::AuthenticationError;
    else if (SlotPath(name).empty())
        status = SavedGameRequestStatus::BadInputError;
    slot.IsOpen = status == SavedGameRequestStatus::Success;
    _answers.Post([status, slot, callback = std::move(callback)] {
        if (callback) callback(status, slot);
    });
}

void FolderGamesService::ReadBinaryData(const SavedGameMetadata& slot, ReadCallback callback) {
    Debug("read " + slot.Filename);
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    std::vector<std::uint8_t> bytes;
    const std::filesystem::path path = SlotPath(slot.Filename);
    std::error_code error;
    // The name is checked again through SlotPath because the metadata comes from the caller, who
    // may have filled it in by hand.
    if (!_state->authenticated) {
        status = SavedGameRequestStatus::AuthenticationError;
    } else if (!slot.IsOpen || path.empty()) {
        status = SavedGameRequestStatus::BadInputError;
    } else if (std::filesystem::exists(path, error)) {
        // A slot that was never written reads as no bytes.
        const auto size = std::filesystem::file_size(path, error);
        std::ifstream in(path, std::ios::binary);
        // The size is tested before the buffer is allocated, so an oversized file costs no memory;
        // exactly 1,048,576 bytes still passes.
        if (error || size > MaxSlotBytes || !in) {
            status = SavedGameRequestStatus::InternalError;
        } else {
            bytes.resize(static_cast<std::size_t>(size));
            in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
            // A file that shrank after its size was taken makes the read fail; the partial bytes
            // are dropped so that an error never comes with data.
            if (!in) {
                status = SavedGameRequestStatus::InternalError;
                bytes.clear();
            }
        }
    }
    _answers.Post([status, bytes = std::move(bytes), callback = std::move(callback)] {
        if (callback) callback(status, bytes);
    });
}

void FolderGamesService::CommitUpdate(const SavedGameMetadata& slot,
                                      const SavedGameMetadataUpdate& update,
                                      std::vector<std::uint8_t> bytes, CommitCallback callback) {
    Debug("commit " + slot.Filename);
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    SavedGameMetadata committed = slot;
    // A committed slot is closed; it must be opened again for the next commit.
    committed.IsOpen = false;
    const std::filesystem::path path = SlotPath(slot.Filename);
    if (!_state->authenticated) {
        status = SavedGameRequestStatus::AuthenticationError;
    } else if (!slot.IsOpen || path.empty()) {
        status = SavedGameRequestStatus::BadInputError;
    } else {
        // These changes appear only in the metadata of the answer; the slot file receives the
        // bytes alone. Fields left empty keep the values of the slot passed in.
        if (update.Description) committed.Description = *update.Description;
        if (update.PlayedTimeSeconds) committed.TotalTimePlayedSeconds = *update.PlayedTimeSeconds;
        std::error_code error;
        // The folder may not exist before the first commit.
        std::filesystem::create_directories(_settings.Folder, error);
        // The slot is written off the frame; the answer comes once it is on the disk. A
        // service gone meanwhile answers nothing (its queue may be gone too).
        std::weak_ptr<const bool> alive = _alive;
        // The bytes are copied into a string, so the write does not depend on this call's buffer
        // after it returns.
        BackgroundWriter::Instance().Write(
            path, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
            [this, alive, committed, callback = std::move(callback)](const FileResult& written) {
                // This test must come before any use of a member, since the captured pointer
                // dangles once the service is destroyed.
                if (alive.expired()) return;
                SavedGameRequestStatus outcome = SavedGameRequestStatus::Success;
                if (!written) {
                    Log::Warning("Games service: " + written.message);
                    outcome = SavedGameRequestStatus::InternalError;
                }
                _answers.Post([outcome, committed, callback] {
                    if (callback) callback(outcome, committed);
                });
            });
        // The callback now belongs to the writer's completion; falling through would post a second
        // answer. The post below serves refused commits only.
        return;
    }
    _answers.Post([status, committed, callback = std::move(callback)] {
        if (callback) callback(status, committed);
    });
}

}  // namespace engine
