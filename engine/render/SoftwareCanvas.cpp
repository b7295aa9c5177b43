#include "engine/render/SoftwareCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The whole of `from` onto the whole of `to`, stretched with smooth filtering, tinted and
// alpha blended.
void Stretch(Rasterizer& raster, const Image& from, Image& to, SDL_Color tint) {
    const float w = static_cast<float>(to.width()), h = static_cast<float>(to.height());
    const SDL_Vertex quad[4] = {{{0, h}, tint, {0, 1}},
                                {{w, h}, tint, {1, 1}},
                                {{w, 0}, tint, {1, 0}},
                                {{0, 0}, tint, {0, 0}}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    raster.SetTarget(&to);
    raster.DrawTriangles(&from, true, BlendMode::Alpha, quad, kQuad);
}

// A smaller copy of `from` (each target pixel sampled smoothly at its centre), replacing what
// `to` held.
void Shrink(Rasterizer& raster, const Image& from, Image& to, int width, int height) {
    if (to.width() != width || to.height() != height) to = Image(width, height);
    raster.SetTarget(&to);
    raster.Clear({0, 0, 0, 0});
    // Over transparent black, an opaque copy keeps the colours; a partly clear one keeps them
    // scaled by their alpha, as a copy without blending would not. The picture is opaque
    // where the camera cleared it, which is where the blur shows.
    Stretch(raster, from, to, {255, 255, 255, 255});
}

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

SoftwareCanvas::SoftwareCanvas(int width, int height, Rasterizer::Path path, int threads)
    : _raster(path) {
    Resize(width, height);
    SetThreads(threads);
}

void SoftwareCanvas::SetThreads(int threads) {
    if (threads <= 0) threads = WorkerPool::HardwareSize(kMostThreads);
    if (threads == this->threads()) return;
    _raster.Flush();  // nothing waits on the old pool
    _pool = threads > 1 ? std::make_unique<WorkerPool>(threads) : nullptr;
    _raster.SetBands(threads > 1 ? threads * kBandsPerThread : 1, _pool.get());
}

void SoftwareCanvas::Resize(int width, int height) {
    _frame = Image(std::max(1, width), std::max(1, height), {0, 0, 0, 255});
    _layer = Image();
    _inLayer = false;
    _raster.SetTarget(&_frame);
}

void SoftwareCanvas::BeginEffects() {
    if (_layer.width() != _frame.width() || _layer.height() != _frame.height())
        _layer = Image(_frame.width(), _frame.height());
    _raster.SetTarget(&_layer);
    _raster.Clear({0, 0, 0, 0});
    _inLayer = true;
}

void SoftwareCanvas::EndEffects(const EffectSettings& settings) {
    if (!_inLayer) return;
    _inLayer = false;
    const int w = _frame.width(), h = _frame.height();
    const float blur = settings.vignette ? std::clamp(settings.blur, 0.0f, 1.0f) : 0.0f;
    if (blur > 0) {
        Shrink(_raster, _layer, _quarter, std::max(1, w / 4), std::max(1, h / 4));
        Shrink(_raster, _quarter, _sixteenth, std::max(1, w / 16), std::max(1, h / 16));
    }
    SDL_Color tint{255, 255, 255, 255};
    if (settings.tint) {
        tint = {Byte(settings.tintColor.r), Byte(settings.tintColor.g), Byte(settings.tintColor.b),
                Byte(settings.tintColor.a)};
    }
    Stretch(_raster, _layer, _frame, tint);
    if (blur > 0) {
        SDL_Color soft = tint;
        soft.a = static_cast<std::uint8_t>(std::lround(blur * tint.a));
        Stretch(_raster, _sixteenth, _frame, soft);
    }
    if (settings.vignette && settings.vignetteIntensity > 0) {
        if (_vignette.empty()) _vignette = EffectPass::VignetteMask();
        Stretch(_raster, _vignette, _frame, {255, 255, 255, Byte(settings.vignetteIntensity * 2)});
    }
    _raster.SetTarget(&_frame);
}

}  // namespace engine
