#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Clips by resource path: "UI/ButtonClick" is <root>/UI/ButtonClick.wav, where the root is the
// build tree's generated sounds/ folder. Each clip is read once and kept for the run.
class AudioClipLibrary {
public:
    // The one library the game's clips come from.
    static AudioClipLibrary& Shared();

    AudioClipLibrary();
    explicit AudioClipLibrary(std::filesystem::path root);

    const std::filesystem::path& root() const { return _root; }
    // Points the library at another folder and forgets what it had loaded.
    void SetRoot(std::filesystem::path root);

    // The clip at path (".wav" optional); null, with one log line the first time, when there
    // is none or it cannot be read.
    AudioClipPtr Load(std::string_view path);
    // The clip at path, or null (and no log line) when there is none.
    AudioClipPtr Find(std::string_view path);
    // Every clip directly inside folder, in the order of their file names. Empty, with one log
    // line, when the folder holds none.
    std::vector<AudioClipPtr> LoadAll(std::string_view folder);

    void Clear();

private:
    static std::string Normalise(std::string_view path);
    AudioClipPtr Read(const std::string& key, bool report);

    std::filesystem::path _root;
    std::map<std::string, AudioClipPtr, std::less<>> _clips;  // null entries: known missing
    std::set<std::string, std::less<>> _reported;
};

}  // namespace engine
