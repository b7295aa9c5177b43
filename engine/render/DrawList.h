#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Rasterizer.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderDevice;

// Where a drawing goes in the painter's order: sorting layer, then order inside the layer,
// then distance from the camera (farther first), then the order things were added.
struct SortKey {
    int layer = 0;
    int order = 0;
    float depth = 0;
};

// One frame's drawings for one camera, collected from every renderer, sorted, then handed to
// the device in as few calls as possible: neighbours in the drawing order that share a
// texture and blend mode go out as one call (sprites packed into one atlas share their
// texture). Vertex positions are target pixels with y down, as SDL wants them.
class DrawList {
public:
    void Clear();

    // A quad with corners in the order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const SortKey& key, std::shared_ptr<Texture> texture, BlendMode blend,
                 const SDL_Vertex (&corners)[4]);
    void AddTriangles(const SortKey& key, std::shared_ptr<Texture> texture, BlendMode blend,
                      std::span<const SDL_Vertex> vertices, std::span<const int> indices);

    // Sorts and draws everything onto the device's current target.
    void Submit(RenderDevice& device);

    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    // How many draw calls the last Submit made.
    std::size_t lastBatchCount() const { return _lastBatches; }

    // One call of Submit: what a plain SDL program would send to draw the same.
    struct Batch {
        Texture* texture;
        BlendMode blend;
        std::span<const SDL_Vertex> vertices;
        std::span<const int> indices;
    };
    // Hears of every call Submit makes (benchmarks replay them); empty: nobody.
    std::function<void(const Batch&)> onBatch;

private:
    struct Item {
        SortKey key;
        std::uint32_t sequence;
        std::shared_ptr<Texture> texture;
        BlendMode blend;
        std::uint32_t firstVertex, vertexCount;
        std::uint32_t firstIndex, indexCount;
    };
    std::vector<Item> _items;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<std::uint32_t> _order;
    std::vector<SDL_Vertex> _batchVertices;
    std::vector<int> _batchIndices;
    std::size_t _lastBatches = 0;
};

}  // namespace engine
