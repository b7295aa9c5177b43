/*
 * Moves the progress between SaveData and the saved-games slot through asynchronous requests. Load
 * and Save both stop unless the player is signed in, then open the slot with OpenCloud and
 * continue in OnLoadOpened or OnSaveOpened when the answer comes. A load reads the bytes and
 * passes them to SetSaveFromCloud; a save serialises the current progress and commits it. If the
 * slot cannot be opened or read on a load, the local file is read again instead.
 */
#include "game/data/GooCloudSaveManager.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/data/CloudSaveData.h"
#include "game/data/GooAuthentification.h"
#include "game/data/SaveData.h"

namespace Skivra::Google {
namespace {

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// The client as it is: opening the slot does not set it up (the sign-in does).
engine::GamesService& Games() {
    return engine::Platform::Games();
}

}  // namespace

// Null while no instance is claimed, so callers check it, as the sign-in answer does before it
// calls Load.
GooCloudSaveManager* GooCloudSaveManager::Instance() {
    return _instance.get();
}

void GooCloudSaveManager::Awake() {
    _instance.Claim(*this);
}

void GooCloudSaveManager::OnDestroy() {
    _instance.Release(*this);
}

void GooCloudSaveManager::Load() {
    engine::Log::Info("Try load cloud");
    if (!GooAuthentification::Authentificated) return;
    // The answer may come after this component is destroyed, for instance at shutdown. The handle
    // then gives null and the answer is dropped, where a captured this would dangle.
    engine::Handle<GooCloudSaveManager> self(this);
    OpenCloud([self](engine::SavedGameRequestStatus status, const engine::SavedGameMetadata& slot) {
        if (GooCloudSaveManager* manager = self.get()) manager->OnLoadOpened(status, slot);
    });
}

// Needs no sign-in, unlike Load.
void GooCloudSaveManager::LoadLocalData() {
    SaveData::Reload();
}

void GooCloudSaveManager::Save() {
    engine::Log::Info("Try save cloud");
    if (!GooAuthentification::Authentificated) return;
    engine::Handle<GooCloudSaveManager> self(this);
    OpenCloud([self](engine::SavedGameRequestStatus status, const engine::SavedGameMetadata& slot) {
        if (GooCloudSaveManager* manager = self.get()) manager->OnSaveOpened(status, slot);
    });
}

void GooCloudSaveManager::OpenCloud(OpenAnswer answer) {
    engine::GamesService& games = Games();
    const bool authenticated = games.IsAuthenticated();
    const bool savedGames = games.configuration().EnableSavedGames;
    // Only a warning: the open request is still sent, and the callers act on the status it answers
    // with.
    if (!authenticated || !savedGames)
        engine::Log::Warning(std::string("OpenCloud warning! authenticated = ") +
                             TrueFalse(authenticated) +
                             "  EnableSavedGames=" + TrueFalse(savedGames));
    games.OpenWithAutomaticConflictResolution(_saveName, _dataSource, _conflicts,
                                              std::move(answer));
}

void GooCloudSaveManager::OnLoadOpened(engine::SavedGameRequestStatus status,
                                       const engine::SavedGameMetadata& slot) {
    if (status != engine::SavedGameRequestStatus::Success) {
        SaveData::Reload();
        return;
    }
    engine::Handle<GooCloudSaveManager> self(this);
    Games().ReadBinaryData(
        slot, [self](engine::SavedGameRequestStatus read, const std::vector<std::uint8_t>& bytes) {
            if (read == engine::SavedGameRequestStatus::Success) {
                // The pointer is used only during this call: SetSaveFromCloud decodes the bytes
                // before it returns and keeps no reference to them.
                if (GooCloudSaveManager* manager = self.get()) manager->SetSaveFromCloud(&bytes);
                engine::Log::Info("Load cloud data success!");
            } else {
                engine::Log::Info("Load cloud data is not success! Local save loaded!");
                SaveData::Reload();
            }
        });
}

// Ends without touching the progress when the bytes are null or rejected. It does not reload the
// local file in those cases, so what is in memory stays.
void GooCloudSaveManager::SetSaveFromCloud(const std::vector<std::uint8_t>* bytes) {
    if (!bytes) {
        engine::Log::Info("Load cloud data is null!");
        return;
    }
    // Decoding goes into a separate record first. Deserialize refuses a slot with a missing member
    // or any parse warning, so the progress is never half replaced.
    const std::optional<CloudSaveData> cloud = CloudSaveData::Deserialize(*bytes);
    if (!cloud) {
        engine::Log::Info("Load cloud data is corrupted! Can't deserialize!");
        return;
    }
    SaveData& save = SaveData::Instance();
    // Validate has to run after the copy, so that it works on the values that came from the slot
    // and not on the ones they replace.
    cloud->ApplyTo(save);
    save.Validate();
    // The local file is about to be overwritten with the cloud state: the next save keeps
    // it aside first.
    save.MarkReplacedByCloud();
}

void GooCloudSaveManager::OnSaveOpened(engine::SavedGameRequestStatus status,
                                       const engine::SavedGameMetadata& slot) {
    // A failed open ends this save with a log line; the progress in memory is not changed, and
    // nothing here tries again.
    if (status != engine::SavedGameRequestStatus::Success) {
        engine::Log::Error("OnSaveCallback error!");
        return;
    }
    // The record is taken when the slot has opened, not when Save was called, so changes made
    // while waiting are included in the commit.
    std::vector<std::uint8_t> bytes = CloudSaveData::From(SaveData::Instance()).Serialize();
    // No description, cover image or play time: the slot holds the record only.
    Games().CommitUpdate(
        slot, engine::SavedGameMetadataUpdate{}, std::move(bytes),
        [](engine::SavedGameRequestStatus committed, const engine::SavedGameMetadata&) {
            engine::Log::Info(committed == engine::SavedGameRequestStatus::Success
                                  ? "Save cloud data success!"
                                  : "Save cloud data is not success!");
        });
}

// Takes a snapshot of the current progress in the same form a commit sends, replacing any earlier
// one.
void GooCloudSaveManager::GetTestData() {
    _testData = CloudSaveData::From(SaveData::Instance()).Serialize();
}

// Follows the same path as a real slot, including Validate and the replaced-by-cloud mark. If
// GetTestData has not filled the buffer, it is empty, Deserialize refuses it and the progress
// stays as it is.
void GooCloudSaveManager::SetTestData() {
    SetSaveFromCloud(&_testData);
}

void GooCloudSaveManager::Register() {
    using engine::ConflictResolutionStrategy;
    using engine::DataSource;
    using engine::Registry;
    Registry::Enum<DataSource>("DataSource",
                               {{"ReadCacheOrNetwork", DataSource::ReadCacheOrNetwork},
                                {"ReadNetworkOnly", DataSource::ReadNetworkOnly}});
    Registry::Enum<ConflictResolutionStrategy>(
        "ConflictResolutionStrategy",
        {{"UseLongestPlaytime", ConflictResolutionStrategy::UseLongestPlaytime},
         {"UseOriginal", ConflictResolutionStrategy::UseOriginal},
         {"UseUnmerged", ConflictResolutionStrategy::UseUnmerged},
         {"UseMostRecentlySaved", ConflictResolutionStrategy::UseMostRecentlySaved}});
    // The two messages make the test methods callable by name. The _testData buffer is not
    // registered as a field, unlike the three slot settings.
    Registry::Register<GooCloudSaveManager>(
        "GooCloudSaveManager", [](engine::Fields<GooCloudSaveManager>& f) {
            f.Field("_saveName", &GooCloudSaveManager::_saveName);
            f.Field("_dataSource", &GooCloudSaveManager::_dataSource);
            f.Field("_conflicts", &GooCloudSaveManager::_conflicts);
            f.Message("GetTestData", &GooCloudSaveManager::GetTestData);
            f.Message("SetTestData", &GooCloudSaveManager::SetTestData);
        });
}

}  // namespace Skivra::Google
