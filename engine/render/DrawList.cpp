/*
 * Gathers triangles into shared vertex and index arrays, with one item per addition recording
 * which ranges are its own. Submit sorts item numbers rather than the items, then walks that order
 * and copies each run of compatible neighbours into scratch buffers for one device call.
 * Submitting leaves the items in place, so Clear has to run before the next frame's additions or
 * the old ones are drawn again.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <numeric>

#include "engine/render/RenderDevice.h"

namespace engine {

void DrawList::Clear() {
    _items.clear();
    _vertices.clear();
    _indices.clear();
}

void DrawList::AddQuad(const SortKey& key, std::shared_ptr<Texture> texture, BlendMode blend,
                       const SDL_Vertex (&corners)[4]) {
    // The order our rasterizer knows as one quad.
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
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
            // One bad index drops the whole item: both arrays shrink to their earlier sizes and
            // nothing enters _items.
            _vertices.resize(item.firstVertex);
            _indices.resize(item.firstIndex);
            return;
        }
        _indices.push_back(index);
    }
    _items.push_back(std::move(item));
}

void DrawList::Submit(RenderDevice& device) {
    _lastBatches = 0;
    if (!device.draws() || _items.empty()) return;

    _order.resize(_items.size());
    std::iota(_order.begin(), _order.end(), 0u);
    std::sort(_order.begin(), _order.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Item& x = _items[a];
        const Item& y = _items[b];
        if (x.key.layer != y.key.layer) return x.key.layer < y.key.layer;
        if (x.key.order != y.key.order) return x.key.order < y.key.order;
        if (x.key.depth != y.key.depth) return x.key.depth > y.key.depth;
        // std::sort may swap equal elements, so the sequence number keeps overlapping drawings
        // with equal keys in the order they were added.
        return x.sequence < y.sequence;
    });

    // The list holds its textures, so shapes may wait until the last batch is out.
    device.SetDeferred(true);
    std::size_t i = 0;
    while (i < _order.size()) {
        const Item& first = _items[_order[i]];
        _batchVertices.clear();
        _batchIndices.clear();
        std::size_t j = i;
        for (; j < _order.size(); ++j) {
            const Item& item = _items[_order[j]];
            // A run ends at the first difference even if the texture returns later, because
            // joining across the gap would change what covers what.
            if (item.texture != first.texture || item.blend != first.blend) break;
            const int base = static_cast<int>(_batchVertices.size());
            _batchVertices.insert(_batchVertices.end(), _vertices.begin() + item.firstVertex,
                                  _vertices.begin() + item.firstVertex + item.vertexCount);
            for (std::uint32_t k = 0; k < item.indexCount; ++k) {
                // Indices count from the item's own first vertex, so in a batch of two quads the
                // second has base 4 and its index 2 becomes 6.
                _batchIndices.push_back(base + _indices[item.firstIndex + k]);
            }
        }
        device.DrawTriangles(first.texture.get(), first.blend, _batchVertices, _batchIndices);
        ++_lastBatches;
        // The spans view scratch buffers that the next batch overwrites, so a listener that keeps
        // them must copy.
        if (onBatch) onBatch({first.texture.get(), first.blend, _batchVertices, _batchIndices});
        i = j;
    }
    device.SetDeferred(false);
}

}  // namespace engine
