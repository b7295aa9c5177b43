#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/render/RenderDevice.h"

namespace engine {

void DrawList::Clear() {
    _items.clear();
    _vertices.clear();
    _indices.clear();
    _copies.clear();
}

bool DrawList::AsCopy(const SDL_Vertex (&v)[4], Copy& out) {
    constexpr float kEps = 0.01f;
    // Bottom and top edges level, sides upright.
    if (std::abs(v[0].position.y - v[1].position.y) > kEps ||
        std::abs(v[2].position.y - v[3].position.y) > kEps ||
        std::abs(v[1].position.x - v[2].position.x) > kEps ||
        std::abs(v[0].position.x - v[3].position.x) > kEps)
        return false;
    // The picture upright too: u along the bottom edge, v up the side.
    if (std::abs(v[0].tex_coord.y - v[1].tex_coord.y) > 1e-6f ||
        std::abs(v[0].tex_coord.x - v[3].tex_coord.x) > 1e-6f ||
        std::abs(v[1].tex_coord.x - v[2].tex_coord.x) > 1e-6f ||
        std::abs(v[2].tex_coord.y - v[3].tex_coord.y) > 1e-6f)
        return false;
    const SDL_Color c = v[0].color;
    for (const SDL_Vertex& x : v) {
        if (x.color.r != c.r || x.color.g != c.g || x.color.b != c.b || x.color.a != c.a)
            return false;
    }
    const float x0 = v[0].position.x, x1 = v[1].position.x;
    const float yBottom = v[0].position.y, yTop = v[3].position.y;
    const float w = std::abs(x1 - x0), h = std::abs(yBottom - yTop);
    if (w < kEps || h < kEps) return false;
    // Whole pixels, edges rounded one by one: neighbouring tiles of a repeated picture then
    // share their edge exactly, with no seam between them.
    const float left = std::round(std::min(x0, x1)), right = std::round(std::max(x0, x1));
    const float top = std::round(std::min(yBottom, yTop)),
                bottom = std::round(std::max(yBottom, yTop));
    if (right <= left || bottom <= top) return false;
    out.to = {left, top, right - left, bottom - top};
    out.u0 = std::min(v[0].tex_coord.x, v[1].tex_coord.x);
    out.u1 = std::max(v[0].tex_coord.x, v[1].tex_coord.x);
    out.v0 = std::min(v[0].tex_coord.y, v[3].tex_coord.y);
    out.v1 = std::max(v[0].tex_coord.y, v[3].tex_coord.y);
    // Mirrored when the picture runs against the screen: a negative scale or a flip.
    const bool flipX = (x1 > x0) != (v[1].tex_coord.x > v[0].tex_coord.x);
    const bool flipY = (yBottom > yTop) != (v[0].tex_coord.y > v[3].tex_coord.y);
    out.flip = static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                             (flipY ? SDL_FLIP_VERTICAL : 0));
    out.color = c;
    return true;
}

void DrawList::AddQuad(const SortKey& key, std::shared_ptr<Texture> texture, BlendMode blend,
                       const SDL_Vertex (&corners)[4]) {
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    Copy copy;
    if (AsCopy(corners, copy)) {
        Item item{key,
                  static_cast<std::uint32_t>(_items.size()),
                  std::move(texture),
                  blend,
                  static_cast<std::uint32_t>(_copies.size()),
                  0,
                  0,
                  0,
                  true};
        _copies.push_back(copy);
        _items.push_back(std::move(item));
        return;
    }
    // SDL's software renderer blits two triangles that make an upright rectangle as a
    // rectangle, and then ignores a picture turned by a quarter (it handles flips only). A
    // quad turned by 90 or 270 degrees goes out as a fan round its centre instead, which it
    // draws as triangles.
    const float dx = corners[1].position.x - corners[0].position.x;
    const float dy = corners[1].position.y - corners[0].position.y;
    if (std::abs(dx) < 0.01f && std::abs(dy) >= 0.01f) {
        SDL_Vertex fan[5] = {corners[0], corners[1], corners[2], corners[3], corners[0]};
        SDL_Vertex& centre = fan[4];
        centre.position = {(corners[0].position.x + corners[2].position.x) / 2,
                           (corners[0].position.y + corners[2].position.y) / 2};
        centre.tex_coord = {(corners[0].tex_coord.x + corners[2].tex_coord.x) / 2,
                            (corners[0].tex_coord.y + corners[2].tex_coord.y) / 2};
        static constexpr int kFan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
        AddTriangles(key, std::move(texture), blend, fan, kFan);
        return;
    }
    AddTriangles(key, std::move(texture), blend, corners, kQuad);
}

void DrawList::AddTriangles(const SortKey& key, std::shared_ptr<Texture> texture, BlendMode blend,
                            std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    Item item{key,
              static_cast<std::uint32_t>(_items.size()),
              std::move(texture),
              blend,
              static_cast<std::uint32_t>(_vertices.size()),
              static_cast<std::uint32_t>(vertices.size()),
              static_cast<std::uint32_t>(_indices.size()),
              static_cast<std::uint32_t>(indices.size())};
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    for (int index : indices) {
        // An index outside the item's own vertices would read another item's; drop it.
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            _vertices.resize(item.firstVertex);
            _indices.resize(item.firstIndex);
            return;
        }
        _indices.push_back(index);
    }
    _items.push_back(std::move(item));
}

static SDL_BlendMode ToSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

void DrawList::Submit(RenderDevice& device) {
    _lastBatches = 0;
    SDL_Renderer* renderer = device.renderer();
    if (!renderer || _items.empty()) return;

    _order.resize(_items.size());
    std::iota(_order.begin(), _order.end(), 0u);
    std::sort(_order.begin(), _order.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Item& x = _items[a];
        const Item& y = _items[b];
        if (x.key.layer != y.key.layer) return x.key.layer < y.key.layer;
        if (x.key.order != y.key.order) return x.key.order < y.key.order;
        if (x.key.depth != y.key.depth) return x.key.depth > y.key.depth;
        return x.sequence < y.sequence;
    });

    std::size_t i = 0;
    while (i < _order.size()) {
        const Item& first = _items[_order[i]];
        if (first.copy) {
            SubmitCopy(device, first, _copies[first.firstVertex]);
            ++i;
            continue;
        }
        _batchVertices.clear();
        _batchIndices.clear();
        std::size_t j = i;
        for (; j < _order.size(); ++j) {
            const Item& item = _items[_order[j]];
            if (item.copy || item.texture != first.texture || item.blend != first.blend) break;
            const int base = static_cast<int>(_batchVertices.size());
            _batchVertices.insert(_batchVertices.end(), _vertices.begin() + item.firstVertex,
                                  _vertices.begin() + item.firstVertex + item.vertexCount);
            for (std::uint32_t k = 0; k < item.indexCount; ++k) {
                _batchIndices.push_back(base + _indices[item.firstIndex + k]);
            }
        }
        SDL_Texture* texture = first.texture ? first.texture->On(device) : nullptr;
        if (texture || !first.texture) {
            if (texture) {
                SDL_SetTextureBlendMode(texture, ToSdl(first.blend));
            } else {
                SDL_SetRenderDrawBlendMode(renderer, ToSdl(first.blend));
            }
            SDL_RenderGeometry(renderer, texture, _batchVertices.data(),
                               static_cast<int>(_batchVertices.size()), _batchIndices.data(),
                               static_cast<int>(_batchIndices.size()));
            ++_lastBatches;
        }
        i = j;
    }
}

void DrawList::SubmitCopy(RenderDevice& device, const Item& item, const Copy& copy) {
    SDL_Renderer* renderer = device.renderer();
    ++_lastBatches;
    if (!item.texture) {
        SDL_SetRenderDrawBlendMode(renderer, ToSdl(item.blend));
        SDL_SetRenderDrawColor(renderer, copy.color.r, copy.color.g, copy.color.b, copy.color.a);
        SDL_RenderFillRectF(renderer, &copy.to);
        return;
    }
    SDL_Texture* texture = item.texture->On(device);
    if (!texture) return;
    const float tw = static_cast<float>(item.texture->width());
    const float th = static_cast<float>(item.texture->height());
    SDL_Rect from{static_cast<int>(std::lround(copy.u0 * tw)),
                  static_cast<int>(std::lround(copy.v0 * th)), 0, 0};
    from.w = static_cast<int>(std::lround(copy.u1 * tw)) - from.x;
    from.h = static_cast<int>(std::lround(copy.v1 * th)) - from.y;
    if (from.w <= 0 || from.h <= 0) return;
    SDL_SetTextureBlendMode(texture, ToSdl(item.blend));
    SDL_SetTextureColorMod(texture, copy.color.r, copy.color.g, copy.color.b);
    SDL_SetTextureAlphaMod(texture, copy.color.a);
    if (copy.flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer, texture, &from, &copy.to);
    } else {
        SDL_RenderCopyExF(renderer, texture, &from, &copy.to, 0, nullptr, copy.flip);
    }
    // Geometry takes its colour from the vertices; leave the texture plain for it.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

}  // namespace engine
