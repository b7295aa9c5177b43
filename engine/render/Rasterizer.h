#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

enum class BlendMode { Alpha, Additive };

// Our own drawing into an image in memory, for the offscreen device (screenshots, image
// tests) and windows without an accelerated renderer. It draws what SDL's renderers draw from
// the same vertices (positions in target pixels, y down; texture coordinates 0 … 1; a colour
// per vertex that multiplies the texture) with the same filtering: smooth textures are
// sampled bilinearly between texel centres, blocky ones take the nearest texel, and both
// clamp at the texture's edges. A pixel is covered when its centre is inside the shape, so
// two shapes that share an edge never both cover a pixel of it.
//
// Upright quads (the most common drawing: sprites, text, widgets) take a separable path that
// filters each texture row once per target row; turned quads and triangles step their
// texture coordinates along each row. On x86-64 both blend four channels at once with SSE2,
// or two pixels' worth more with AVX2 where the processor has it (chosen at run time); every
// path does the same integer steps, so they draw the same pixels, and the scalar one stays as
// the reference.
class Rasterizer {
public:
    enum class Path { Scalar, Sse2, Avx2 };
    // Whether this build and processor can take the path.
    static bool Has(Path path);
    // The fastest path here.
    static Path Best();

    // A path this machine lacks falls back to the best one it has.
    explicit Rasterizer(Path path = Best());

    Path path() const { return _path; }
    // Where drawing goes; the clip is reset to the whole image.
    void SetTarget(Image* target);
    Image* target() const { return _target; }
    // Drawing stays inside this rectangle (rows from the top); null: the whole target.
    void SetClip(const SDL_Rect* clip);

    // The whole target, whatever the clip.
    void Clear(Pixel colour);
    // The rectangle (inside the clip) takes the colour as it is, alpha included.
    void FillRect(const SDL_Rect& rect, Pixel colour);
    // Triangles by index triples; a texture of null draws the vertex colours alone. Index
    // runs a, a+1, a+2, a, a+2, a+3 are taken as one quad.
    void DrawTriangles(const Image* texture, bool smooth, BlendMode blend,
                       std::span<const SDL_Vertex> vertices, std::span<const int> indices);

private:
    struct Source {
        const Image* image;
        bool smooth;
        BlendMode blend;
    };
    void Polygon(const Source& source, const SDL_Vertex* const* corners, int count);
    bool UprightQuad(const Source& source, const SDL_Vertex* const* corners);

    Path _path;
    Image* _target = nullptr;
    SDL_Rect _clip{0, 0, 0, 0};
    std::vector<std::uint16_t> _row;      // one filtered texture row, four channels a texel
    std::vector<int> _columns;            // per target column: texel index and weight
    std::vector<std::uint16_t> _weights;  // the weights again, four times each (SSE2)
};

}  // namespace engine
