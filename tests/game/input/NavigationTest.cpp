/*
 * Drives the interface components that answer shortcuts and directional navigation, and checks how
 * templates fill them. Shortcut presses travel as queued device events: a frame delivers them, the
 * component clicks its button, and a counter records it. The neighbour search is asked directly on
 * placed targets without running a frame, and the template test inspects a loaded object tree that
 * is never instantiated.
 */
#include <map>
#include <optional>

#include "engine/core/Resources.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "game/input/ClickOnKey.h"
#include "game/input/CustomCursorController.h"
#include "game/input/CustomUIKeyNavigation.h"
#include "tests/game/input/InputTestFixture.h"
#include "tests/support/MemoryResources.h"

namespace Skivra::testing {
namespace {

using BrimoLib::UI::Extensions::CustomUIKeyNavigation;
using BrimoLib::UI::Gamepad::ClickOnKey;

class NavigationTest : public InputTest {};

TEST_F(NavigationTest, AShortcutClicksItsButtonOncePerPress) {
    engine::GameObject* go = Target("Buy", 0, 0, 100, 40);
    auto& button = go->AddComponent<engine::UIButton>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    go->AddComponent<ClickOnKey>()._shortcut = GamepadShortcuts::AltConfirm;
    Queue(DeviceEvent::ControllerPlugged(0, "Pad"));
    Queue(DeviceEvent::ControllerButtonChange(0, 2, true));  // X
    // Three frames with the button down: the first delivers the press, and a handler that looked
    // at the held state would add a click in the other two.
    Frames(3);
    EXPECT_EQ(clicks, 1) << "held is one click";
    Queue(DeviceEvent::ControllerButtonChange(0, 2, false));
    Frame();
    Tap(KeyCode::JoystickButton0);  // another shortcut's button
    EXPECT_EQ(clicks, 1);
    Tap(KeyCode::JoystickButton2);
    EXPECT_EQ(clicks, 2);

    // On an object without a click handler the press goes nowhere.
    Child("Label")->AddComponent<ClickOnKey>()._shortcut = GamepadShortcuts::Cancel;
    // The count staying at 2 also shows that this press does not reach the Buy button.
    Tap(KeyCode::JoystickButton1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(NavigationTest, TheWideNavigationFindsASlantedNeighbour) {
    engine::GameObject* from = Target("From", 0, 0, 40, 40);
    auto& nav = from->AddComponent<CustomUIKeyNavigation>();
    // The way to it is (40, 100), about 107.7 long, so its cosine against the right is 40 / 107.7
    // = 0.37: above the default 0.16, below the 0.707 set later.
    engine::GameObject* to = Target("To", 40, 100, 40, 40);  // 68 degrees off the right
    to->AddComponent<engine::UIKeyNavigation>();
    EXPECT_EQ(nav.DetectionAngle(), 0.16f);
    EXPECT_EQ(nav.GetRight(), to);
    nav._detectionAngle = 0.707f;
    EXPECT_EQ(nav.GetRight(), nullptr);
}

TEST_F(NavigationTest, TemplatesNameTheFieldsOfTheInputComponents) {
    const std::map<std::string, std::string> files{
        {"resources/Test/InputComponents.json", R"({"name": "Cursor", "components": [
            {"type": "CustomCursorController", "Sprite": "#Sprite", "UsePool": false,
             "IngameData": {"SpriteName": "CursorCrosshair", "Hotspot": [1, 2]},
             "MenuData": {"SpriteName": "CursorArrow", "Hotspot": [14, -14]}},
            {"type": "CustomUIKeyNavigation", "_detectionAngle": 0.3},
            {"type": "ClickOnKey", "_shortcut": "Cancel"},
            {"type": "InputDispatcher"}, {"type": "EscProcessorBehaviour"}],
          "children": [{"name": "Sprite", "components": [{"type": "UISprite"}]}]})"},
    };
    // Has to be in place before Load, which finds the template in this map.
    const ::test::MemoryResources served(files);
    const engine::Template* t = engine::Resources::Load("Test/InputComponents");
    ASSERT_NE(t, nullptr);
    const engine::GameObject& root = t->root();
    const auto* cursor = root.GetComponent<CustomCursorController>();
    ASSERT_NE(cursor, nullptr);
    EXPECT_FALSE(cursor->UsePool);
    EXPECT_EQ(cursor->IngameData.SpriteName, "CursorCrosshair");
    EXPECT_EQ(cursor->IngameData.Hotspot, engine::Vector2(1, 2));
    EXPECT_EQ(cursor->MenuData.Hotspot, engine::Vector2(14, -14));
    // "#Sprite" names the child object, yet the field holds that child's UISprite, so the pointers
    // are compared within the template's own tree.
    EXPECT_EQ(cursor->Sprite.get(),
              root.transform().Find("Sprite")->gameObject().GetComponent<engine::UISprite>());
    EXPECT_EQ(root.GetComponent<CustomUIKeyNavigation>()->_detectionAngle, 0.3f);
    EXPECT_EQ(root.GetComponent<ClickOnKey>()->_shortcut, GamepadShortcuts::Cancel);
}

}  // namespace
}  // namespace Skivra::testing
