#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "game/foundation/EnumerableExtensions.h"
#include "game/foundation/Pair.h"
#include "game/foundation/Utils.h"
#include "game/foundation/VectorExtensions.h"

namespace {

using BrimoLib::Extensions::EnumerableExtensions;
using BrimoLib::Extensions::VectorExtensions;
using engine::Vector2;

TEST(Utils, GetLayerNumberIsTheHighestSetBitFromOne) {
    const std::pair<int, int> cases[] = {{0, 0},   {1, 1}, {2, 2},        {8, 4},
                                         {256, 9}, {3, 2}, {1 << 30, 31}, {-5, 0}};
    for (auto [value, number] : cases) EXPECT_EQ(Utils::GetLayerNumber(value), number) << value;
}

TEST(Utils, JoystickNamesDropNamelessControllersAndNumberFromTwo) {
    EXPECT_EQ(Utils::GetJoystickNames({"", "Pad X"}), std::vector<std::string>{"2) Pad X"});
    EXPECT_EQ(Utils::GetJoystickNames({"A", "", "B"}), (std::vector<std::string>{"2) A", "3) B"}));
    EXPECT_TRUE(Utils::GetJoystickNames({}).empty());
}

TEST(Utils, InputCombinationNeedsOneKeyHeldAndTheOtherGoingDown) {
    using engine::DeviceEvent;
    using engine::KeyCode;
    engine::InputState& input = engine::Input::state();
    auto frame = [&](std::vector<DeviceEvent> events) {
        input.BeginFrame();
        for (const auto& e : events) input.Apply(e);
        return Utils::GetInputCombination(KeyCode::LeftControl, KeyCode::D);
    };
    EXPECT_FALSE(frame({DeviceEvent::KeyChange(KeyCode::D, true)}));  // alone
    EXPECT_FALSE(frame({}));                                          // held, nothing new
    EXPECT_TRUE(frame({DeviceEvent::KeyChange(KeyCode::LeftControl, true)}));
    EXPECT_FALSE(frame({}));
    EXPECT_FALSE(frame({DeviceEvent::KeyChange(KeyCode::D, false)}));
    EXPECT_TRUE(frame({DeviceEvent::KeyChange(KeyCode::D, true)}));  // the other order
}

TEST(Utils, LookAt2DAndTurnDirection) {
    EXPECT_FLOAT_EQ(Utils::LookAt2D(Vector2(0, 0), Vector2(0, 5), 0), 90.0f);
    EXPECT_FLOAT_EQ(Utils::LookAt2D(Vector2(1, 1), Vector2(0, 1), 90), 90.0f);

    engine::Application app;
    engine::Transform& t = engine::CreateGameObject()->transform();
    // Up axis points along +y; a target on the left means a counter-clockwise turn.
    EXPECT_EQ(Utils::GetAngleDirection(t, {-3, 1}), 1.0f);
    EXPECT_EQ(Utils::GetAngleDirection(t, {3, 1}), -1.0f);
}

TEST(Utils, TransformSettersKeepTheOtherCoordinates) {
    engine::Application app;
    engine::Transform& t = engine::CreateGameObject()->transform();
    t.SetPosition({1, 2, 3});
    Utils::SetPositionY(t, 7);
    Utils::SetPosition2D(t, {4, 5});
    EXPECT_EQ(t.position(), engine::Vector3(4, 5, 3));
    Utils::SetScaleX(t, -1);
    EXPECT_EQ(t.localScale(), engine::Vector3(-1, 1, 1));
    Utils::SetAngle(t, 30);
    EXPECT_FLOAT_EQ(t.localEulerAngles().z, 30.0f);
}

TEST(Utils, RemoveAtGivesANewArrayWithoutThatElement) {
    const std::vector<int> a{1, 2, 3};
    EXPECT_EQ(Utils::RemoveAt(a, 1), (std::vector<int>{1, 3}));
    EXPECT_EQ(Utils::RemoveAt(a, 5), a);
}

TEST(EnumerableExtensions, RandomElementByWeight) {
    const std::vector<char> items{'a', 'b', 'c'};
    auto weight = [](char c) { return c == 'a' ? 1 : (c == 'b' ? 0 : 3); };
    // total 4: r = unit × 4; the first is picked for r ≤ 1, the third above.
    const std::pair<float, char> cases[] = {{0.0f, 'a'}, {0.25f, 'a'}, {0.26f, 'c'}, {1.0f, 'c'}};
    for (auto [unit, expected] : cases)
        EXPECT_EQ(EnumerableExtensions::RandomElementByWeight(items, weight, unit), expected)
            << unit;
    EXPECT_EQ(EnumerableExtensions::RandomElementByWeight(std::vector<char>{}, weight, 0.5f),
              std::nullopt);
}

TEST(EnumerableExtensions, PicksAndSearches) {
    engine::Random::InitState(7);
    const std::vector<int> one{42};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(EnumerableExtensions::PickRandom(one), 42);
    EXPECT_EQ(EnumerableExtensions::PickRandom(std::vector<int>{}), std::nullopt);
    EXPECT_EQ(EnumerableExtensions::PickRandom<int>(nullptr), std::nullopt);
    EXPECT_EQ(EnumerableExtensions::First(std::vector<int>{}), std::nullopt);
    EXPECT_EQ(EnumerableExtensions::Last(std::vector<int>{1, 2}), 2);
    const std::vector<int> v{5, 6, 7};
    EXPECT_EQ(EnumerableExtensions::IndexOf(v, [](int x) { return x > 5; }), 1);
    EXPECT_EQ(EnumerableExtensions::IndexOf(v, [](int x) { return x > 9; }), -1);

    std::vector<int> shuffled{1, 2, 3, 4, 5, 6};
    EnumerableExtensions::Shuffle(shuffled);
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(VectorExtensions, RotatesCounterClockwise) {
    const Vector2 up = VectorExtensions::Rotate({1, 0}, 90);
    EXPECT_NEAR(up.x, 0, 1e-6);
    EXPECT_NEAR(up.y, 1, 1e-6);
    const Vector2 back = VectorExtensions::Rotate({0, 2}, -90);
    EXPECT_NEAR(back.x, 2, 1e-6);
    EXPECT_NEAR(back.y, 0, 1e-6);
}

TEST(Pair, TextForm) {
    EXPECT_EQ((Pair<int, std::string>(2, "Hard").ToString()), "(2: Hard)");
}

}  // namespace
