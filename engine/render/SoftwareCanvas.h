#pragma once

#include <memory>

#include "engine/core/WorkerPool.h"
#include "engine/render/EffectPass.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"

namespace engine {

// A frame drawn by our own rasterizer into memory: what the offscreen device draws with, and a
// window that has no accelerated renderer (which then only shows the finished frame). A
// camera's image effects draw it into a layer of its own first and lay the layer onto the
// frame through them, as the accelerated renderers do with a target texture.
//
// Shapes held back are drawn in bands of rows on threads of the canvas's own (SetThreads);
// the picture is the same with any number.
class SoftwareCanvas {
public:
    // threads: see SetThreads.
    SoftwareCanvas(int width, int height, Rasterizer::Path path = Rasterizer::Best(),
                   int threads = 0);

    int width() const { return _frame.width(); }
    int height() const { return _frame.height(); }
    // A new size; what was drawn is lost.
    void Resize(int width, int height);
    const Image& frame() const { return _frame; }
    Rasterizer& rasterizer() { return _raster; }
    const Rasterizer& rasterizer() const { return _raster; }
    // How many threads draw the shapes held back, the caller's included: 1 draws on the
    // caller's thread alone; 0 or less takes the processor's threads, at most
    // kMostThreads.
    void SetThreads(int threads);
    int threads() const { return _pool ? _pool->size() : 1; }
    static constexpr int kMostThreads = 4;
    // Bands per thread: more bands than threads, so that a thread the system wakes late
    // leaves its share to the others.
    static constexpr int kBandsPerThread = 4;

    void Clear(Pixel colour) { _raster.Clear(colour); }
    void SetClip(const SDL_Rect* clip) { _raster.SetClip(clip); }
    void FillRect(const SDL_Rect& rect, Pixel colour) { _raster.FillRect(rect, colour); }
    // Shapes held back until SetDeferred(false) (see Rasterizer::SetDeferred); their
    // textures must live until then.
    void SetDeferred(bool deferred) { _raster.SetDeferred(deferred); }
    void DrawTriangles(const Image* texture, bool smooth, BlendMode blend,
                       std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
        _raster.DrawTriangles(texture, smooth, blend, vertices, indices);
    }

    // Drawing goes into the effects layer (cleared to transparent) until EndEffects.
    void BeginEffects();
    // Back to the frame, with the layer laid on it through the effects.
    void EndEffects(const EffectSettings& settings);

private:
    Image _frame;
    Image _layer;
    Image _quarter, _sixteenth;  // the blur's steps down
    Image _vignette;
    Rasterizer _raster;
    std::unique_ptr<WorkerPool> _pool;  // none for one thread
    bool _inLayer = false;
};

}  // namespace engine
