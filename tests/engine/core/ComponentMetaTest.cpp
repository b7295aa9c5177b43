/*
 * Checks what MetaOf derives from a component's type alone: the hooks it overrides and its
 * execution and start order. The small structs are the whole input, and no component or
 * application is created.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The baseline: it overrides and declares nothing, so its hooks and orders are all 0.
struct Plain : Component {};
struct Mover : Component {
    void Update() override {}
};
struct Physical : Component {
    void FixedUpdate() override {}
    void LateUpdate() override {}
};
struct DerivedMover : Mover {};  // inherits an overridden Update
struct Master : Component {
    static constexpr int ExecutionOrder = -100;
};
struct Controller : Component {
    static constexpr int StartOrder = -5000;
};

TEST(ComponentMetaTest, FrameOnlyVisitsOverriddenHooks) {
    EXPECT_EQ(MetaOf<Plain>().hooks, 0);
    EXPECT_EQ(MetaOf<Mover>().hooks, kHookUpdate);
    // `hooks` is a bit mask, so two overridden hooks give both flags together.
    EXPECT_EQ(MetaOf<Physical>().hooks, kHookFixedUpdate | kHookLateUpdate);
    EXPECT_EQ(MetaOf<DerivedMover>().hooks, kHookUpdate);
}

TEST(ComponentMetaTest, ExecutionOrderComesFromTheType) {
    EXPECT_EQ(MetaOf<Plain>().executionOrder, 0);
    EXPECT_EQ(MetaOf<Master>().executionOrder, -100);
}

TEST(ComponentMetaTest, StartOrderIsTheExecutionOrderUnlessDeclared) {
    EXPECT_EQ(MetaOf<Plain>().startOrder, 0);
    // Without a StartOrder of its own, Master starts by its ExecutionOrder.
    EXPECT_EQ(MetaOf<Master>().startOrder, -100);
    EXPECT_EQ(MetaOf<Controller>().startOrder, -5000);
    // The fallback goes one way: a StartOrder leaves the execution order at 0.
    EXPECT_EQ(MetaOf<Controller>().executionOrder, 0);
}

}  // namespace
}  // namespace engine
