#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

// Packs the small pictures the game loads into a few large shared textures (pages), so that
// sprites drawn one after the other share their texture and go out in one draw call. Pictures
// go in as they load, row by row, each with a border that repeats its edge pixels: filtering
// at a sprite's edge then sees its own edge, exactly as with a texture of its own. Pictures
// too large to share stay alone.
class SpriteAtlas {
public:
    static constexpr int kPageSize = 2048;  // every renderer takes textures this large
    static constexpr int kLargest = 512;    // larger pictures (backgrounds) stay alone
    static constexpr int kBorder = 2;

    struct Place {
        std::shared_ptr<Texture> texture;  // the page
        int x = 0, y = 0;                  // the picture's top left in it
    };
    // The picture copied into a page; nothing when it is too large or empty.
    std::optional<Place> Add(const Image& picture, const std::string& pageName = "atlas");

    std::size_t pageCount() const { return _pages.size(); }
    void Clear() { _pages.clear(); }

private:
    struct Page {
        std::shared_ptr<Texture> texture;
        int shelfY = 0;  // the row of pictures being filled
        int shelfHeight = 0;
        int nextX = 0;
    };
    static bool Fit(Page& page, int w, int h, int& x, int& y);

    std::vector<Page> _pages;
};

}  // namespace engine
