#include "engine/audio/AudioClipLibrary.h"

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

AudioClipLibrary& AudioClipLibrary::Shared() {
    static AudioClipLibrary library;
    return library;
}

AudioClipLibrary::AudioClipLibrary()
    : AudioClipLibrary(fs::path(SKIVRA_GENERATED_DIR) / "sounds") {}

// A file that exists but does not read logs its own line.
AudioClipLibrary::AudioClipLibrary(fs::path root)
    : AssetCache(std::move(root), ".wav", [](const fs::path& file, const std::string& key) {
          return AudioClip::FromWav(file.string(), fs::path(key).filename().string(), key);
      }) {}

AudioClipPtr AudioClipLibrary::Load(std::string_view path) {
    const std::string key = Key(path);
    AudioClipPtr clip = Get(key);
    if (!clip && FirstReport(key)) Log::Error("No sound \"" + key + "\" in " + root().string());
    return clip;
}

AudioClipPtr AudioClipLibrary::Find(std::string_view path) {
    return Get(Key(path));
}

namespace {
template <class List>
List ReportEmpty(AudioClipLibrary& library, const std::string& key, List list) {
    if (list.empty() && library.FirstReport(key + "/"))
        Log::Warning("No sounds in folder \"" + key + "\" of " + library.root().string());
    return list;
}
}  // namespace

std::vector<AudioClipPtr> AudioClipLibrary::LoadAll(std::string_view folder) {
    const std::string key = Key(folder);
    return ReportEmpty(*this, key, GetAll(key));
}

std::vector<std::string> AudioClipLibrary::PathsIn(std::string_view folder) {
    const std::string key = Key(folder);
    return ReportEmpty(*this, key, KeysIn(key));
}

}  // namespace engine
