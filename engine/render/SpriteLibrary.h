#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetCache.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace engine {

// Sprites by resource path: "Units/Tank/0" is <root>/Units/Tank/0.png, where the root is the
// build tree's generated sprites/ folder. Every sprite is read once and kept for the run;
// small ones are packed into shared atlas pages as they load, so a scene's sprites share a
// texture or two and draw in few calls (a sprite is a region of its texture, as ever).
// A sprite that is missing comes back as a magenta-and-black checker, so it is seen at once
// on screen, and its path is logged once. Paths cannot leave the root (AssetFolder).
//
// Prefetch reads and decodes files ahead, on worker threads, so the frame that loads them
// does not wait on the disk. Only the decoding moves: a sprite still goes into its atlas page
// when it is loaded, in the order sprites are loaded, so where it lands (and so every
// picture) is the same with or without prefetching.
class SpriteLibrary : public AssetCache<const Sprite> {
public:
    // The one library the game's sprites come from.
    static SpriteLibrary& Shared();

    SpriteLibrary();
    explicit SpriteLibrary(std::filesystem::path root);
    ~SpriteLibrary() override;
    SpriteLibrary(const SpriteLibrary&) = delete;  // its reader reads pixelsPerUnit
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // The sprite at path (".png" optional); the placeholder when there is none.
    SpritePtr Load(std::string_view path);
    // The sprite at path, or null (and no log line) when there is none.
    SpritePtr Find(std::string_view path);
    // Every sprite directly inside folder, in natural order ("2" before "10"). Empty, with one
    // log line, when the folder holds none.
    std::vector<SpritePtr> LoadAll(std::string_view folder);

    // Starts decoding the files of these paths on workers; returns at once. Paths already
    // loaded or on their way are passed over; one that names no file costs its worker a look. A
    // Load of a path on its way takes its decoded pixels, waiting for them if they are not ready.
    void Prefetch(const std::vector<std::string>& paths);
    // Whether some prefetched file is still being decoded.
    bool prefetching() const;

    // The checker drawn for missing sprites (one world unit square).
    SpritePtr Placeholder();

    // Sprites are drawn at this many texture pixels per world unit.
    float pixelsPerUnit = 64;

    // The pages small sprites are packed into (texts put their glyphs there too).
    SpriteAtlas& atlas() { return _atlas; }

    // Forgets the sprites, their atlas pages and every prefetch (SetRoot does it too).
    void Clear() override;

    // At most this many workers decode at once.
    static constexpr int kMaxDecoders = 4;

private:
    struct DecodeQueue;

    SpritePtr ReadSprite(const std::filesystem::path& file, const std::string& key);
    // Waits for the workers to stop, dropping what they have not started.
    void StopDecoding();

    SpriteAtlas _atlas;
    SpritePtr _placeholder;
    std::shared_ptr<DecodeQueue> _queue;               // shared with the workers
    std::map<std::string, std::future<Image>> _ahead;  // prefetched, not loaded yet
    std::vector<std::future<void>> _decoders;
};

}  // namespace engine
