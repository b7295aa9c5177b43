#include "engine/audio/AudioClipLibrary.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

AudioClipLibrary& AudioClipLibrary::Shared() {
    static AudioClipLibrary library;
    return library;
}

AudioClipLibrary::AudioClipLibrary()
    : AudioClipLibrary(std::filesystem::path(SKIVRA_GENERATED_DIR) / "sounds") {}

AudioClipLibrary::AudioClipLibrary(std::filesystem::path root) : _root(std::move(root)) {}

void AudioClipLibrary::SetRoot(std::filesystem::path root) {
    _root = std::move(root);
    Clear();
}

void AudioClipLibrary::Clear() {
    _clips.clear();
    _reported.clear();
}

std::string AudioClipLibrary::Normalise(std::string_view path) {
    std::string key(path);
    std::replace(key.begin(), key.end(), '\\', '/');
    while (!key.empty() && key.front() == '/') key.erase(key.begin());
    if (key.size() > 4 && key.compare(key.size() - 4, 4, ".wav") == 0) key.resize(key.size() - 4);
    return key;
}

AudioClipPtr AudioClipLibrary::Read(const std::string& key, bool report) {
    if (auto it = _clips.find(key); it != _clips.end()) {
        if (!it->second && report && _reported.insert(key).second)
            Log::Error("No sound \"" + key + "\" in " + _root.string());
        return it->second;
    }
    const std::filesystem::path file = _root / (key + ".wav");
    std::error_code ec;
    AudioClipPtr clip;
    if (std::filesystem::is_regular_file(file, ec)) {
        // A file that exists but does not read logs its own line.
        clip = AudioClip::FromWav(file.string(), std::filesystem::path(key).filename().string());
        if (!clip) _reported.insert(key);
    } else if (report && _reported.insert(key).second) {
        Log::Error("No sound \"" + key + "\" in " + _root.string());
    }
    _clips.emplace(key, clip);
    return clip;
}

AudioClipPtr AudioClipLibrary::Load(std::string_view path) {
    return Read(Normalise(path), true);
}

AudioClipPtr AudioClipLibrary::Find(std::string_view path) {
    return Read(Normalise(path), false);
}

std::vector<AudioClipPtr> AudioClipLibrary::LoadAll(std::string_view folder) {
    std::string key = Normalise(folder);
    while (!key.empty() && key.back() == '/') key.pop_back();
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(_root / key, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".wav")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    std::vector<AudioClipPtr> clips;
    for (const std::string& name : names) {
        if (AudioClipPtr clip = Read(key.empty() ? name : key + "/" + name, false))
            clips.push_back(std::move(clip));
    }
    if (clips.empty()) Log::Warning("No sounds in folder \"" + key + "\" of " + _root.string());
    return clips;
}

}  // namespace engine
