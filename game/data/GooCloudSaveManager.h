#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/platform/GamesService.h"
#include "game/foundation/PersistentInstance.h"

namespace Skivra::Google {

// Keeps a copy of the progress in the player's saved-games slot. One instance lives across
// scene loads; a second one destroys itself. While the player is signed in, every local
// save is followed by a commit of the whole record to the slot, and a sign-in replaces the
// local progress with the slot's copy when it can be read.
class GooCloudSaveManager : public engine::Component {
public:
    static constexpr const char* TypeName = "GooCloudSaveManager";

    // The slot's name and how it is opened (designer settings).
    std::string _saveName = "mainsave";
    engine::DataSource _dataSource = engine::DataSource::ReadCacheOrNetwork;
    engine::ConflictResolutionStrategy _conflicts =
        engine::ConflictResolutionStrategy::UseLongestPlaytime;
    // A copy of the serialised record, for trying cloud data by hand (GetTestData and
    // SetTestData).
    std::vector<std::uint8_t> _testData;

    // The instance kept across scene loads, or null.
    static GooCloudSaveManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // Reads the slot into the progress (signed in only).
    void Load();
    // Reads the local file into the progress.
    void LoadLocalData();
    // Commits the current progress to the slot (signed in only).
    void Save();
    // Copies the slot's record into the current progress. Missing, empty, truncated,
    // oversized or otherwise unreadable bytes leave the progress as it was. The file is not
    // written here; the next local save writes the cloud state.
    void SetSaveFromCloud(const std::vector<std::uint8_t>* bytes);

    void GetTestData();
    void SetTestData();

    // Registers the component with the games-service enumerations of its fields.
    static void Register();

private:
    using OpenAnswer =
        std::function<void(engine::SavedGameRequestStatus, const engine::SavedGameMetadata&)>;
    void OpenCloud(OpenAnswer answer);
    void OnLoadOpened(engine::SavedGameRequestStatus status, const engine::SavedGameMetadata& slot);
    void OnSaveOpened(engine::SavedGameRequestStatus status, const engine::SavedGameMetadata& slot);

    static inline PersistentInstance<GooCloudSaveManager> _instance;
};

}  // namespace Skivra::Google
