#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipStreamer.h"
#include "engine/core/AssetCache.h"

namespace engine {

// Clips by resource path: "UI/ButtonClick" is <root>/UI/ButtonClick.wav, where the root is the
// build tree's generated sounds/ folder. Each clip is read once and kept for the run. Paths
// cannot leave the root (AssetFolder). A clip may also be asked for without waiting on the disk
// (LoadAsync): the library's streamer reads it on its worker thread.
class AudioClipLibrary : public AssetCache<const AudioClip> {
public:
    // The one library the game's clips come from.
    static AudioClipLibrary& Shared();

    AudioClipLibrary();
    explicit AudioClipLibrary(std::filesystem::path root);

    // The clip at path (".wav" optional), with all its samples; null, with one log line the
    // first time, when there is none or it cannot be read. Waits for the disk.
    AudioClipPtr Load(std::string_view path);
    // The clip at path, or null (and no log line) when there is none. Waits for the disk.
    AudioClipPtr Find(std::string_view path);
    // The clip at path without waiting: a clip already read is ready at once; any other is
    // read by the streamer (see PendingAudioClip for when it turns ready) and kept once it is.
    // A missing path is ready at once with null, logged as Load logs it; a file that does not
    // read logs why when the pending clip is found ready.
    std::shared_ptr<PendingAudioClip> LoadAsync(std::string_view path);
    // Every clip directly inside folder, in natural order of their file names ("2" before
    // "10"). Empty, with one log line, when the folder holds none.
    std::vector<AudioClipPtr> LoadAll(std::string_view folder);
    // The paths of every clip directly inside folder, in the order LoadAll gives them, without
    // reading any: a player that holds many long tracks decodes only the one it plays. Empty,
    // with one log line, when the folder holds none.
    std::vector<std::string> PathsIn(std::string_view folder);
    // Whether the clip at path has been read (or found missing) already, or is being read.
    bool IsRead(std::string_view path) const;

    // Forgets the clips being read too (they stop streaming unless someone holds them).
    void Clear() override;

private:
    // The key's clip once its read has been answered: kept with the others, samples complete.
    AudioClipPtr Settle(const std::string& key);
    // Keeps the reads already taken by whoever asked.
    void KeepTakenReads();

    std::map<std::string, std::shared_ptr<PendingAudioClip>, std::less<>> _reading;
    AudioClipStreamer _streamer;
};

}  // namespace engine
