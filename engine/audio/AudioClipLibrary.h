#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/AssetCache.h"

namespace engine {

// Clips by resource path: "UI/ButtonClick" is <root>/UI/ButtonClick.wav, where the root is the
// build tree's generated sounds/ folder. Each clip is read once and kept for the run. Paths
// cannot leave the root (AssetFolder).
class AudioClipLibrary : public AssetCache<const AudioClip> {
public:
    // The one library the game's clips come from.
    static AudioClipLibrary& Shared();

    AudioClipLibrary();
    explicit AudioClipLibrary(std::filesystem::path root);

    // The clip at path (".wav" optional); null, with one log line the first time, when there
    // is none or it cannot be read.
    AudioClipPtr Load(std::string_view path);
    // The clip at path, or null (and no log line) when there is none.
    AudioClipPtr Find(std::string_view path);
    // Every clip directly inside folder, in natural order of their file names ("2" before
    // "10"). Empty, with one log line, when the folder holds none.
    std::vector<AudioClipPtr> LoadAll(std::string_view folder);
    // The paths of every clip directly inside folder, in the order LoadAll gives them, without
    // reading any: a player that holds many long tracks decodes only the one it plays. Empty,
    // with one log line, when the folder holds none.
    std::vector<std::string> PathsIn(std::string_view folder);
    // Whether the clip at path has been read (or found missing) already.
    bool IsRead(std::string_view path) const { return Has(Key(path)); }
};

}  // namespace engine
