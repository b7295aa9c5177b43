#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/core/WorkerPool.h"
#include "engine/render/Rasterizer.h"

// One large picture (1024 × 512, opaque with a soft left edge) drawn over a 1280 × 720 frame
// again and again, scaled by range(0) / 100 and turned by range(1) degrees: our rasterizer
// (SSE2 and scalar paths) against SDL's software renderer drawing the same picture from a
// texture (a plain copy when upright, geometry when turned). The figure: megapixels drawn per
// second ("Mpx").

namespace {

using namespace engine;

Image Picture() {
    Image image(1024, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 1024; ++x)
            image.Set(x, y,
                      {static_cast<std::uint8_t>(x / 4), static_cast<std::uint8_t>(y / 2),
                       static_cast<std::uint8_t>((x ^ y) & 255),
                       static_cast<std::uint8_t>(x < 32 ? x * 8 : 255)});
    return image;
}

void Corners(SDL_Vertex (&v)[4], float scale, float degrees) {
    const float hw = 512 * scale, hh = 256 * scale;
    const float c = std::cos(degrees * 3.14159265f / 180),
                s = std::sin(degrees * 3.14159265f / 180);
    const float lx[4] = {-hw, hw, hw, -hw}, ly[4] = {hh, hh, -hh, -hh};
    const float u[4] = {0, 1, 1, 0}, t[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i)
        v[i] = {{640 + lx[i] * c - ly[i] * s, 360 + lx[i] * s + ly[i] * c},
                {255, 255, 255, 255},
                {u[i], t[i]}};
}

double Area(float scale) {
    return 1024.0 * 512 * scale * scale;
}

void RunRaster(benchmark::State& state, Rasterizer::Path path) {
    const Image picture = Picture();
    Image frame(1280, 720, {0, 0, 0, 255});
    Rasterizer raster(path);
    raster.SetTarget(&frame);
    const float scale = static_cast<float>(state.range(0)) / 100;
    SDL_Vertex v[4];
    Corners(v, scale, static_cast<float>(state.range(1)));
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) raster.DrawTriangles(&picture, true, BlendMode::Alpha, v, kQuad);
    state.counters["Mpx"] = benchmark::Counter(
        Area(scale) * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

void BM_RasterPicture_Avx2(benchmark::State& state) {
    if (!Rasterizer::Has(Rasterizer::Path::Avx2)) state.SkipWithError("no AVX2 here");
    RunRaster(state, Rasterizer::Path::Avx2);
}
void BM_RasterPicture_Sse2(benchmark::State& state) {
    RunRaster(state, Rasterizer::Path::Sse2);
}
void BM_RasterPicture_Scalar(benchmark::State& state) {
    RunRaster(state, Rasterizer::Path::Scalar);
}

void BM_RasterPicture_SdlSoftware(benchmark::State& state) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    const Image picture = Picture();
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1024, 512);
    SDL_UpdateTexture(texture, nullptr, picture.data(), picture.pitch());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const float scale = static_cast<float>(state.range(0)) / 100;
    SDL_Vertex v[4];
    Corners(v, scale, static_cast<float>(state.range(1)));
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    const SDL_FRect to{640 - 512 * scale, 360 - 256 * scale, 1024 * scale, 512 * scale};
    for (auto _ : state) {
        if (state.range(1) == 0) {
            SDL_RenderCopyF(renderer, texture, nullptr, &to);
        } else {
            SDL_RenderGeometry(renderer, texture, v, 4, kQuad, 6);
        }
        SDL_RenderFlush(renderer);
    }
    state.counters["Mpx"] = benchmark::Counter(
        Area(scale) * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// A frame of 2,000 sprites held back and drawn at once (the way a draw list sends them),
// in range(1) bands of rows on a pool of range(0) threads: each sprite the picture at a tenth
// to a fifth of its size, every tenth turned. 1 band is the single-threaded drawing; the
// figure is frames a second ("fps").
void BM_RasterSpritesInBands(benchmark::State& state) {
    const Image picture = Picture();
    Image frame(1280, 720, {0, 0, 0, 255});
    const int bands = static_cast<int>(state.range(1));
    WorkerPool pool(static_cast<int>(state.range(0)));
    Rasterizer raster;
    raster.SetTarget(&frame);
    raster.SetBands(bands, &pool);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (int i = 0; i < 2000; ++i) {
        SDL_Vertex v[4];
        Corners(v, 0.1f + 0.1f * static_cast<float>(i % 7) / 6, i % 10 == 0 ? 20.0f : 0.0f);
        const float dx = std::fmod(i * 97.0f, 1280.0f) - 640,
                    dy = std::fmod(i * 53.0f, 720.0f) - 360;
        const int base = static_cast<int>(vertices.size());
        for (SDL_Vertex& corner : v) {
            corner.position.x += dx;
            corner.position.y += dy;
            vertices.push_back(corner);
        }
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    for (auto _ : state) {
        raster.Clear({90, 140, 200, 255});
        raster.SetDeferred(true);
        raster.DrawTriangles(&picture, true, BlendMode::Alpha, vertices, indices);
        raster.SetDeferred(false);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_RasterSpritesInBands)
    ->Args({1, 1})
    ->Args({2, 2})
    ->Args({4, 4})
    ->Args({4, 16})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RasterPicture_Avx2)->Args({83, 0})->Args({100, 0})->Args({150, 0})->Args({83, 30});
BENCHMARK(BM_RasterPicture_Sse2)->Args({83, 0})->Args({100, 0})->Args({150, 0})->Args({83, 30});
BENCHMARK(BM_RasterPicture_Scalar)->Args({83, 0})->Args({83, 30});
BENCHMARK(BM_RasterPicture_SdlSoftware)
    ->Args({83, 0})
    ->Args({100, 0})
    ->Args({150, 0})
    ->Args({83, 30});
