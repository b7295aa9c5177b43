#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchScenes.h"
#include "engine/core/Application.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Window.h"

// A busy level in a 1280 × 720 window: the game's own art (600 sprites of trees, buildings,
// units and props over two background layers), 300 particles, world texts and a HUD of
// icons and labels under an orthographic UI camera. The window draws as it chooses (our own
// rasterizer where OpenGL draws in software, as Mesa's llvmpipe under Xvfb here) and with
// the accelerated renderer forced; run under a display, for example
//   xvfb-run -a -s '-screen 0 1280x720x24' build/release/bench/skivra-bench
//       --benchmark_filter=Window
// Without one the benchmarks say so and skip.
//
// The engine's whole frame is timed against plain SDL drawing the very calls the engine made
// in its last frame (the same textures, vertices and blend modes) in the same window; the
// ratio benchmark runs both in turn and divides.

namespace {

using namespace engine;

// SDL does not always reopen the X display in one process once the last window closed it:
// the window benchmarks keep SDL's video open from the first of them to the end.
bool VideoHeld() {
    static const bool held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    return held;
}

struct BusyLevel {
    Application app;
    RenderSystem* render = nullptr;
    std::string skip;  // why it cannot run, or empty

    // threads: our rasterizer's (RenderSettings::rasterThreads; 0 the default).
    explicit BusyLevel(RenderBackend backend = RenderBackend::Window,
                       WindowDrawing drawing = WindowDrawing::Automatic, int threads = 0) {
        if (backend == RenderBackend::Window && (!std::getenv("DISPLAY") || !VideoHeld())) {
            skip = "no display: run under xvfb-run";
            return;
        }
        RenderSettings settings;
        settings.backend = backend;
        settings.vsync = false;
        settings.windowDrawing = drawing;
        settings.rasterThreads = threads;
        render = &app.AddSystem<RenderSystem>(settings);
        if (backend == RenderBackend::Window && !render->window()) {
            skip = "no window could be opened";
            return;
        }
        Build();
        app.Frame(1.0 / 60);  // particles emitted, texts rasterised, textures uploaded
        app.Frame(1.0 / 60);
    }

    void Build() {
        SpriteLibrary& library = SpriteLibrary::Shared();
        const int ui = Layers::NameToLayer("UI");
        GameObject* cam = app.world().CreateGameObject("Main Camera");
        cam->transform().SetPosition({0, 0, -14.5f});
        Camera& world = cam->AddComponent<Camera>();
        world.fieldOfView = 50;
        world.cullingMask = ~(1u << ui);
        world.backgroundColor = {0.55f, 0.75f, 0.9f, 1};

        const char* backgrounds[] = {"Backgrounds/Autumn/HillsFar", "Backgrounds/Autumn/HillsNear"};
        for (int i = 0; i < 2; ++i) {
            GameObject* go = app.world().CreateGameObject("Hills");
            go->transform().SetPosition({0, -3, 40.0f - 15 * i});
            go->transform().SetLocalScale({2, 2, 1});
            auto& r = go->AddComponent<SpriteRenderer>();
            r.sprite = library.Load(backgrounds[i]);
            r.sortingLayerName = "Background";
        }

        std::vector<SpritePtr> art;
        for (const char* folder : {"Trees/Autumn", "Buildings/E1", "Props", "Units/E1/Tank/Hull",
                                   "Units/E1/Soldier/Body", "Units/E1/Cannon", "Wrecks"}) {
            for (SpritePtr s : library.LoadAll(folder)) art.push_back(std::move(s));
        }
        if (art.empty()) {
            skip = "the game's sprites are missing: build the sprites target";
            return;
        }
        for (int i = 0; i < 600; ++i) {
            GameObject* go = app.world().CreateGameObject("Thing");
            go->transform().SetPosition({std::fmod(i * 0.731f, 30.0f) - 15,
                                         std::fmod(i * 0.377f, 12.0f) - 6,
                                         static_cast<float>((i % 3) * 4)});
            if (i % 10 == 0) go->transform().SetRotationZ(static_cast<float>(i % 7) * 10 - 30);
            auto& r = go->AddComponent<SpriteRenderer>();
            r.sprite = art[i % art.size()];
            r.sortingOrder = i % 4;
        }

        const char* effects[] = {"Effects/Smoke", "Effects/Spark", "Effects/Dust"};
        for (int i = 0; i < 3; ++i) {
            bench::ParticleCloud(app.world(), {-8.0f + i * 8, 0, 0}, 100, library.Load(effects[i]),
                                 i == 1 ? BlendMode::Additive : BlendMode::Alpha)
                .sortingLayerName = "Effects";
        }
        for (int i = 0; i < 6; ++i) {
            GameObject* go = app.world().CreateGameObject("Score");
            go->transform().SetPosition({-10.0f + i * 4, 3, 0});
            auto& t = go->AddComponent<TextMesh>();
            t.text = "+" + std::to_string(50 * (i + 1));
            t.fontSize = 32;
            t.characterSize = 0.1f;
            t.sortingLayerName = "Effects";
        }

        GameObject* hudCam = app.world().CreateGameObject("UI Camera");
        Camera& hud = hudCam->AddComponent<Camera>();
        hud.orthographic = true;
        hud.virtualCanvas = {1280, 720};
        hud.depth = 1;
        hud.clearFlags = CameraClearFlags::Depth;
        hud.cullingMask = 1u << ui;
        const char* icons[] = {"ui/BarBackground", "ui/BarHealth",    "ui/BarFuel",
                               "ui/BombMarker",    "ui/AirplaneIcon", "ui/BuildingIcon"};
        for (int i = 0; i < 24; ++i) {
            GameObject* go = app.world().CreateGameObject("Hud");
            go->SetLayer(ui);
            go->transform().SetPosition({-600.0f + (i % 12) * 100, 320.0f - (i / 12) * 60, 0});
            auto& r = go->AddComponent<SpriteRenderer>();
            r.sprite = library.Load(icons[i % 6]);
            r.sortingLayerName = "UI";
        }
        const char* labels[] = {"Score 12500", "Bombs 8", "Rockets 4", "00:42"};
        for (int i = 0; i < 4; ++i) {
            GameObject* go = app.world().CreateGameObject("Label");
            go->SetLayer(ui);
            go->transform().SetPosition({-450.0f + i * 300, 250, 0});
            auto& t = go->AddComponent<TextMesh>();
            t.text = labels[i];
            t.fontSize = 28;
            t.characterSize = 10;
            t.sortingLayerName = "UI";
        }
    }
};

// The calls of one engine frame, kept for plain SDL to send again.
struct PlainCalls {
    struct Call {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Call> calls;

    explicit PlainCalls(BusyLevel& level) {
        DrawList& list = level.render->drawList();
        RenderDevice& device = level.render->device();
        list.onBatch = [&](const DrawList::Batch& b) {
            calls.push_back(
                {b.texture ? b.texture->On(device) : nullptr,
                 b.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND,
                 {b.vertices.begin(), b.vertices.end()},
                 {b.indices.begin(), b.indices.end()}});
        };
        level.app.Frame(1.0 / 60);
        list.onBatch = nullptr;
    }

    void Draw(RenderDevice& device) const {
        SDL_Renderer* r = device.renderer();
        SDL_SetRenderDrawColor(r, 140, 190, 230, 255);
        SDL_RenderClear(r);
        for (const Call& c : calls) {
            if (c.texture) {
                SDL_SetTextureBlendMode(c.texture, c.blend);
            } else {
                SDL_SetRenderDrawBlendMode(r, c.blend);
            }
            SDL_RenderGeometry(r, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                               c.indices.data(), static_cast<int>(c.indices.size()));
        }
        SDL_RenderPresent(r);
    }
};

void Counters(benchmark::State& state, BusyLevel& level) {
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = level.render->lastStats().batches;
    state.counters["drawn"] = level.render->lastStats().renderersDrawn;
    std::string label = level.render->device().driverName();
    if (const SoftwareCanvas* canvas = level.render->device().canvas())
        label += ", " + std::to_string(canvas->threads()) + " threads, " +
                 std::to_string(canvas->rasterizer().bands()) + " bands";
    state.SetLabel(label);
}

// The same level drawn offscreen by our rasterizer, texts as one picture each (range(0) 0)
// and from the glyph atlas (1), drawn on one thread (range(1) 1) or on the default number
// (0, one band of rows each: see the label), in one run: the draw calls, and the frame rate.
void BM_OffscreenBusyLevel(benchmark::State& state) {
    FontLibrary& fonts = FontLibrary::Shared();
    fonts.useGlyphAtlas = state.range(0) != 0;
    {
        BusyLevel level(RenderBackend::Offscreen, WindowDrawing::Automatic,
                        static_cast<int>(state.range(1)));
        if (!level.skip.empty()) {
            state.SkipWithError(level.skip.c_str());
        } else {
            for (auto _ : state) level.app.Frame(1.0 / 60);
            Counters(state, level);
        }
    }
    fonts.useGlyphAtlas = true;
}
BENCHMARK(BM_OffscreenBusyLevel)
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The window as it chooses (range(0) 0) and with the accelerated renderer forced (1), our
// rasterizer on one thread (range(1) 1) or on the default number (0), in one run: the frame
// rate, and the frame's time drawing ("render") and showing it ("present").
void BM_WindowBusyLevel_Engine(benchmark::State& state) {
    BusyLevel level(RenderBackend::Window,
                    state.range(0) == 0 ? WindowDrawing::Automatic : WindowDrawing::Accelerated,
                    static_cast<int>(state.range(1)));
    if (!level.skip.empty()) {
        state.SkipWithError(level.skip.c_str());
        return;
    }
    for (auto _ : state) level.app.Frame(1.0 / 60);
    Counters(state, level);
    bench::PhaseCounters(state, level.app.stats());
}
BENCHMARK(BM_WindowBusyLevel_Engine)
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Skips the benchmark unless the level runs in a window with an SDL renderer.
bool ReadyForPlainSdl(benchmark::State& state, BusyLevel& level) {
    if (level.skip.empty() && !level.render->device().renderer())
        level.skip = "the window has no SDL renderer to compare with";
    if (level.skip.empty()) return true;
    state.SkipWithError(level.skip.c_str());
    return false;
}

void BM_WindowBusyLevel_PlainSdl(benchmark::State& state) {
    BusyLevel level(RenderBackend::Window, WindowDrawing::Accelerated);
    if (!ReadyForPlainSdl(state, level)) return;
    const PlainCalls plain(level);
    for (auto _ : state) plain.Draw(level.render->device());
    Counters(state, level);
    state.counters["draw_calls"] = static_cast<double>(plain.calls.size());
}
BENCHMARK(BM_WindowBusyLevel_PlainSdl)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both in turn, 20 frames each, in the one window: the engine's frame over plain SDL's.
void BM_WindowBusyLevel_EngineOverPlainSdl(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    BusyLevel level(RenderBackend::Window, WindowDrawing::Accelerated);
    if (!ReadyForPlainSdl(state, level)) return;
    const PlainCalls plain(level);
    double engineSeconds = 0, plainSeconds = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < 20; ++i) level.app.Frame(1.0 / 60);
        const auto t1 = Clock::now();
        for (int i = 0; i < 20; ++i) plain.Draw(level.render->device());
        const auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        frames += 20;
    }
    state.counters["ratio"] = engineSeconds / plainSeconds;
    state.counters["engine_fps"] = static_cast<double>(frames) / engineSeconds;
    state.counters["plain_fps"] = static_cast<double>(frames) / plainSeconds;
    state.counters["draw_calls"] = level.render->lastStats().batches;
    state.SetLabel(level.render->device().driverName());
}
BENCHMARK(BM_WindowBusyLevel_EngineOverPlainSdl)->Unit(benchmark::kMillisecond);

// Showing a finished 1280 × 720 frame of our rasterizer, the two ways SDL offers without
// OpenGL: the window's surface (0, what the window does: our frame copied in with red and
// blue swapped, then SDL_UpdateWindowSurface), and a streaming texture of SDL's software
// renderer (1: our frame copied into the texture, which SDL then copies into that same
// surface before updating it).
void BM_WindowPresentFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") || !VideoHeld()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    if (state.range(0) == 0) {
        WindowSettings settings;
        settings.drawing = WindowDrawing::Raster;
        Window window(settings);
        if (!window.ok() || !window.canvas()) {
            state.SkipWithError("no window could be opened");
            return;
        }
        window.Clear({90, 140, 200, 255});  // showing costs the same whatever the frame holds
        for (auto _ : state) window.Present();
        state.SetLabel("window surface");
    } else {
        const Image frame(1280, 720, {90, 140, 200, 255});
        SDL_Window* window = SDL_CreateWindow("Skivra", 0, 0, 1280, 720, 0);
        SDL_Renderer* renderer =
            window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        // The texture takes our bytes as they are (RGBA in memory); SDL's copy swaps them.
        SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                            SDL_TEXTUREACCESS_STREAMING, 1280, 720)
                                        : nullptr;
        if (!texture) {
            state.SkipWithError("no software renderer could be opened");
        } else {
            for (auto _ : state) {
                void* pixels = nullptr;
                int pitch = 0;
                SDL_LockTexture(texture, nullptr, &pixels, &pitch);
                for (int y = 0; y < frame.height(); ++y)
                    std::memcpy(static_cast<std::uint8_t*>(pixels) + y * pitch,
                                frame.data() + y * frame.pitch(), frame.width() * 4u);
                SDL_UnlockTexture(texture);
                SDL_RenderCopy(renderer, texture, nullptr, nullptr);
                SDL_RenderPresent(renderer);
            }
            state.SetLabel("software renderer, streaming texture");
        }
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WindowPresentFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
