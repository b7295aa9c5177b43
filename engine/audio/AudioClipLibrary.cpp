/*
 * Serves clips by key from two places: the cache inherited from AssetCache, and _reading, which
 * holds reads given to the streamer and not yet kept. LoadAsync fills _reading; Settle and
 * KeepTakenReads move answered reads into the cache. Load and Find look in _reading first, so a
 * clip on its way is not read twice, and they return it only when its samples are complete.
 */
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
          // The key "UI/ButtonClick" gives the name "ButtonClick" and stays whole as the resource
          // path.
          return AudioClip::FromWav(file.string(), fs::path(key).filename().string(), key);
      }) {}

namespace {
// A clip with every sample in memory: one still streaming in is waited for.
AudioClipPtr Complete(AudioClipPtr clip) {
    if (clip) clip->WaitUntilAvailable(clip->samples());
    return clip;
}
}  // namespace

AudioClipPtr AudioClipLibrary::Load(std::string_view path) {
    const std::string key = Key(path);
    AudioClipPtr clip = Find(key);
    if (!clip && FirstReport(key)) Log::Error("No sound \"" + key + "\" in " + root().string());
    return clip;
}

AudioClipPtr AudioClipLibrary::Find(std::string_view path) {
    const std::string key = Key(path);
    return Complete(_reading.contains(key) ? Settle(key) : Get(key));
}

std::shared_ptr<PendingAudioClip> AudioClipLibrary::LoadAsync(std::string_view path) {
    // Done first, so a read already taken is found in the cache below and not started or handed
    // out again.
    KeepTakenReads();
    const std::string key = Key(path);
    if (auto it = _reading.find(key); it != _reading.end()) return it->second;
    // In memory already (perhaps still streaming in): no read.
    if (Has(key)) return PendingAudioClip::Done(Get(key));
    std::error_code error;
    // The key is checked before the disk is touched, and with the error_code a failed lookup gives
    // false and does not throw.
    if (key.empty() || !IsInside(key) || !fs::is_regular_file(FileOf(key), error))
        return PendingAudioClip::Done(Load(key));  // nothing to read: logged once
    std::shared_ptr<PendingAudioClip> pending =
        _streamer.Read(FileOf(key), fs::path(key).filename().string(), key);
    _reading.emplace(key, pending);
    return pending;
}

bool AudioClipLibrary::IsRead(std::string_view path) const {
    const std::string key = Key(path);
    return Has(key) || _reading.contains(key);
}

// Nothing is waited for. A pending clip that a caller still holds can turn ready later, but it no
// longer enters the cache.
void AudioClipLibrary::Clear() {
    AssetCache::Clear();
    _reading.clear();
}

// The key must be in _reading. The pointer is copied before the erase, which destroys the map's
// own. Wait covers only the worker's answer, so the samples may still be arriving; Find waits for
// those.
AudioClipPtr AudioClipLibrary::Settle(const std::string& key) {
    const auto it = _reading.find(key);
    const std::shared_ptr<PendingAudioClip> pending = it->second;
    _reading.erase(it);
    AudioClipPtr clip = pending->Wait();
    Put(key, clip);
    return clip;
}

void AudioClipLibrary::KeepTakenReads() {
    for (auto it = _reading.begin(); it != _reading.end();) {
        // Only taken reads are moved, so this never blocks; the others stay for a later call.
        if (!it->second->taken()) {
            ++it;
            continue;
        }
        Put(it->first, it->second->clip());
        it = _reading.erase(it);
    }
}

namespace {
// Works for lists of clips and of paths. The added slash keeps a folder's report apart from that
// of a clip with the same key: "UI/" and "UI".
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
