/*
 * Copies small pictures into large shared textures, filling a page in rows from the top and
 * opening a new page once the last one has no room.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>

namespace engine {

// Places a w × h cell and moves the page's cursor past it. With 516-wide cells, three fill a row
// up to 1548 and the fourth, which would end at 2064, opens the next row.
bool SpriteAtlas::Fit(Page& page, int w, int h, int& x, int& y) {
    if (page.nextX + w > kPageSize) {  // the row is full: start the next one under it
        page.shelfY += page.shelfHeight;
        page.shelfHeight = 0;
        page.nextX = 0;
    }
    if (page.shelfY + h > kPageSize) return false;
    x = page.nextX;
    y = page.shelfY;
    page.nextX += w;
    page.shelfHeight = std::max(page.shelfHeight, h);
    return true;
}

std::optional<SpriteAtlas::Place> SpriteAtlas::Add(const Image& picture,
                                                   const std::string& pageName) {
    const int w = picture.width(), h = picture.height();
    if (picture.empty() || w > kLargest || h > kLargest) return std::nullopt;
    const int cellW = w + 2 * kBorder, cellH = h + 2 * kBorder;
    int x = 0, y = 0;
    Page* page = _pages.empty() ? nullptr : &_pages.back();
    if (!page || !Fit(*page, cellW, cellH, x, y)) {
        Page fresh;
        fresh.texture = std::make_shared<Texture>(Image(kPageSize, kPageSize),
                                                  pageName + std::to_string(_pages.size()));
        _pages.push_back(std::move(fresh));
        page = &_pages.back();
        // Cannot fail: the largest cell is 512 + 2 × 2 = 516 pixels a side, and the 2048 page is
        // empty.
        Fit(*page, cellW, cellH, x, y);
    }
    // The picture, with its edge pixels repeated over the border.
    Image& pixels = page->texture->Edit(x, y, cellW, cellH);
    for (int cy = 0; cy < cellH; ++cy) {
        // For h = 10, cell rows 0 and 1 repeat picture row 0, and rows 12 and 13 repeat row 9.
        const int sy = std::clamp(cy - kBorder, 0, h - 1);
        for (int cx = 0; cx < cellW; ++cx) {
            pixels.Set(x + cx, y + cy, picture.At(std::clamp(cx - kBorder, 0, w - 1), sy));
        }
    }
    return Place{page->texture, x + kBorder, y + kBorder};
}

}  // namespace engine
