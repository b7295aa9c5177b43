#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Handle.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace {

using namespace engine;

class Ticker : public Component {
public:
    float Speed = 1;
    long ticks = 0;
    void Update() override { ticks += Speed > 0; }
};

class Linked : public Component {
public:
    float Value = 0;
    Handle<Transform> Target;
    Handle<Ticker> Partner;
};

// A five-object template: a root and four children, with references inside it.
const char* kFiveObjects = R"({
  "name": "Unit", "tag": "Unit",
  "components": [{"type": "Ticker", "Speed": 2},
                 {"type": "Linked", "Value": 1, "Target": "#Turret/Muzzle", "Partner": "#"}],
  "children": [
    {"name": "Turret", "components": [{"type": "Linked", "Target": "#Turret"}],
     "children": [{"name": "Muzzle", "position": [0.5, 0, 0]}]},
    {"name": "Body", "components": [{"type": "Ticker"}]},
    {"name": "Shadow", "position": [0, -0.2, 1]}]})";

void RegisterBenchTypes() {
    Registry::Register<Ticker>("Ticker",
                               [](Fields<Ticker>& f) { f.Field("Speed", &Ticker::Speed); });
    Registry::Register<Linked>("Linked", [](Fields<Linked>& f) {
        f.Field("Value", &Linked::Value);
        f.Field("Target", &Linked::Target);
        f.Field("Partner", &Linked::Partner);
    });
}

// Update over 10,000 enabled components on 10,000 objects (the frame's Update pass alone).
void BM_UpdateDispatch10k(benchmark::State& state) {
    RegisterBenchTypes();
    Application app;
    World& world = app.world();
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 10000; ++i)
        tickers.push_back(&world.CreateGameObject("T")->AddComponent<Ticker>());
    app.Frame(1.0 / 60);  // Start, then the components join the Update list
    for (auto _ : state) world.RunUpdate();
    state.SetItemsProcessed(state.iterations() * 10000);
    benchmark::DoNotOptimize(tickers.front()->ticks);
}
BENCHMARK(BM_UpdateDispatch10k)->Unit(benchmark::kMicrosecond);

// The same 10,000 components through a whole headless frame.
void BM_Frame10k(benchmark::State& state) {
    RegisterBenchTypes();
    Application app;
    for (int i = 0; i < 10000; ++i) app.world().CreateGameObject("T")->AddComponent<Ticker>();
    app.Frame();
    for (auto _ : state) app.Frame();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Frame10k)->Unit(benchmark::kMicrosecond);

// Instantiate 1,000 copies of a five-object template, then destroy them all at frame end.
void BM_InstantiateDestroy1000(benchmark::State& state) {
    RegisterBenchTypes();
    Resources::Clear();
    Resources::Reader previous = Resources::SetReader([](const std::string& path) {
        return path == "resources/Bench/Unit.json" ? std::optional<std::string>(kFiveObjects)
                                                   : std::nullopt;
    });
    {
        Application app;
        World& world = app.world();
        const Template* unit = Resources::Load("Bench/Unit");
        if (!unit) {
            state.SkipWithError("the template did not load");
        } else {
            std::vector<GameObject*> made;
            made.reserve(1000);
            for (auto _ : state) {
                made.clear();
                for (int i = 0; i < 1000; ++i) made.push_back(world.Instantiate(*unit));
                for (GameObject* go : made) world.Destroy(go);
                world.RunDestroys();
            }
            state.SetItemsProcessed(state.iterations() * 1000);
        }
    }
    Resources::SetReader(std::move(previous));
    Resources::Clear();
}
BENCHMARK(BM_InstantiateDestroy1000)->Unit(benchmark::kMillisecond);

// A frame's transform work for 1,000 three-deep units (a body, a turret, a muzzle): each root
// is moved and turned as physics writes it back, then each muzzle is read the way a frame
// reads it (the physics sync, the game code and the visibility pass each asking for the world
// pose). Arg 0 reads each muzzle once, arg 1 three times.
void BM_TransformFrame1000(benchmark::State& state) {
    Application app;
    World& world = app.world();
    std::vector<Transform*> roots;
    std::vector<Transform*> muzzles;
    for (int i = 0; i < 1000; ++i) {
        Transform& root = world.CreateGameObject("Unit")->transform();
        Transform& turret = world.CreateGameObject("Turret", &root)->transform();
        Transform& muzzle = world.CreateGameObject("Muzzle", &turret)->transform();
        root.SetPosition({static_cast<float>(i), 0, 0});
        turret.SetLocalEulerAngles({0, 0, 20});
        muzzle.SetLocalPosition({0.5f, 0, 0});
        roots.push_back(&root);
        muzzles.push_back(&muzzle);
    }
    const int reads = state.range(0) ? 3 : 1;
    float step = 0;
    for (auto _ : state) {
        step += 0.01f;
        for (Transform* root : roots) {
            root->SetPosition(root->position() + Vector3(step, 0, 0));
            root->Rotate(0.5f);
        }
        Vector3 sum;
        for (Transform* muzzle : muzzles)
            for (int r = 0; r < reads; ++r) {
                sum += muzzle->position();
                sum.x += muzzle->rotationZ();
                sum += muzzle->TransformPoint({0.1f, 0.2f, 0});
                sum += muzzle->TransformVector({1, 0, 0});
            }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TransformFrame1000)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
