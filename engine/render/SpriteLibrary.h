#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace engine {

// Sprites by resource path: "Units/Tank/0" is <root>/Units/Tank/0.png, where the root is the
// build tree's generated sprites/ folder. Every sprite is read once and kept for the run;
// small ones are packed into shared atlas pages as they load, so a scene's sprites share a
// texture or two and draw in few calls (a sprite is a region of its texture, as ever).
// A sprite that is missing comes back as a magenta-and-black checker, so it is seen at once
// on screen, and its path is logged once.
class SpriteLibrary {
public:
    // The one library the game's sprites come from.
    static SpriteLibrary& Shared();

    SpriteLibrary();
    explicit SpriteLibrary(std::filesystem::path root);

    const std::filesystem::path& root() const { return _root; }
    // Points the library at another folder and forgets what it had loaded.
    void SetRoot(std::filesystem::path root);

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

    void Clear();

    // Orders names the way people count: digit runs compare by value, the rest by character
    // (ignoring case first), so "2.png" < "10.png" and "a9" < "a10" < "b1".
    static bool NaturalLess(std::string_view a, std::string_view b);

private:
    static std::string Normalise(std::string_view path);
    SpritePtr Read(const std::string& key);

    std::filesystem::path _root;
    SpriteAtlas _atlas;
    std::map<std::string, SpritePtr, std::less<>> _sprites;  // null entries: known missing
    std::set<std::string, std::less<>> _reported;
    SpritePtr _placeholder;
};

}  // namespace engine
