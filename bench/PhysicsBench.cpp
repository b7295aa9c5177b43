#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include <box2d/box2d.h>

#include "bench/BenchScenes.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

// 500 dynamic bodies, each with a trigger circle, flying without gravity through a 60 x 12 m
// band (about the density of a busy level), for one second of 0.02 s steps. The same bodies
// are stepped by a bare Box2D world and by the engine's whole physics phase: transform sync,
// step, transform write-back, and delivery of every trigger enter, stay and exit to a
// listening component on each body. Times are per second of simulation (50 steps); the ratio
// benchmark gives them per step and divides one by the other.

namespace {

constexpr int kBodies = 500;
constexpr int kSteps = 50;
constexpr float kDt = 0.02f;

struct Start {
    float x, y, vx, vy;
};

std::vector<Start> Starts() {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> x(-30, 30), y(-6, 6), v(-3, 3);
    std::vector<Start> s(kBodies);
    for (Start& b : s) b = {x(rng), y(rng), v(rng), v(rng)};
    return s;
}

class Listener : public engine::Component {
public:
    long contacts = 0;
    void OnTriggerEnter2D(engine::Collider2D&) override { ++contacts; }
    void OnTriggerStay2D(engine::Collider2D&) override { ++contacts; }
    void OnTriggerExit2D(engine::Collider2D&) override { ++contacts; }
};

// A bare Box2D world, with no filter and no listener, stepped as the engine steps. Nothing
// sleeps in either, so that the ratio is the engine's cost for the same work by Box2D.
struct BareHarness {
    b2World world{b2Vec2(0, -9.81f)};
    BareHarness() { world.SetAllowSleeping(false); }
    void Step() { world.Step(kDt, 8, 3); }
};

// The engine's whole physics phase: transform sync, step, write-back, contact delivery.
struct EngineHarness {
    engine::Application app;
    engine::PhysicsSystem& physics;
    EngineHarness() : physics(app.AddSystem<engine::PhysicsSystem>(engine::PhysicsSettings())) {
        physics.world().box2d().SetAllowSleeping(false);
    }
    void Step() {
        physics.FixedStep(kDt);
        physics.AfterFixedStep();
    }
};

// Both worlds made afresh each round, `settle` steps each untimed, then kSteps of the bare
// one and kSteps of the engine's timed by hand: our phase over the bare step, per step.
template <class Bare, class Engine, class Arg>
void OverheadRatio(benchmark::State& state, const Arg& arg, int settle,
                   const std::function<void(Engine&)>& after = {}) {
    using Clock = std::chrono::steady_clock;
    double bareSeconds = 0, engineSeconds = 0;
    for (auto _ : state) {
        auto bare = std::make_unique<Bare>(arg);
        auto engine = std::make_unique<Engine>(arg);
        for (int i = 0; i < settle; ++i) {
            bare->Step();
            engine->Step();
        }
        const auto t0 = Clock::now();
        for (int i = 0; i < kSteps; ++i) bare->Step();
        const auto t1 = Clock::now();
        for (int i = 0; i < kSteps; ++i) engine->Step();
        const auto t2 = Clock::now();
        bareSeconds += std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += std::chrono::duration<double>(t2 - t1).count();
        if (after) after(*engine);
    }
    state.counters["ratio"] = engineSeconds / bareSeconds;
    const double steps = static_cast<double>(state.iterations()) * kSteps;
    state.counters["bare_step_us"] = bareSeconds / steps * 1e6;
    state.counters["engine_step_us"] = engineSeconds / steps * 1e6;
}

struct BareWorld : BareHarness {
    explicit BareWorld(const std::vector<Start>& starts) {
        b2CircleShape circle;
        circle.m_radius = 0.3f;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.isSensor = true;
        fd.density = 1;
        for (const Start& s : starts) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = {s.x, s.y};
            def.linearVelocity = {s.vx, s.vy};
            def.gravityScale = 0;
            world.CreateBody(&def)->CreateFixture(&fd);
        }
    }
};

struct EngineWorld : EngineHarness {
    std::vector<Listener*> listeners;
    explicit EngineWorld(const std::vector<Start>& starts) {
        for (const Start& s : starts) {
            engine::GameObject* go = app.world().CreateGameObject("Flier");
            go->transform().SetPosition({s.x, s.y, 0});
            auto& rb = go->AddComponent<engine::Rigidbody2D>();
            rb.gravityScale = 0;
            rb.SetVelocity({s.vx, s.vy});
            auto& c = go->AddComponent<engine::CircleCollider2D>();
            c.radius = 0.3f;
            c.isTrigger = true;
            listeners.push_back(&go->AddComponent<Listener>());
        }
        physics.SyncTransforms();  // shapes built before the clock starts
    }
    long Contacts() const {
        long n = 0;
        for (const Listener* l : listeners) n += l->contacts;
        return n;
    }
};

}  // namespace

static void BM_Physics500Sensors_BareBox2D(benchmark::State& state) {
    const auto starts = Starts();
    for (auto _ : state) {
        state.PauseTiming();
        auto bare = std::make_unique<BareWorld>(starts);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) bare->Step();
        state.PauseTiming();
        bare.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Physics500Sensors_BareBox2D)->Unit(benchmark::kMillisecond);

static void BM_Physics500Sensors_Engine(benchmark::State& state) {
    const auto starts = Starts();
    long contacts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<EngineWorld>(starts);
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) engine->Step();
        state.PauseTiming();
        contacts = engine->Contacts();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["hooks_per_sim_s"] = static_cast<double>(contacts);
}
BENCHMARK(BM_Physics500Sensors_Engine)->Unit(benchmark::kMillisecond);

// Both in turn, timed by hand: our whole physics phase over the bare step of the same bodies.
static void BM_Physics500Sensors_OverheadRatio(benchmark::State& state) {
    OverheadRatio<BareWorld, EngineWorld>(state, Starts(), 0);
}
BENCHMARK(BM_Physics500Sensors_OverheadRatio)->Unit(benchmark::kMillisecond);

// Ground units: boxes standing side by side on one long static ground, each listening for its
// own collision enter and stay (the contact points read in every stay), the ground listening
// to nothing. Every pair touches in every step, so the contact delivery meets the ground's
// whole contact list. The ratio is our physics phase over the bare step of the same world;
// each benchmark gets its own number of units (150, 300, 600, 1,200).
namespace {

class GroundListener : public engine::Component {
public:
    long hits = 0;
    float lastY = 0;
    void OnCollisionEnter2D(engine::Collision2D&) override { ++hits; }
    void OnCollisionStay2D(engine::Collision2D& c) override {
        ++hits;
        if (c.contactCount > 0) lastY = c.GetContact(0).point.y;
    }
};

constexpr float kUnitSpacing = 1.5f;

struct BareGround : BareHarness {
    explicit BareGround(int units) {
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        b2PolygonShape slab;
        slab.SetAsBox(units * kUnitSpacing / 2 + 5, 0.5f, b2Vec2(units * kUnitSpacing / 2, -0.5f),
                      0);
        ground->CreateFixture(&slab, 0);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.4f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 1;
        fd.friction = 0.4f;
        for (int i = 0; i < units; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = {i * kUnitSpacing, 0.4f};
            def.fixedRotation = true;
            world.CreateBody(&def)->CreateFixture(&fd);
        }
    }
};

struct EngineGround : EngineHarness {
    std::vector<GroundListener*> listeners;
    explicit EngineGround(int units) {
        engine::GameObject* ground = app.world().CreateGameObject("Ground");
        ground->transform().SetPosition({units * kUnitSpacing / 2, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider2D>().size = {units * kUnitSpacing + 10, 1};
        for (int i = 0; i < units; ++i) {
            engine::GameObject* go = app.world().CreateGameObject("Unit");
            go->transform().SetPosition({i * kUnitSpacing, 0.4f, 0});
            auto& rb = go->AddComponent<engine::Rigidbody2D>();
            rb.freezeRotation = true;
            go->AddComponent<engine::BoxCollider2D>().size = {1, 0.8f};
            listeners.push_back(&go->AddComponent<GroundListener>());
        }
        physics.SyncTransforms();
    }
};

void BM_PhysicsGroundUnits_OverheadRatio(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    long hits = 0;
    // Both settle first, so the timed steps are the steady state of standing units.
    OverheadRatio<BareGround, EngineGround>(state, units, 5, [&](EngineGround& engine) {
        for (const GroundListener* l : engine.listeners) hits += l->hits;
    });
    const double steps = static_cast<double>(state.iterations()) * (kSteps + 5);
    state.counters["hooks_per_step"] = static_cast<double>(hits) / steps;
}

}  // namespace

BENCHMARK(BM_PhysicsGroundUnits_OverheadRatio)
    ->Arg(150)
    ->Arg(300)
    ->Arg(600)
    ->Arg(1200)
    ->Unit(benchmark::kMillisecond);

// The same 1,200 standing units through whole headless frames: the frame's time by phase
// (physics step and contact delivery among them).
static void BM_PhysicsGroundUnits_Frame(benchmark::State& state) {
    EngineGround ground(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) ground.app.Frame(1.0 / 60);
    for (auto _ : state) ground.app.Frame(1.0 / 60);
    bench::PhaseCounters(state, ground.app.stats());
}
BENCHMARK(BM_PhysicsGroundUnits_Frame)->Arg(1200)->Unit(benchmark::kMillisecond);

// A field of resting units as a busy level has them: 200 boxes standing on one ground, 40 of
// them walking (their velocity set every step), each unit with a child collider (a turret)
// whose holder turns a little in each frame. Per frame: one physics step, then the game's
// update writes the turrets and casts 8 rays down to the ground in a row (the autopilot
// looking ahead). "sleep 0" keeps every body awake, as the engine did before resting bodies
// slept; "sleep 1" lets them sleep. Counters per frame: the step and the rays.
namespace {

struct Field {
    engine::Application app;
    engine::PhysicsSystem& physics;
    std::vector<engine::Rigidbody2D*> walkers;
    std::vector<engine::Transform*> turrets;

    explicit Field(bool sleep)
        : physics(app.AddSystem<engine::PhysicsSystem>(engine::PhysicsSettings())) {
        physics.world().box2d().SetAllowSleeping(sleep);
        engine::GameObject* ground = app.world().CreateGameObject("Ground");
        ground->transform().SetPosition({150, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider2D>().size = {320, 1};
        for (int i = 0; i < 200; ++i) {
            engine::GameObject* go = app.world().CreateGameObject("Unit");
            go->transform().SetPosition({i * 1.5f, 0.4f, 0});
            auto& rb = go->AddComponent<engine::Rigidbody2D>();
            rb.freezeRotation = true;
            go->AddComponent<engine::BoxCollider2D>().size = {1, 0.8f};
            engine::GameObject* turret = app.world().CreateGameObject("Turret", &go->transform());
            turret->transform().SetLocalPosition({0, 0.6f, 0});
            turret->AddComponent<engine::CircleCollider2D>().radius = 0.2f;
            turrets.push_back(&turret->transform());
            if (i % 5 == 0) walkers.push_back(&rb);
        }
        for (int i = 0; i < 50; ++i) {  // everyone standing, the still ones asleep
            Walk(i);
            Step();
        }
    }
    void Walk(int n) {
        for (engine::Rigidbody2D* rb : walkers) rb->SetVelocity({n % 100 < 50 ? 1.0f : -1.0f, 0});
    }
    void Step() {
        physics.FixedStep(kDt);
        physics.AfterFixedStep();
    }
    // Turrets swing only on some units, as most stand idle.
    void Swing(int n) {
        for (std::size_t i = 0; i < turrets.size(); i += 10)
            turrets[i]->SetLocalEulerAngles({0, 0, static_cast<float>(n % 30)});
    }
    // The ray of the r-th look ahead in frame n.
    static float Ray(int n, int r) {
        return engine::Physics2D::Raycast({static_cast<float>(n % 290 + r), 20},
                                          engine::Vector2::down(), 40,
                                          engine::LayerMask::Everything())
            .point.y;
    }
};

void BM_PhysicsRestingField_Frame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Field field(state.range(0) != 0);
    double stepSeconds = 0, raySeconds = 0, sink = 0;
    int n = 50;
    for (auto _ : state) {
        field.Walk(n);
        const auto t0 = Clock::now();
        field.Step();
        const auto t1 = Clock::now();
        field.Swing(n);
        for (int r = 0; r < 8; ++r) sink += Field::Ray(n, r);
        const auto t2 = Clock::now();
        stepSeconds += std::chrono::duration<double>(t1 - t0).count();
        raySeconds += std::chrono::duration<double>(t2 - t1).count();
        ++n;
    }
    benchmark::DoNotOptimize(sink);
    const double frames = static_cast<double>(state.iterations());
    state.counters["step_us"] = stepSeconds / frames * 1e6;
    state.counters["8_rays_us"] = raySeconds / frames * 1e6;
    int awake = 0;
    for (b2Body* b = field.physics.world().box2d().GetBodyList(); b; b = b->GetNext())
        awake += b->GetType() == b2_dynamicBody && b->IsAwake();
    state.counters["awake_bodies"] = awake;
}

}  // namespace

BENCHMARK(BM_PhysicsRestingField_Frame)
    ->ArgName("sleep")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// The rays alone, 8 in a row after one transform write, against the same rays with the first
// of them made to look at every pose again (a write before each ray): what the skip of the
// pose check saves when nothing moved between two rays.
namespace {

void BM_PhysicsRaysInARow(benchmark::State& state) {
    const bool writeBeforeEach = state.range(0) != 0;
    Field field(true);
    engine::Transform& marker = *field.turrets.front();
    double sink = 0;
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (int r = 0; r < 8; ++r) {
            if (r == 0 || writeBeforeEach)
                marker.SetLocalEulerAngles({0, 0, static_cast<float>(n % 30)});
            sink += Field::Ray(n, r);
        }
    }
    benchmark::DoNotOptimize(sink);
}

}  // namespace

BENCHMARK(BM_PhysicsRaysInARow)
    ->ArgName("write_before_each")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
