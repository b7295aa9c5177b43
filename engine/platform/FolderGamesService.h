#pragma once

#include <filesystem>
#include <memory>

#include "engine/platform/AnswerQueue.h"
#include "engine/platform/GamesService.h"

namespace engine {

// The desktop games service. Each saved-games slot is a file "<name>.slot" in a folder
// (by default <data dir>/cloud; point it at a synced folder to share progress between
// machines). Sign-in succeeds unless the settings refuse it. Answers come through an
// AnswerQueue, a frame after the request; a commit's once its slot is written, which happens
// on the BackgroundWriter so that the frame does not wait on the disk.
class FolderGamesService : public GamesService {
public:
    struct Settings {
        std::filesystem::path Folder;
        bool RefuseSignIn = false;
    };

    // The settings in <dataDir>/games-service.json, for example
    //     { "RefuseSignIn": false, "CloudFolder": "/home/me/Sync/skivra" }
    // Missing members (or a missing file) keep the defaults: sign-in allowed, slots in
    // <dataDir>/cloud. A relative folder is taken from the data directory. A file that
    // cannot be read logs one warning and gives the defaults.
    static Settings ReadSettings(const std::filesystem::path& dataDir);

    // Slots larger than this are refused when read: no record of the game comes near it.
    static constexpr std::size_t MaxSlotBytes = 1 << 20;

    FolderGamesService(Settings settings, AnswerQueue& answers);

    const Settings& settings() const { return _settings; }

    void Initialize(const GamesClientConfiguration& configuration) override;
    bool IsInitialized() const override { return _initialized; }
    const GamesClientConfiguration& configuration() const override { return _configuration; }
    void SetDebugLog(bool enabled) override { _debugLog = enabled; }

    void Authenticate(bool silent, SignInCallback callback) override;
    bool IsAuthenticated() const override { return _state->authenticated; }

    void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                             ConflictResolutionStrategy strategy,
                                             OpenCallback callback) override;
    void ReadBinaryData(const SavedGameMetadata& slot, ReadCallback callback) override;
    void CommitUpdate(const SavedGameMetadata& slot, const SavedGameMetadataUpdate& update,
                      std::vector<std::uint8_t> bytes, CommitCallback callback) override;

    // The file that holds a slot, or an empty path for a name the service refuses.
    std::filesystem::path SlotPath(const std::string& name) const;

private:
    // Shared with the queued answers, so an answer outliving the service is harmless.
    struct State {
        bool authenticated = false;
    };

    void Debug(const std::string& line) const;

    Settings _settings;
    AnswerQueue& _answers;
    GamesClientConfiguration _configuration;
    bool _initialized = false;
    bool _debugLog = false;
    std::shared_ptr<State> _state = std::make_shared<State>();
    // Held by the service alone: a slot write finishing after the service is gone sees it
    // expired and answers nothing.
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace engine
