/*
 * Checks the object pool: taking objects out, putting them back, and the components that return
 * themselves. Get looks for a parked object by name and otherwise builds new ones, while Add
 * switches an object off, moves it aside and appends it to the shared Pool list. The pool and its
 * containers are static state, so the fixture sets them up again for each test. Because requests
 * are served in order of arrival, many expectations depend on exactly which objects were parked
 * before.
 */
#include "game/elements/PoolManager.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/GameTestFixture.h"
#include "game/elements/BaseObject.h"
#include "game/elements/PlayableElement.h"
#include "game/elements/PoolTimer.h"

namespace {

using namespace Skivra;
using Container = PoolManager::Container;

// The JSON gives no names, yet the objects are called Spark and Shell after the last part of their
// path. The pool tells objects apart by that name.
class PoolManagerTest : public Skivra::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        files["resources/Test/Spark.json"] =
            R"({ "components": [ { "type": "PoolTimer", "Delay": 0.5 } ] })";
        files["resources/Test/Shell.json"] =
            R"({ "components": [ { "type": "PlayableElement", "MaxHealth": 5 } ] })";
        // The container is made and tagged first so that it is there when the pool is initialized.
        // No sound container is made, which a later test relies on.
        elements = engine::CreateGameObject("Elements");
        elements->SetTag("ElementsContainer");
        PoolManager::Initialize();
    }
    const engine::Template& Spark() { return *engine::Resources::Load("Test/Spark"); }
    const engine::Template& Shell() { return *engine::Resources::Load("Test/Shell"); }
    static engine::Vector3 Position(const engine::GameObject& go) {
        return go.transform().position();
    }
    static engine::Transform* PoolParent() { return PoolManager::GetContainer(Container::Pool); }

    engine::GameObject* elements = nullptr;
};

TEST_F(PoolManagerTest, FirstGetMakesTwoHandsOneOutAndParksTheOther) {
    engine::GameObject* spark = PoolManager::Get(&Spark(), Container::Elements, true, false);
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->name(), "Spark");
    EXPECT_TRUE(spark->activeSelf());
    EXPECT_EQ(spark->transform().parent(), &elements->transform());

    ASSERT_EQ(PoolManager::Pool.size(), 1u);
    engine::GameObject* parked = PoolManager::Pool.front().get();
    ASSERT_NE(parked, nullptr);
    EXPECT_NE(parked, spark);
    EXPECT_EQ(parked->name(), "Spark");
    EXPECT_FALSE(parked->activeSelf());
    EXPECT_EQ(parked->transform().parent(), PoolParent());
    EXPECT_FLOAT_EQ(Position(*parked).x, -50);
    EXPECT_FLOAT_EQ(Position(*parked).y, -50);

    // The second request takes the parked one: nothing new is made.
    EXPECT_EQ(PoolManager::Get(&Spark(), Container::None, false, false), parked);
    EXPECT_TRUE(PoolManager::Pool.empty());
    EXPECT_FALSE(parked->activeSelf());
    EXPECT_EQ(parked->transform().parent(), nullptr);
}

TEST_F(PoolManagerTest, TheOldestPooledObjectOfANameIsServedFirst) {
    engine::GameObject* a = PoolManager::Instantiate(Spark());
    engine::GameObject* shell = PoolManager::Instantiate(Shell());
    engine::GameObject* b = PoolManager::Instantiate(Spark());
    PoolManager::Add(*a);
    // The shell sits between the two sparks in the list, so serving b second shows that other
    // names are passed over and stay where they are.
    PoolManager::Add(*shell);
    PoolManager::Add(*b);
    EXPECT_EQ(PoolManager::Get(&Spark()), a);
    EXPECT_EQ(PoolManager::Get(&Spark()), b);
    EXPECT_EQ(PoolManager::Get(&Shell()), shell);
    EXPECT_TRUE(PoolManager::Pool.empty());
}

TEST_F(PoolManagerTest, AddingAPooledObjectAgainChangesNothing) {
    engine::GameObject* a = PoolManager::Instantiate(Spark());
    PoolManager::Add(*a);
    // The object is moved by hand while it is parked. If the second Add parked it again, it would
    // jump back to (-50, -50).
    a->transform().SetPosition({3, 4, 1});
    PoolManager::Add(*a);
    EXPECT_EQ(PoolManager::Pool.size(), 1u);
    EXPECT_FLOAT_EQ(Position(*a).x, 3);
    EXPECT_FLOAT_EQ(Position(*a).y, 4);
}

TEST_F(PoolManagerTest, ParkingKeepsTheDepth) {
    engine::GameObject* a = PoolManager::Instantiate(Spark());
    a->transform().SetPosition({3, 4, 7});
    PoolManager::Add(*a);
    // Only x and y are moved to the parking place; z keeps the value that the object had.
    EXPECT_FLOAT_EQ(Position(*a).z, 7);
}

TEST_F(PoolManagerTest, WhileDisabledAddLeavesObjectsAloneAndGetMakesUnpooledOnes) {
    engine::GameObject* a = PoolManager::Instantiate(Spark());
    a->transform().SetPosition({3, 4, 0});
    PoolManager::Disable();
    PoolManager::Add(*a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FLOAT_EQ(Position(*a).x, 3);
    EXPECT_TRUE(PoolManager::Pool.empty());

    // A request during a scene change gets an object at once (it used to wait for ever).
    log.Clear();
    engine::GameObject* fresh = PoolManager::Get(&Spark(), Container::Elements, true, false);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->name(), "Spark");
    EXPECT_TRUE(fresh->activeSelf());
    // A normal first request would leave a spare here. An empty list shows that the object was
    // made without one.
    EXPECT_TRUE(PoolManager::Pool.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("The pool is off: Spark is made without pooling"));
}

TEST_F(PoolManagerTest, DestroyedEntriesAreSkippedAndDropped) {
    engine::GameObject* a = PoolManager::Instantiate(Spark());
    engine::GameObject* b = PoolManager::Instantiate(Spark());
    PoolManager::Add(*a);
    PoolManager::Add(*b);
    engine::Destroy(a);
    // Destruction takes effect with the frame, and from then on the entry for a is empty. Get has
    // to step over it to reach b and also remove it, or the list would not end up empty.
    Frames(1);
    EXPECT_EQ(PoolManager::Get(&Spark()), b);
    EXPECT_TRUE(PoolManager::Pool.empty());
}

TEST_F(PoolManagerTest, IgnoreExtendMakesOneInstanceAtATime) {
    // The last argument suppresses the spare that a first request otherwise makes alongside the
    // returned object.
    engine::GameObject* wreck = PoolManager::Get(&Shell(), Container::Elements, true, true);
    ASSERT_NE(wreck, nullptr);
    EXPECT_TRUE(PoolManager::Pool.empty());
}

TEST_F(PoolManagerTest, TypedGetGivesTheComponentOrNothing) {
    EXPECT_NE(PoolManager::Get<PlayableElement>(&Shell()), nullptr);
    // The spark has no such component, so the typed form gives null even though an object was made
    // for the request.
    EXPECT_EQ(PoolManager::Get<PlayableElement>(&Spark()), nullptr);
    log.Clear();
    EXPECT_EQ(PoolManager::Get(nullptr), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(PoolManagerTest, DisposeReturnsPooledElementsAndDestroysTheOthers) {
    auto* pooled = PoolManager::Get<PlayableElement>(&Shell(), Container::Elements);
    pooled->Dispose();
    EXPECT_TRUE(PoolManager::Contains(pooled->gameObject()));
    EXPECT_FALSE(pooled->gameObject().activeSelf());

    // This request gets the spare left by the first one, as it was parked before the disposed
    // element. Once the spare is destroyed, the third request gets that first element back, so two
    // shells serve three requests.
    auto* destroyed = PoolManager::Get<PlayableElement>(&Shell(), Container::Elements);
    destroyed->UsePool = false;
    // The handle turns empty when its object is destroyed, whereas the raw pointer would dangle
    // after the frame.
    engine::Handle<engine::GameObject> handle = &destroyed->gameObject();
    destroyed->Dispose();
    Frames(1);
    EXPECT_FALSE(handle);

    // ReturnToPool ignores UsePool.
    auto* returned = PoolManager::Get<PlayableElement>(&Shell(), Container::Elements);
    returned->UsePool = false;
    returned->ReturnToPool();
    EXPECT_TRUE(PoolManager::Contains(returned->gameObject()));
}

TEST_F(PoolManagerTest, ContainersOfALeftSceneReadEmpty) {
    EXPECT_EQ(PoolManager::GetContainer(Container::Elements), &elements->transform());
    EXPECT_EQ(PoolManager::GetContainer(Container::Sound), nullptr) << "no such object here";
    engine::Destroy(elements);
    engine::Destroy(&PoolParent()->gameObject());
    Frames(1);
    // The containers must read as null once their objects are gone, not as pointers to destroyed
    // ones. Add copes with that by leaving the parked object without a parent.
    EXPECT_EQ(PoolManager::GetContainer(Container::Elements), nullptr);
    EXPECT_EQ(PoolParent(), nullptr);
    // Pooling still works: the object waits at the top level.
    engine::GameObject* a = PoolManager::Instantiate(Spark());
    PoolManager::Add(*a);
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_FALSE(a->activeSelf());
}

TEST_F(PoolManagerTest, PoolTimerReturnsItsObjectAfterItsDelayEveryTimeItIsTaken) {
    engine::GameObject* spark = PoolManager::Get(&Spark(), Container::Elements);
    // With a delay of 0.5 s, the object is still out at 0.4 s and back in the pool at 0.6 s.
    Seconds(0.4);
    EXPECT_TRUE(spark->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_TRUE(PoolManager::Contains(*spark));

    // Taken again after a while: a whole new delay.
    Seconds(1);
    PoolManager::Get(&Spark(), Container::Elements);  // the older, parked one
    // The spare from the first request was parked before spark, so it takes two requests to reach
    // spark again. It then has to last another 0.4 s, which shows that the timer starts over and
    // does not count the second spent in the pool.
    ASSERT_EQ(PoolManager::Get(&Spark(), Container::Elements), spark);
    Seconds(0.4);
    EXPECT_TRUE(spark->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(spark->activeSelf());
}

TEST_F(PoolManagerTest, PoolTimerWaitsOnGameTime) {
    engine::GameObject* spark = PoolManager::Get(&Spark(), Container::Elements);
    engine::Time::SetTimeScale(0);
    // These two seconds pass with game time stopped, so none of the 0.5 s delay is used up.
    Seconds(2);
    EXPECT_TRUE(spark->activeSelf());
    engine::Time::SetTimeScale(1);
    Seconds(0.6);
    EXPECT_FALSE(spark->activeSelf());
}

}  // namespace
