#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The games service: the player's sign-in and the saved-games slots kept for them. Every
// answer arrives on the main thread, through the callback given with the request, never
// inside the call that made the request.

enum class SavedGameRequestStatus {
    Success,
    AuthenticationError,  // nobody is signed in
    BadInputError,        // a slot that is not open, or a name the service refuses
    InternalError,        // the slot could not be read or written
    TimeoutError,
};

// Where an open slot is read from.
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };

// How two versions of a slot that disagree are reconciled when it is opened.
enum class ConflictResolutionStrategy {
    UseLongestPlaytime,
    UseOriginal,
    UseUnmerged,
    UseMostRecentlySaved,
};

struct SavedGameMetadata {
    std::string Filename;
    bool IsOpen = false;
    std::string Description;
    double TotalTimePlayedSeconds = 0;
};

// What a commit changes besides the bytes; all empty: nothing.
struct SavedGameMetadataUpdate {
    std::optional<std::string> Description;
    std::optional<std::vector<std::uint8_t>> CoverImage;
    std::optional<double> PlayedTimeSeconds;
};

struct GamesClientConfiguration {
    bool EnableSavedGames = false;
};

const char* ToString(SavedGameRequestStatus status);

class GamesService {
public:
    using SignInCallback = std::function<void(bool success, const std::string& message)>;
    using OpenCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;
    using ReadCallback =
        std::function<void(SavedGameRequestStatus, const std::vector<std::uint8_t>&)>;
    using CommitCallback = std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)>;

    virtual ~GamesService() = default;

    // The client set-up: which features the game uses.
    virtual void Initialize(const GamesClientConfiguration& configuration) = 0;
    virtual bool IsInitialized() const = 0;
    virtual const GamesClientConfiguration& configuration() const = 0;
    virtual void SetDebugLog(bool enabled) = 0;

    // Signs the player in; interactive unless silent.
    virtual void Authenticate(bool silent, SignInCallback callback) = 0;
    virtual bool IsAuthenticated() const = 0;

    virtual void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                                     ConflictResolutionStrategy strategy,
                                                     OpenCallback callback) = 0;
    virtual void ReadBinaryData(const SavedGameMetadata& slot, ReadCallback callback) = 0;
    virtual void CommitUpdate(const SavedGameMetadata& slot, const SavedGameMetadataUpdate& update,
                              std::vector<std::uint8_t> bytes, CommitCallback callback) = 0;
};

}  // namespace engine
