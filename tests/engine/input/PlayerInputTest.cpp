/*
 * Tests that input components can be described in JSON templates and work once instantiated. The
 * fixture registers the input types and serves files from memory; each test stores a template,
 * loads it through Resources, instantiates it in a World and looks at the action set of its
 * PlayerInput. Registration has to come before Instantiate, because the templates refer to
 * components by type name.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputTypes.h"
#include "engine/input/OnScreenControl.h"
#include "engine/input/PlayerInput.h"
#include "tests/support/MemoryResources.h"

using namespace engine;

namespace {

// Templates served from memory for the length of a test.
class InputTemplates : public ::testing::Test {
protected:
    // Runs before each test, so RegisterInputTypes has to bear being called more than once in the
    // same process.
    void SetUp() override { RegisterInputTypes(); }

    ::test::MemoryResources files;
};

}  // namespace

TEST_F(InputTemplates, ControlsAndActionsComeFromTemplates) {
    // The key holds the folder and the extension, while Resources::Load below is given just
    // "UI/TouchControls".
    files["resources/UI/TouchControls.json"] = R"({
        "name": "TouchControls",
        "components": [
            { "type": "PlayerInput", "Actions": [
                { "Name": "Move", "Type": "Value", "Bindings": ["<OnScreen>/Stick"] },
                { "Name": "Fire", "Type": "Button", "Bindings": ["<OnScreen>/Fire", "key/Space"] } ] } ],
        "children": [
            { "name": "Stick", "components": [
                { "type": "OnScreenStick", "ControlPath": "<OnScreen>/Stick", "MovementRange": 40 } ] },
            { "name": "Fire", "components": [
                { "type": "OnScreenButton", "ControlPath": "<OnScreen>/Fire", "Order": 2 } ] } ] })";
    World world;
    const Template* t = Resources::Load("UI/TouchControls");
    ASSERT_NE(t, nullptr);
    GameObject* controls = world.Instantiate(*t);
    ASSERT_NE(controls, nullptr);

    auto* stick = controls->GetComponentInChildren<OnScreenStick>();
    auto* fire = controls->GetComponentInChildren<OnScreenButton>();
    ASSERT_NE(stick, nullptr);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(stick->MovementRange, 40);
    EXPECT_EQ(fire->Order, 2);
    // Enabled inside Instantiate, so both take pointers now; the layout gives their places.
    EXPECT_EQ(Input::state().pointers().targetCount(), 2u);
    // The template gives no ScreenRect, so the rectangles are set by hand before any pointer is
    // sent.
    stick->ScreenRect = Rect(0, 0, 200, 200);
    fire->ScreenRect = Rect(1000, 0, 100, 100);

    InputActionSet& actions = controls->GetComponent<PlayerInput>()->actions();
    // The template's list replaces the touch set instead of adding to it: two entries in, two
    // actions out.
    EXPECT_EQ(actions.actions().size(), 2u);
    Input::state().BeginFrame();
    Input::state().Apply(DeviceEvent::PointerAt(PointerPhase::Down, 0, {100, 100}));
    Input::state().Apply(DeviceEvent::PointerAt(PointerPhase::Drag, 0, {100, 60}));
    Input::state().Apply(DeviceEvent::KeyChange(KeyCode::Space, true));
    // The drag goes 40 pixels down and MovementRange is 40 in the template, so the value is the
    // full -1.
    EXPECT_NEAR(actions["Move"].ReadValue<Vector2>().y, -1, 1e-5f);
    // Pressed by Space, the second binding of Fire; no pointer has touched the button.
    EXPECT_TRUE(actions["Fire"].WasPressedThisFrame());

    // Deactivating the controls lets go of the stick and takes them out of the routing.
    controls->SetActive(false);
    Input::state().BeginFrame();
    // Back to zero although pointer 0 was never lifted.
    EXPECT_EQ(actions["Move"].ReadValue<Vector2>(), Vector2());
    EXPECT_EQ(Input::state().pointers().targetCount(), 0u);
}

TEST_F(InputTemplates, APlayerInputWithoutActionsUsesTheTouchSet) {
    // There is no "Actions" field, and that alone selects the touch set.
    files["resources/Player.json"] =
        R"({ "name": "Player", "components": [ { "type": "PlayerInput" } ] })";
    World world;
    const Template* t = Resources::Load("Player");
    ASSERT_NE(t, nullptr);
    GameObject* player = world.Instantiate(*t);
    InputActionSet& actions = player->GetComponent<PlayerInput>()->actions();
    for (const char* name : {"Move", "Fire", "SpeedBoost", "Repair", "Refuel", "DropBomb",
                             "BombBase", "Bomb1", "Bomb2", "Bomb3", "BombPremium"})
        EXPECT_NE(actions.FindAction(name), nullptr) << name;
}
