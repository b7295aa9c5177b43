#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class RenderDevice;

enum class BlendMode { Alpha, Additive };

// Where a drawing goes in the painter's order: sorting layer, then order inside the layer,
// then distance from the camera (farther first), then the order things were added.
struct SortKey {
    int layer = 0;
    int order = 0;
    float depth = 0;
};

// One frame's drawings for one camera, collected from every renderer, sorted, then handed to
// SDL in as few calls as possible: neighbours that share a texture and blend mode go out as
// one geometry call. An upright quad of one colour goes out as a plain copy of its texture
// instead: SDL's software renderer blits those several times faster than it fills triangles.
// Vertex positions are target pixels with y down, as SDL wants them.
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
    // How many geometry calls the last Submit made.
    std::size_t lastBatchCount() const { return _lastBatches; }

private:
    struct Item {
        SortKey key;
        std::uint32_t sequence;
        std::shared_ptr<Texture> texture;
        BlendMode blend;
        std::uint32_t firstVertex, vertexCount;
        std::uint32_t firstIndex, indexCount;
        bool copy = false;  // an upright quad: copy[] says how
    };
    // An upright quad as a copy: where it goes, which texels, flips and colour.
    struct Copy {
        SDL_FRect to;
        float u0, v0, u1, v1;
        SDL_RendererFlip flip;
        SDL_Color color;
    };
    static bool AsCopy(const SDL_Vertex (&corners)[4], Copy& out);
    void SubmitCopy(RenderDevice& device, const Item& item, const Copy& copy);

    std::vector<Item> _items;
    std::vector<SDL_Vertex> _vertices;
    std::vector<Copy> _copies;  // by firstVertex of copy items
    std::vector<int> _indices;
    std::vector<std::uint32_t> _order;
    std::vector<SDL_Vertex> _batchVertices;
    std::vector<int> _batchIndices;
    std::size_t _lastBatches = 0;
};

}  // namespace engine
