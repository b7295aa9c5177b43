/*
 * Turns resource paths into sprites, reading a file on demand or taking pixels that worker threads
 * decoded ahead. Prefetch keeps a future under each key and queues the matching promise; when that
 * key is loaded, ReadSprite collects the future and packs the picture into the atlas, or gives it
 * a texture of its own. Workers share the queue with the library under its mutex. The map of
 * futures and the atlas have no lock here, so Prefetch, loads and Clear must not overlap.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace engine {

namespace fs = std::filesystem;

// The files waiting for a worker, and how many workers there are. A worker decodes files
// until none is waiting, then ends; Prefetch starts workers again when it queues more.
struct SpriteLibrary::DecodeQueue {
    struct Job {
        fs::path file;
        std::promise<Image> pixels;
    };
    std::mutex mutex;
    std::deque<Job> jobs;
    int workers = 0;

    void Work() {
        for (;;) {
            Job job;
            {
                std::lock_guard lock(mutex);
                if (jobs.empty()) {
                    // Counted out under the same lock that found the queue empty, so Prefetch
                    // never relies on a worker that is about to leave.
                    --workers;
                    return;
                }
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            std::error_code error;
            job.pixels.set_value(
                fs::is_regular_file(job.file, error) ? Image::LoadPng(job.file.string()) : Image());
        }
    }
};

SpriteLibrary& SpriteLibrary::Shared() {
    static SpriteLibrary library;
    return library;
}

SpriteLibrary::SpriteLibrary() : SpriteLibrary(fs::path(SKIVRA_GENERATED_DIR) / "sprites") {}

SpriteLibrary::SpriteLibrary(fs::path root)
    : AssetCache(
          std::move(root), ".png",
          [this](const fs::path& file, const std::string& key) { return ReadSprite(file, key); }),
      _queue(std::make_shared<DecodeQueue>()) {}

SpriteLibrary::~SpriteLibrary() {
    StopDecoding();
}

void SpriteLibrary::Clear() {
    StopDecoding();
    _ahead.clear();
    AssetCache::Clear();
    _atlas.Clear();
}

// Dropping a job destroys its promise, and its future in _ahead would then throw on get, so a
// caller that goes on loading must empty _ahead too, as Clear does. The wait comes after the lock
// is released, since a worker needs the mutex to see the empty queue and end.
void SpriteLibrary::StopDecoding() {
    {
        std::lock_guard lock(_queue->mutex);
        _queue->jobs.clear();
    }
    for (std::future<void>& decoder : _decoders) decoder.wait();
    _decoders.clear();
}

void SpriteLibrary::Prefetch(const std::vector<std::string>& paths) {
    std::vector<DecodeQueue::Job> jobs;
    for (const std::string& path : paths) {
        std::string key = Key(path);
        // Each accepted key goes into _ahead at once, so a path listed twice is queued once.
        if (key.empty() || !IsInside(key) || Has(key) || _ahead.count(key)) continue;
        DecodeQueue::Job job{FileOf(key), {}};
        _ahead.emplace(std::move(key), job.pixels.get_future());
        jobs.push_back(std::move(job));
    }
    if (jobs.empty()) return;
    Image::PrepareLoading();
    std::erase_if(_decoders, [](const std::future<void>& decoder) {
        return decoder.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    std::lock_guard lock(_queue->mutex);
    for (DecodeQueue::Job& job : jobs) _queue->jobs.push_back(std::move(job));
    // With no worker running, ten jobs start four and two jobs start two. New workers block on the
    // mutex until this function returns, and each holds its own reference to the queue.
    while (_queue->workers < kMaxDecoders &&
           _queue->workers < static_cast<int>(_queue->jobs.size())) {
        ++_queue->workers;
        _decoders.push_back(std::async(std::launch::async, &DecodeQueue::Work, _queue));
    }
}

bool SpriteLibrary::prefetching() const {
    return std::any_of(_ahead.begin(), _ahead.end(), [](const auto& entry) {
        return entry.second.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    });
}

SpritePtr SpriteLibrary::ReadSprite(const fs::path& file, const std::string& key) {
    Image pixels;
    if (auto ahead = _ahead.find(key); ahead != _ahead.end()) {
        // A future gives its value only once, so the entry is erased with it.
        pixels = ahead->second.get();
        _ahead.erase(ahead);
    } else {
        pixels = Image::LoadPng(file.string());
    }
    // Add copies the pixels, so they are still here for the size below, or for a texture of their
    // own when the atlas refuses them.
    if (auto place = _atlas.Add(pixels, "sprite atlas ")) {
        auto packed = std::make_shared<Sprite>();
        packed->texture = std::move(place->texture);
        packed->x = place->x;
        packed->y = place->y;
        packed->w = pixels.width();
        packed->h = pixels.height();
        packed->pixelsPerUnit = pixelsPerUnit;
        packed->name = key;
        return packed;
    }
    if (pixels.empty()) return nullptr;
    auto texture = std::make_shared<Texture>(std::move(pixels), key);
    return Sprite::FromTexture(std::move(texture), pixelsPerUnit, key);
}

SpritePtr SpriteLibrary::Find(std::string_view path) {
    return Get(Key(path));
}

SpritePtr SpriteLibrary::Load(std::string_view path) {
    const std::string key = Key(path);
    if (SpritePtr sprite = Get(key)) return sprite;
    if (FirstReport(key)) Log::Warning("Sprite not found: " + std::string(path));
    return Placeholder();
}

std::vector<SpritePtr> SpriteLibrary::LoadAll(std::string_view folder) {
    const std::string key = Key(folder);
    std::vector<SpritePtr> sprites = GetAll(key);
    // The slash keeps a folder's report apart from that of a sprite with the same key.
    if (sprites.empty() && FirstReport(key + "/"))
        Log::Warning("No sprites found in " + std::string(folder));
    return sprites;
}

SpritePtr SpriteLibrary::Placeholder() {
    if (_placeholder) return _placeholder;
    const int size = 64;
    Image checker(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Squares of 8 pixels: (8, 0) sums to 1, black; (8, 8) sums to 2, magenta.
            const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            checker.Set(x, y, magenta ? Pixel{255, 0, 255, 255} : Pixel{0, 0, 0, 255});
        }
    }
    auto texture = std::make_shared<Texture>(std::move(checker), "placeholder");
    texture->smooth = false;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->w = size;
    sprite->h = size;
    sprite->pixelsPerUnit = size;
    sprite->name = "placeholder";
    sprite->placeholder = true;
    _placeholder = sprite;
    return _placeholder;
}

// A path with no file still succeeds, since Load hands back the placeholder; a value that is
// neither null nor a string fails.
bool FieldCodec<SpritePtr>::Read(const Json& value, SpritePtr& out, FieldContext& ctx) {
    if (value.is_null()) {
        out.reset();
        return true;
    }
    if (!value.is_string()) return ctx.Fail("expected a sprite path");
    out = SpriteLibrary::Shared().Load(value.get<std::string>());
    return true;
}

}  // namespace engine
