#pragma once

#include <filesystem>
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
class SpriteLibrary : public AssetCache<const Sprite> {
public:
    // The one library the game's sprites come from.
    static SpriteLibrary& Shared();

    SpriteLibrary();
    explicit SpriteLibrary(std::filesystem::path root);
    SpriteLibrary(const SpriteLibrary&) = delete;  // its reader reads pixelsPerUnit
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // The sprite at path (".png" optional); the placeholder when there is none.
    SpritePtr Load(std::string_view path);
    // The sprite at path, or null (and no log line) when there is none.
    SpritePtr Find(std::string_view path);
    // Every sprite directly inside folder, in natural order ("2" before "10"). Empty, with one
    // log line, when the folder holds none.
    std::vector<SpritePtr> LoadAll(std::string_view folder);

    // The checker drawn for missing sprites (one world unit square).
    SpritePtr Placeholder();

    // Sprites are drawn at this many texture pixels per world unit.
    float pixelsPerUnit = 64;

    // The pages small sprites are packed into (texts put their glyphs there too).
    SpriteAtlas& atlas() { return _atlas; }

    // Forgets the sprites and their atlas pages (SetRoot does it too).
    void Clear() override;

private:
    SpritePtr ReadSprite(const std::filesystem::path& file, const std::string& key);

    SpriteAtlas _atlas;
    SpritePtr _placeholder;
};

}  // namespace engine
