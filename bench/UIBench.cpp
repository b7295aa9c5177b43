/*
 * Times three UI operations on one shared fixture: pointer raycast, grid layout and directional
 * key search. Each benchmark builds its own menu before the timed loop, then repeats a single
 * operation on it without running any application frame.
 */
#include <benchmark/benchmark.h>

#include <optional>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UITools.h"
#include "engine/ui/UIWidget.h"

namespace {

// A menu screen: a UI camera and n buttons with colliders and key navigation in a grid.
struct Menu {
    explicit Menu(int n) {
        app.emplace();
        app->AddSystem<engine::RenderSystem>(engine::RenderSettings{});
        engine::GameObject* cam = app->world().CreateGameObject("UI Camera");
        cam->transform().SetPosition({0, 0, -10});
        auto& c = cam->AddComponent<engine::Camera>();
        c.orthographic = true;
        c.virtualCanvas = {1280, 720};
        // Bit 5 matches the layer set on the UI root below; the two must change together.
        c.cullingMask = 1u << 5;
        cam->AddComponent<engine::UICamera>();
        engine::GameObject* root = app->world().CreateGameObject("UI Root");
        root->SetLayer(5);
        gridObject = engine::UITools::AddChild(*root);
        grid = &gridObject->AddComponent<engine::UIGrid>();
        grid->cellWidth = 60;
        grid->cellHeight = 40;
        grid->maxPerLine = 20;
        grid->pivot = {0.5f, 0.5f};
        for (int i = 0; i < n; ++i) {
            engine::GameObject* b = engine::UITools::AddChild(*gridObject);
            auto& w = b->AddComponent<engine::UIWidget>();
            w.width = 50;
            w.height = 30;
            b->AddComponent<engine::UICollider>();
            auto& nav = b->AddComponent<engine::UIKeyNavigation>();
            // Searching starts from the middle of the list: button 20 of 40, or 100 of 200. With n
            // = 0 this stays null.
            if (i == n / 2) first = &nav;
        }
        grid->Reposition();
    }
    // Owns the world holding the objects behind the raw pointers below, which are valid only as
    // long as it is.
    std::optional<engine::Application> app;
    engine::GameObject* gridObject = nullptr;
    engine::UIGrid* grid = nullptr;
    engine::UIKeyNavigation* first = nullptr;
};

// Finding what the pointer is over among n buttons.
void BM_UIRaycast(benchmark::State& state) {
    Menu menu(static_cast<int>(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        // Sweeps the pointer along the middle row in steps of 7, so successive raycasts hit
        // different places. From -600, x climbs to 604 and then wraps, giving screen positions 40
        // to 1244, about the width of 20 cells of 60.
        x = x > 600 ? -600 : x + 7;
        benchmark::DoNotOptimize(engine::UICamera::Raycast({640 + x, 360}));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UIRaycast)->Arg(40)->Arg(200);

// Laying out a grid of n entries (a shop list re-laid after a purchase).
void BM_UIGridReposition(benchmark::State& state) {
    Menu menu(static_cast<int>(state.range(0)));
    // The constructor has already laid the grid out, so this times repeated layout of unchanged
    // entries.
    for (auto _ : state) menu.grid->Reposition();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UIGridReposition)->Arg(40)->Arg(200);

// One navigation press searching n stops for the neighbour to the right.
void BM_UIKeyNavigationSearch(benchmark::State& state) {
    Menu menu(static_cast<int>(state.range(0)));
    // The result is not followed, so every iteration repeats the same search from the same button.
    for (auto _ : state) benchmark::DoNotOptimize(menu.first->GetRight());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UIKeyNavigationSearch)->Arg(40)->Arg(200);

}  // namespace
