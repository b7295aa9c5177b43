/*
 * Tests the helper functions for layers, input, angles, transforms, collections and interface
 * widgets. The pure helpers are called with plain values and compared with worked results. Those
 * that touch objects, cameras or widgets first create an application to hold them, and every such
 * test builds its own. Helpers that pick at random are either given the random number directly or
 * run from a fixed seed, so their results repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenTransform.h"
#include "game/foundation/EnumerableExtensions.h"
#include "game/foundation/Pair.h"
#include "game/foundation/Utils.h"
#include "game/foundation/VectorExtensions.h"

namespace {

using BrimoLib::Extensions::EnumerableExtensions;
using BrimoLib::Extensions::VectorExtensions;
using engine::Vector2;

TEST(Utils, GetLayerNumberIsTheHighestSetBitFromOne) {
    // The result is the position of the highest set bit, counted from 1: 8 is bit 3 and gives 4,
    // and 3 has bits 0 and 1 and gives 2. Zero and negative values give 0.
    const std::pair<int, int> cases[] = {{0, 0},   {1, 1}, {2, 2},        {8, 4},
                                         {256, 9}, {3, 2}, {1 << 30, 31}, {-5, 0}};
    for (auto [value, number] : cases) EXPECT_EQ(Utils::GetLayerNumber(value), number) << value;
}

TEST(Utils, JoystickNamesDropNamelessControllersAndNumberFromTwo) {
    // The number counts only the named controllers, so a nameless one ahead of the pad does not
    // push it from 2 to 3.
    EXPECT_EQ(Utils::GetJoystickNames({"", "Pad X"}), std::vector<std::string>{"2) Pad X"});
    EXPECT_EQ(Utils::GetJoystickNames({"A", "", "B"}), (std::vector<std::string>{"2) A", "3) B"}));
    EXPECT_TRUE(Utils::GetJoystickNames({}).empty());
}

TEST(Utils, InputCombinationNeedsOneKeyHeldAndTheOtherGoingDown) {
    using engine::DeviceEvent;
    using engine::KeyCode;
    engine::InputState& input = engine::Input::state();
    // Each call plays one frame. BeginFrame must come before the events, because it ends the
    // previous frame's key presses while held keys stay held; a key therefore counts as going down
    // only in the frame of its event.
    auto frame = [&](std::vector<DeviceEvent> events) {
        input.BeginFrame();
        for (const auto& e : events) input.Apply(e);
        return Utils::GetInputCombination(KeyCode::LeftControl, KeyCode::D);
    };
    EXPECT_FALSE(frame({DeviceEvent::KeyChange(KeyCode::D, true)}));  // alone
    EXPECT_FALSE(frame({}));                                          // held, nothing new
    EXPECT_TRUE(frame({DeviceEvent::KeyChange(KeyCode::LeftControl, true)}));
    EXPECT_FALSE(frame({}));
    // Control is still held from before, but releasing the other key is no press, so the
    // combination stays false.
    EXPECT_FALSE(frame({DeviceEvent::KeyChange(KeyCode::D, false)}));
    EXPECT_TRUE(frame({DeviceEvent::KeyChange(KeyCode::D, true)}));  // the other order
}

TEST(Utils, LookAt2DAndTurnDirection) {
    EXPECT_FLOAT_EQ(Utils::LookAt2D(Vector2(0, 0), Vector2(0, 5), 0), 90.0f);
    // The direction from (1, 1) to (0, 1) is 180 degrees, and the last argument is subtracted from
    // it: 180 - 90 = 90.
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
    // The two-coordinate setter replaces x and y together, including the 7 just written, and
    // leaves z at 3.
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
    // An index past the end removes nothing and gives back equal contents.
    EXPECT_EQ(Utils::RemoveAt(a, 5), a);
}

TEST(EnumerableExtensions, RandomElementByWeight) {
    const std::vector<char> items{'a', 'b', 'c'};
    // A unit of 0.26 gives r = 1.04, beyond the running sum of 1 after the first item. The zero
    // weight of the second leaves the sum at 1, so it is passed over, and the third raises it to
    // 4. A unit of 1 gives exactly 4 and still finds the third.
    auto weight = [](char c) { return c == 'a' ? 1 : (c == 'b' ? 0 : 3); };
    // total 4: r = unit × 4; the first is picked for r ≤ 1, the third above.
    const std::pair<float, char> cases[] = {{0.0f, 'a'}, {0.25f, 'a'}, {0.26f, 'c'}, {1.0f, 'c'}};
    for (auto [unit, expected] : cases)
        EXPECT_EQ(EnumerableExtensions::RandomElementByWeight(items, weight, unit), expected)
            << unit;
    // With nothing to choose from, the result is an empty optional, so callers must check before
    // using it.
    EXPECT_EQ(EnumerableExtensions::RandomElementByWeight(std::vector<char>{}, weight, 0.5f),
              std::nullopt);
}

TEST(EnumerableExtensions, PicksAndSearches) {
    engine::Random::InitState(7);
    const std::vector<int> one{42};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(EnumerableExtensions::PickRandom(one), 42);
    // Every index of a longer list comes up, the last one too, and nothing outside it.
    const std::vector<int> four{10, 20, 30, 40};
    std::map<int, int> picked;
    for (int i = 0; i < 400; ++i) ++picked[EnumerableExtensions::PickRandom(four).value()];
    EXPECT_EQ(picked.size(), 4u);
    for (const auto& [value, times] : picked) {
        EXPECT_NE(std::find(four.begin(), four.end(), value), four.end()) << value;
        EXPECT_GT(times, 50) << value << ": a uniform pick gives each about 100";
    }
    EXPECT_EQ(EnumerableExtensions::PickRandom(std::vector<int>{}), std::nullopt);
    // A null list counts as empty. The element type is spelled out because it cannot be deduced
    // from nullptr.
    EXPECT_EQ(EnumerableExtensions::PickRandom<int>(nullptr), std::nullopt);
    EXPECT_EQ(EnumerableExtensions::First(std::vector<int>{}), std::nullopt);
    EXPECT_EQ(EnumerableExtensions::Last(std::vector<int>{1, 2}), 2);
    const std::vector<int> v{5, 6, 7};
    // The search returns the index of the first match, counted from 0, not the element; -1 means
    // no match.
    EXPECT_EQ(EnumerableExtensions::IndexOf(v, [](int x) { return x > 5; }), 1);
    EXPECT_EQ(EnumerableExtensions::IndexOf(v, [](int x) { return x > 9; }), -1);

    std::vector<int> shuffled{1, 2, 3, 4, 5, 6};
    EnumerableExtensions::Shuffle(shuffled);
    // The shuffled order is not predicted. Sorting a copy shows only that no element was lost or
    // doubled.
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(VectorExtensions, RotatesCounterClockwise) {
    // The sine and cosine of a right angle are not exact in floating point, so the results are
    // compared within a tolerance. A negative angle turns clockwise and keeps the length: (0, 2)
    // becomes (2, 0).
    const Vector2 up = VectorExtensions::Rotate({1, 0}, 90);
    EXPECT_NEAR(up.x, 0, 1e-6);
    EXPECT_NEAR(up.y, 1, 1e-6);
    const Vector2 back = VectorExtensions::Rotate({0, 2}, -90);
    EXPECT_NEAR(back.x, 2, 1e-6);
    EXPECT_NEAR(back.y, 0, 1e-6);
}

TEST(Pair, TextForm) {
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma in the template list.
    EXPECT_EQ((Pair<int, std::string>(2, "Hard").ToString()), "(2: Hard)");
}

}  // namespace

namespace {

using engine::Vector3;

// A widget whose picture is 400 x 200.
class FixedPicture : public engine::UIWidget {
public:
    // Stands in for the step in which a widget takes the natural size of its picture; fitting
    // starts from this size.
    void MakePixelPerfect() override {
        width = 400;
        height = 200;
    }
};

TEST(Utils, ScreenPointOnPlaneMeetsThePlaneUnderTheScreenPoint) {
    engine::Application app;
    EXPECT_EQ(Utils::ScreenPointOnPlane({10, 10, 0}, {0, 0, 5}), Vector3()) << "no main camera";
    engine::GameObject* go = engine::CreateGameObject("Main Camera");
    // The tag is what makes this camera the main one, which the helper looks up by itself.
    go->SetTag("MainCamera");
    go->transform().SetPosition({3, 1, -10});
    auto& camera = go->AddComponent<engine::Camera>();

    const float w = static_cast<float>(camera.pixelWidth());
    const float h = static_cast<float>(camera.pixelHeight());
    // The middle of the screen is straight ahead of the camera, at the plane's depth.
    const Vector3 middle = Utils::ScreenPointOnPlane({w / 2, h / 2, 0}, {-50, 7, 20});
    // Of the plane point (-50, 7, 20) only the depth matters, so its x and y do not show in the
    // result: x and y come from the camera.
    EXPECT_NEAR(middle.x, 3, 1e-3f);
    EXPECT_NEAR(middle.y, 1, 1e-3f);
    EXPECT_NEAR(middle.z, 20, 1e-3f);
    // Any other point lies on the plane and is seen at that screen point.
    for (const Vector3 screen : {Vector3(0, 0, 0), Vector3(w * 0.8f, h * 0.3f, 0)}) {
        // The camera stands at z = -10, so the two planes are 10 and 50 units ahead of it.
        for (const float depth : {0.0f, 40.0f}) {
            const Vector3 p = Utils::ScreenPointOnPlane(screen, {0, 0, depth});
            EXPECT_NEAR(p.z, depth, 1e-3f);
            const Vector3 seen = camera.WorldToScreenPoint(p);
            EXPECT_NEAR(seen.x, screen.x, 0.05f);
            EXPECT_NEAR(seen.y, screen.y, 0.05f);
        }
    }
    // A plane behind the camera is never met.
    EXPECT_EQ(Utils::ScreenPointOnPlane({w / 2, h / 2, 0}, {0, 0, -30}), Vector3());
}

TEST(Utils, FitUiWidgetShrinksThePictureToTheBoxKeepingItsShape) {
    engine::Application app;
    struct Case {
        float boxW, boxH;
        float w, h;
    };
    // In the last case the width limit turns 400 x 200 into 300 x 150; that is still higher than
    // 100, so a second scaling by 2/3 gives 200 x 100. A box larger than the picture never
    // enlarges it.
    const Case cases[] = {
        {1000, 1000, 400, 200},  // fits: its own size
        {200, 1000, 200, 100},   // too wide: by the width
        {1000, 50, 100, 50},     // too high: by the height
        {300, 100, 200, 100},    // both: the width first, then the height
    };
    for (const Case& c : cases) {
        auto& widget = engine::CreateGameObject("Icon")->AddComponent<FixedPicture>();
        // The odd starting size must not affect the outcome, since fitting first resets the widget
        // to its picture's size.
        widget.width = 7;
        widget.height = 7;
        Utils::FitUiWidget(widget, c.boxW, c.boxH);
        EXPECT_FLOAT_EQ(widget.width, c.w) << c.boxW << "x" << c.boxH;
        EXPECT_FLOAT_EQ(widget.height, c.h) << c.boxW << "x" << c.boxH;
    }
}

TEST(Utils, CopyUISpriteShowsTheSameSpriteOnAnotherObject) {
    engine::Application app;
    auto& source = engine::CreateGameObject("BombIcon")->AddComponent<engine::UISprite>();
    source.SetSprite("Bomb2");
    source.width = 64;
    source.height = 32;
    source.keepAspectRatio = engine::AspectRatioSource::BasedOnHeight;
    source.aspectRatio = 2;
    source.depth = 7;
    source.color = engine::Color(1, 0, 0, 1);
    engine::GameObject* slot = engine::CreateGameObject("Slot");
    engine::UISprite& copy = Utils::CopyUISprite(*slot, source);
    // The helper adds the sprite to the slot itself and returns a reference to that component. The
    // slot's object also takes over the source object's name.
    EXPECT_EQ(slot->GetComponent<engine::UISprite>(), &copy);
    EXPECT_EQ(copy.spriteName, "Bomb2");
    EXPECT_EQ(copy.width, 64);
    EXPECT_EQ(copy.height, 32);
    EXPECT_EQ(copy.keepAspectRatio, engine::AspectRatioSource::BasedOnHeight);
    EXPECT_EQ(copy.aspectRatio, 2);
    EXPECT_EQ(copy.depth, 7);
    EXPECT_EQ(slot->name(), "BombIcon");
    EXPECT_EQ(copy.color, engine::Color::white()) << "only the listed values are copied";
}

TEST(Utils, PlayTweensPlaysEveryTweenOfTheObjectOnly) {
    engine::Application app;
    engine::GameObject* panel = engine::CreateGameObject("Panel");
    auto& fade = panel->AddComponent<engine::TweenAlpha>();
    auto& slide = panel->AddComponent<engine::TweenPosition>();
    engine::GameObject* child = engine::CreateGameObject("Child");
    child->transform().SetParent(&panel->transform(), false);
    auto& childTween = child->AddComponent<engine::TweenScale>();
    // All three tweens are switched off first, so an enabled one afterwards can only have been
    // started by the helper.
    for (engine::UITweener* t :
         {static_cast<engine::UITweener*>(&fade), static_cast<engine::UITweener*>(&slide),
          static_cast<engine::UITweener*>(&childTween)})
        t->SetEnabled(false);

    Utils::PlayTweensForward(*panel);
    EXPECT_TRUE(fade.enabled());
    EXPECT_TRUE(slide.enabled());
    EXPECT_EQ(fade.direction(), 1);
    EXPECT_EQ(slide.direction(), 1);
    EXPECT_FALSE(childTween.enabled()) << "tweens below the object are not its own";

    // Playing in reverse works on tweens that are already enabled: they stay on and only their
    // direction flips to -1.
    Utils::PlayTweensReverse(*panel);
    EXPECT_EQ(fade.direction(), -1);
    EXPECT_EQ(slide.direction(), -1);
    EXPECT_TRUE(slide.enabled());
}

}  // namespace
