#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/WorkerPool.h"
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
//
// Held back (SetDeferred), the shapes wait for Flush, a new target or a fill (a clear drops
// them); then no 4 × 4 tile of pixels is filtered that a later opaque shape paints all over,
// which saves most of the work where sprites overlap. The picture is the same either way;
// the textures of waiting shapes must live until they are drawn.
//
// Waiting shapes may be drawn in horizontal bands of rows (SetBands), each band by a
// rasterizer of its own through its own clip, side by side on a worker pool's threads. A
// shape's texture stepping starts from its own first row and column, never from where a clip
// cuts it, so the picture is the same byte for byte in any number of bands.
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

    // Whether shapes wait for Flush (off: each is drawn at once). Turning it off flushes.
    void SetDeferred(bool deferred);
    bool deferred() const { return _deferred; }
    // Draws the shapes that wait, so that the target shows everything drawn so far.
    void Flush();

    // Waiting shapes are drawn in this many bands of rows (1: the whole target at once),
    // side by side on the pool's threads, or one after another on this thread without a pool.
    // (Bands start on rows of tiles: a short target may take fewer.) The pool must outlive
    // the flushes that use it.
    void SetBands(int bands, WorkerPool* pool = nullptr);
    int bands() const { return _bands; }

private:
    struct Source {
        const Image* image;
        bool smooth;
        BlendMode blend;
    };
    // A shape that waits: a triangle or a quad, with the clip it was drawn under.
    struct Shape {
        Source source;
        SDL_Rect clip;
        int top, bottom;  // the rows it may paint, inside its clip
        int count;
        SDL_Vertex corners[4];
    };
    // A region of an image's texels, and within it the texels [x0, x1) × [y0, y1) whose
    // 2 × 2 neighbourhoods are all opaque.
    struct Region {
        const Image* image;
        int x, y, w, h;
        bool operator==(const Region&) const = default;
    };
    struct RegionHash {
        std::size_t operator()(const Region& r) const;
    };
    struct OpaqueBlock {
        int x0, x1, y0, y1;
    };
    // What a shape does: paint (while flushing only the tiles no later opaque shape paints
    // all over), or mark the tiles it paints all over opaquely.
    enum class Pass { Paint, Mark };

    void DrawShape(const Source& source, const SDL_Vertex* const* corners, int count);
    // Pixels [x0, x1) × [y0, y1) (inside the target) take the colour.
    void Fill(int x0, int x1, int y0, int y1, Pixel colour);
    // Draws the waiting shapes' rows [top, bottom) of the target (rows of whole tiles but
    // perhaps the target's last).
    void DrawWaiting(const std::vector<Shape>& shapes, int top, int bottom);
    void Polygon(const Source& source, const SDL_Vertex* const* corners, int count);
    bool UprightQuad(const Source& source, const SDL_Vertex* const* corners);
    // The texels whose filtered value is opaque that this shape can paint, in texel
    // indices (the left or upper of the two texels a sample mixes); false when it paints
    // nothing opaque for certain. An untextured opaque shape gives every index.
    // What of the shape's texture can be opaque: nothing for certain, every pixel (one
    // opaque colour), or the texels of a region of its image.
    enum class Opacity { None, All, Region };
    static Opacity OpaqueRegion(const Source& source, const SDL_Vertex* const* corners, int count,
                                Region& region);
    // The opaque block of a region: shared while bands are drawn, else found once a flush.
    const OpaqueBlock& BlockOf(const Region& region);
    bool OpaqueTexels(const Source& source, const SDL_Vertex* const* corners, int count, int& x0,
                      int& x1, int& y0, int& y1);
    // The marks of the row of tiles that holds target row y (only while flushing).
    const std::uint32_t* TileRow(int y) const {
        return _tiles.data() + static_cast<std::size_t>(y / 4) * _tileColumns;
    }

    Path _path;
    Image* _target = nullptr;
    SDL_Rect _clip{0, 0, 0, 0};
    std::vector<std::uint16_t> _row;      // one filtered texture row, four channels a texel
    std::vector<int> _columns;            // per target column: texel index and weight
    std::vector<std::uint16_t> _weights;  // the weights again, four times each (SSE2)

    bool _deferred = false;
    std::vector<Shape> _waiting;
    // While waiting shapes are drawn: per 4 × 4 tile of the target the mark of the last shape
    // that paints all of it opaquely (marks count up from flush to flush, so the tiles need no
    // clearing).
    std::vector<std::uint32_t> _tiles;
    int _tileColumns = 0;
    bool _marked = false;  // whether any tile holds a mark of this flush
    std::uint32_t _firstMark = 1;
    std::uint32_t _mark = 0;  // the shape being drawn; 0 when not flushing
    Pass _pass = Pass::Paint;
    // Found during one flush (images do not change in it).
    std::unordered_map<Region, OpaqueBlock, RegionHash> _opaque;
    // While bands are drawn: the blocks found for all of them (the flushing rasterizer's
    // _sharedBlocks), read by every band's rasterizer.
    const std::unordered_map<Region, OpaqueBlock, RegionHash>* _shared = nullptr;
    std::unordered_map<Region, OpaqueBlock, RegionHash> _sharedBlocks;

    int _bands = 1;
    WorkerPool* _pool = nullptr;
    std::vector<std::unique_ptr<Rasterizer>> _helpers;  // draw the bands after the first
};

}  // namespace engine
