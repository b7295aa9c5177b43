/*
 * Covers the ways game code reaches shared objects and events: a registry of services keyed by
 * type, components that live on across scene loads, a runner for coroutines, and global signals.
 * The registry and the persistent instances are static state, so what one test leaves there is
 * visible to the next unless it is reset or released. The persistent tests each build an
 * application, because claiming an instance moves its object into that application's persistent
 * scene. Signals run their handlers inside the dispatch call, so results are read straight after
 * it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "engine/core/Application.h"
#include "game/data/IAchiever.h"
#include "game/foundation/PersistentInstance.h"
#include "game/foundation/RoutineRunner.h"
#include "game/foundation/ServiceLocator.h"
#include "game/foundation/SignalProvider.h"

namespace {

using BrimoLib::Services::ServiceLocator;

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Id() const = 0;
};
struct Greeter : IGreeter {
    explicit Greeter(int id) : id(id) {}
    int Id() const override { return id; }
    int id;
};
struct OptionsLike {};

// Every test starts with an empty registry (the test main resets it).
class ServiceLocatorTest : public ::testing::Test {};

TEST_F(ServiceLocatorTest, TheKeyIsTheTypeNamedAtTheCallSite) {
    auto a = std::make_shared<Greeter>(1);
    // The pointer is a shared_ptr to Greeter, but the explicit template argument files it under
    // IGreeter. A lookup by the concrete type therefore finds nothing: the registry does not
    // search by inheritance.
    ServiceLocator::Instance().Provide<IGreeter>(a);
    EXPECT_EQ(ServiceLocator::Instance().Get<IGreeter>()->Id(), 1);
    EXPECT_EQ(ServiceLocator::Instance().Get<Greeter>(), nullptr);
}

TEST_F(ServiceLocatorTest, ProvideReplacesAndUnregisteredIsNull) {
    EXPECT_EQ(ServiceLocator::Instance().Get<OptionsLike>(), nullptr);
    ServiceLocator::Instance().Provide<IGreeter>(std::make_shared<Greeter>(1));
    // A second Provide for the same key neither fails nor keeps both; the later service wins.
    ServiceLocator::Instance().Provide<IGreeter>(std::make_shared<Greeter>(2));
    EXPECT_EQ(ServiceLocator::Instance().Get<IGreeter>()->Id(), 2);
}

TEST_F(ServiceLocatorTest, ResetGivesAFreshEmptyRegistry) {
    ServiceLocator::Instance().Provide<IGreeter>(std::make_shared<Greeter>(1));
    // The static Reset and the member ResetAll both leave the registry empty. After either one the
    // test calls Instance() again and does not keep a reference across the reset.
    ServiceLocator::Reset();
    EXPECT_EQ(ServiceLocator::Instance().Get<IGreeter>(), nullptr);
    ServiceLocator::Instance().Provide<IGreeter>(std::make_shared<Greeter>(3));
    ServiceLocator::Instance().ResetAll();
    EXPECT_EQ(ServiceLocator::Instance().Get<IGreeter>(), nullptr);
}

// A persistent component as a scene places it: it claims the instance when it wakes.
class Keeper : public engine::Component {
public:
    static constexpr const char* TypeName = "Keeper";
    // This slot is static and so outlives each application. Awake fills it and OnDestroy must
    // release it, or it would go on naming a destroyed component.
    static inline Skivra::PersistentInstance<Keeper> instance;
    void Awake() override { instance.Claim(*this); }
    void OnDestroy() override { instance.Release(*this); }
};

TEST(PersistentInstance, TheFirstToWakeIsKeptAtTheTopLevelAndLaterCopiesGo) {
    engine::Application app;
    engine::GameObject* menu = engine::CreateGameObject("Menu");
    engine::GameObject* first = engine::CreateGameObject("Keeper", &menu->transform());
    Keeper& kept = first->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::instance.get(), &kept);
    EXPECT_EQ(first->transform().parent(), nullptr);  // detached, so it can be kept
    EXPECT_EQ(first->scene(), &app.world().scenes().persistentScene());
    EXPECT_EQ(menu->scene(), &app.world().scenes().GetActiveScene());  // its old parent is not

    engine::Handle<engine::GameObject> copy = engine::CreateGameObject("Keeper again");
    // Adding the component wakes it, and its claim fails because the slot is taken. The losing
    // object survives until the frame is run, which is why the handle is checked only after that.
    copy->AddComponent<Keeper>();  // the menu scene loaded a second time
    app.Frame();
    EXPECT_FALSE(copy);
    EXPECT_EQ(Keeper::instance.get(), &kept);
    EXPECT_EQ(&Keeper::instance.GetOrCreate(), &kept);

    // Destruction is also completed by the frame. OnDestroy then releases the slot, which lets
    // GetOrCreate build a new keeper.
    engine::Destroy(first);
    app.Frame();
    EXPECT_FALSE(Keeper::instance);
    Keeper& created = Keeper::instance.GetOrCreate();  // none left: a new one on its own object
    EXPECT_EQ(created.gameObject().name(), "Keeper");
    EXPECT_EQ(Keeper::instance.get(), &created);
}

TEST(RoutineRunner, FindsARunnerAlreadyInTheSceneAndKeepsItAcrossLoads) {
    engine::Application app;
    engine::GameObject* placed = engine::CreateGameObject("Runner placed by hand");
    auto& mine = placed->AddComponent<BrimoLib::Coroutines::RoutineRunner>();
    // The first call to Instance() adopts the runner it finds in the scene. The object count below
    // shows that no second one was made beside it.
    EXPECT_EQ(&BrimoLib::Coroutines::RoutineRunner::Instance(), &mine);
    EXPECT_EQ(placed->scene(), &app.world().scenes().persistentScene());
    EXPECT_EQ(app.world().FindObjectsOfType<BrimoLib::Coroutines::RoutineRunner>().size(), 1u);
}

TEST(RoutineRunner, CreatesOneNamedAfterItsTypeAndRunsRoutinesUntilStopped) {
    engine::Application app;
    auto& runner = BrimoLib::Coroutines::RoutineRunner::Instance();
    EXPECT_EQ(runner.gameObject().name(), "RoutineRunner");
    int frames = 0;
    // The coroutine uses captures that live in the lambda object, not in the coroutine's own
    // frame. The lambda must therefore be a named local that outlasts the routine; a temporary
    // would leave the references dangling at the first resume.
    auto counting = [&]() -> engine::Routine {
        for (;;) {
            ++frames;
            co_await engine::Wait::NextFrame();
        }
    };
    engine::RoutineHandle h = runner.StartRoutine(counting());
    app.Frame();
    app.Frame();
    // The count is taken as a snapshot because the first step may run at the start or in the first
    // frame. After the stop, only equality with this number matters.
    const int seen = frames;
    EXPECT_GE(seen, 2);
    runner.StopRoutine(h);
    runner.StopRoutine(engine::RoutineHandle{});  // an empty handle is ignored
    app.Frame();
    EXPECT_EQ(frames, seen);
}

TEST(SignalProvider, KillSignalCarriesKindAndRewardsAndMayNest) {
    using Kill = std::tuple<Skivra::SceneElementType, int, int>;
    std::vector<Kill> seen;
    auto onKill = Skivra::SignalProvider::OnElementKilledSignal.Connect(
        [&](Skivra::SceneElementType type, int exp, int money) {
            seen.emplace_back(type, exp, money);
            Skivra::SignalProvider::OnLevelEndedSignal.Dispatch();  // a kill can end the level
        });
    int ended = 0;
    // Both handlers must be connected before the kill is dispatched, since the nested level-end
    // signal fires from within the kill handler.
    auto onEnd = Skivra::SignalProvider::OnLevelEndedSignal.Connect([&] { ++ended; });
    // Each value arrives in its own place: the experience is not the money.
    Skivra::SignalProvider::OnElementKilledSignal.Dispatch(Skivra::SceneElementType::Tank, 10, 5);
    EXPECT_EQ(seen, (std::vector<Kill>{{Skivra::SceneElementType::Tank, 10, 5}}));
    EXPECT_EQ(ended, 1);
}

}  // namespace
