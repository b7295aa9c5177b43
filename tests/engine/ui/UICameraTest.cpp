#include <gtest/gtest.h>

#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UIPanel.h"
#include "tests/engine/ui/UITestFixture.h"

namespace engine::testing {
namespace {

using Strings = std::vector<std::string>;

class UICameraTest : public UITest {};

TEST_F(UICameraTest, TheTopmostColliderByPanelAndWidgetDepthIsHit) {
    // Three overlapping targets: widget depth decides inside a panel, panel depth above that.
    GameObject* low = Target("Low", 0, 0, 200, 200, 5);
    GameObject* high = Target("High", 50, 0, 200, 200, 9);
    GameObject* panelObject = Child("Panel");
    panelObject->AddComponent<UIPanel>().depth = 1;
    GameObject* over = Target("Over", -50, 0, 100, 100, -3, panelObject);

    struct Case {
        float x, y;
        GameObject* expected;
    };
    const Case cases[] = {
        {-80, 70, low},    // only Low
        {-80, 0, over},    // Low and Over: Over's panel is drawn above Low's depth 5
        {-40, 0, over},    // all three: the panel wins over both depths
        {20, 0, high},     // Low and High: the deeper widget
        {140, 0, high},    // only High
        {-99, 99, low},    // the corner of Low, outside Over
        {300, 0, nullptr}  // nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UICamera::Raycast(Screen(c.x, c.y)), c.expected) << c.x << "," << c.y;
    }
}

// The camera that reads the input is the first enabled one in the world's order, however
// cameras come and go.
TEST_F(UICameraTest, TheFirstEnabledUiCameraFollowsTheCamerasThatComeAndGo) {
    EXPECT_EQ(UICamera::first(), uiCamera);
    GameObject* secondObject = app->world().CreateGameObject("Second UI Camera");
    secondObject->AddComponent<Camera>();
    UICamera* second = &secondObject->AddComponent<UICamera>();
    EXPECT_EQ(UICamera::first(), uiCamera) << "the earlier object comes first";
    uiCamera->SetEnabled(false);
    EXPECT_EQ(UICamera::first(), second);
    secondObject->SetActive(false);
    EXPECT_EQ(UICamera::first(), nullptr);
    secondObject->SetActive(true);
    EXPECT_EQ(UICamera::first(), second);
    uiCamera->SetEnabled(true);
    EXPECT_EQ(UICamera::first(), uiCamera);
    Destroy(secondObject);
    app->Frame();
    EXPECT_EQ(UICamera::first(), uiCamera);
    Destroy(cameraObject);
    app->Frame();
    EXPECT_EQ(UICamera::first(), nullptr);
}

TEST_F(UICameraTest, OnlyCollidersThatAreOnAndActiveAreHitAndTheyLeaveWhenTheyGo) {
    GameObject* back = Target("Back", 0, 0, 200, 200, 1);
    GameObject* front = Target("Front", 0, 0, 100, 100, 2);
    EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), front);
    front->GetComponent<UICollider>()->SetEnabled(false);
    EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), back);
    front->GetComponent<UICollider>()->SetEnabled(true);
    back->SetActive(false);
    EXPECT_EQ(UICamera::Raycast(Screen(60, 60)), nullptr);
    back->SetActive(true);
    EXPECT_EQ(UICamera::Raycast(Screen(60, 60)), back);
    const std::size_t listed = UICollider::enabledColliders().size();
    Destroy(front);
    app->Frame();
    EXPECT_EQ(UICollider::enabledColliders().size(), listed - 1);
    EXPECT_EQ(UICamera::Raycast(Screen(0, 0)), back);
}

TEST_F(UICameraTest, HiddenLockedAndPassThroughTargetsFollowTheirPanelsAndGroups) {
    GameObject* back = Target("Back", 0, 0, 400, 400, 0);
    GameObject* clipped = Child("Clipped");
    UIPanel& panel = clipped->AddComponent<UIPanel>();
    panel.depth = 2;
    panel.clipping = true;
    panel.clipRegion = {-50, -50, 100, 100};
    GameObject* inside = Target("Inside", 80, 0, 200, 50, 0, clipped);
    // Inside its panel's window it is hit; outside the window the pointer reaches Back.
    EXPECT_EQ(UICamera::Raycast(Screen(30, 0)), inside);
    EXPECT_EQ(UICamera::Raycast(Screen(120, 0)), back);

    GameObject* ghost = Child("Ghost");
    ghost->AddComponent<UIPanel>().depth = 3;
    UICanvasGroup& group = ghost->AddComponent<UICanvasGroup>();
    GameObject* faded = Target("Faded", -120, 0, 100, 100, 0, ghost);
    EXPECT_EQ(UICamera::Raycast(Screen(-120, 0)), faded);
    group.blocksRaycasts = false;
    EXPECT_EQ(UICamera::Raycast(Screen(-120, 0)), back);

    // A group that is not interactable still stops the pointer but its objects hear nothing.
    group.blocksRaycasts = true;
    group.interactable = false;
    Click(-120, 0);
    EXPECT_EQ(UICamera::hoveredObject(), faded);
    EXPECT_TRUE(TakeJournal().empty());

    // A disabled collider is not there at all.
    faded->GetComponent<UICollider>()->SetEnabled(false);
    EXPECT_EQ(UICamera::Raycast(Screen(-120, 0)), back);
}

TEST_F(UICameraTest, PointerEventsArriveInOrder) {
    Target("A", -200, 0, 100, 100);
    Target("B", 200, 0, 100, 100);
    PointerFrame(-200, 0, false);
    PointerFrame(-190, 10, false);  // moving inside A says nothing new
    EXPECT_EQ(TakeJournal(), (Strings{"A:HoverOver"}));
    PointerFrame(-190, 10, true);
    PointerFrame(-190, 10, false);
    EXPECT_EQ(TakeJournal(), (Strings{"A:Select", "A:Press", "A:Release", "A:Click"}));
    PointerFrame(200, 0, false);
    EXPECT_EQ(TakeJournal(), (Strings{"A:HoverOut", "B:HoverOver"}));
    // Pressed on B and released on A: no click, and the hover follows the pointer afterwards.
    PointerFrame(200, 0, true);
    PointerFrame(-200, 0, true);
    PointerFrame(-200, 0, false);
    EXPECT_EQ(TakeJournal(), (Strings{"A:Deselect", "B:Select", "B:Press", "B:DragStart", "B:Drag",
                                      "B:DragEnd", "B:Release", "B:HoverOut", "A:HoverOver"}));
}

TEST_F(UICameraTest, ADragPastTheClickThresholdDoesNotClickAndReportsItsDistance) {
    GameObject* wide = Target("Wide", 0, 0, 600, 100);
    PointerFrame(0, 0, false);
    PointerFrame(0, 0, true);
    PointerFrame(3, 0, true);  // within the drag threshold: not a drag yet
    PointerFrame(30, 0, true);
    PointerFrame(75, 0, true);
    PointerFrame(75, 0, false);
    const Strings events = TakeJournal();
    EXPECT_EQ(events, (Strings{"Wide:HoverOver", "Wide:Select", "Wide:Press", "Wide:DragStart",
                               "Wide:Drag", "Wide:Drag", "Wide:DragEnd", "Wide:Release"}));
    // The drag carries the whole way from the press, in UI units.
    EXPECT_FLOAT_EQ(wide->GetComponent<EventRecorder>()->dragged.x, 75);
    EXPECT_FLOAT_EQ(wide->GetComponent<EventRecorder>()->dragged.y, 0);

    // A small wobble still clicks.
    PointerFrame(0, 0, true);
    PointerFrame(6, 0, true);
    PointerFrame(6, 0, false);
    const Strings wobble = TakeJournal();
    EXPECT_EQ(wobble.back(), "Wide:Click");
}

TEST_F(UICameraTest, TheSelectionCanBeClearedAndRestored) {
    GameObject* a = Target("A", 0, 0, 100, 100);
    PointerFrame(0, 0, false);
    EXPECT_EQ(UICamera::hoveredObject(), a);
    // A modal dialog takes the selection away...
    GameObject* remembered = UICamera::hoveredObject();
    UICamera::SetCurrentControllerTarget(nullptr);
    UICamera::SetControllerNavigationObject(nullptr);
    UICamera::SetSelectedObject(nullptr);
    UICamera::SetHoveredObject(nullptr);
    EXPECT_EQ(UICamera::hoveredObject(), nullptr);
    EXPECT_EQ(UICamera::selectedObject(), nullptr);
    EXPECT_EQ(UICamera::controllerNavigationObject(), nullptr);
    EXPECT_EQ(UICamera::currentControllerTarget(), nullptr);
    TakeJournal();
    // ...and gives it back when it closes.
    UICamera::SetControllerNavigationObject(remembered);
    EXPECT_EQ(UICamera::hoveredObject(), a);
    EXPECT_EQ(UICamera::selectedObject(), a);
    EXPECT_EQ(UICamera::controllerNavigationObject(), a);
    EXPECT_EQ(UICamera::currentControllerTarget(), a);
    EXPECT_EQ(TakeJournal(), (Strings{"A:HoverOver", "A:Select"}));
}

TEST_F(UICameraTest, ADestroyedHoveredObjectReadsAsNone) {
    GameObject* a = Target("A", 0, 0, 100, 100);
    PointerFrame(0, 0, false);
    ASSERT_EQ(UICamera::hoveredObject(), a);
    Destroy(a);
    app->Frame(1.0 / 60);
    EXPECT_EQ(UICamera::hoveredObject(), nullptr);
    PointerFrame(0, 0, true);  // nothing there any more: no crash, nothing pressed
    PointerFrame(0, 0, false);
    EXPECT_EQ(UICamera::selectedObject(), nullptr);
}

TEST_F(UICameraTest, AnEventTriggerRunsItsListsAndTheWheelScrollsWhatIsUnderThePointer) {
    GameObject* slot = Target("Slot", 0, 0, 100, 100);
    UIEventTrigger& trigger = slot->AddComponent<UIEventTrigger>();
    Strings seen;
    trigger.onHoverOver.Add([&] { seen.push_back("over"); });
    trigger.onHoverOut.Add([&] { seen.push_back("out"); });
    trigger.onClick.Add([&] { seen.push_back("click"); });
    Click(0, 0);
    PointerFrame(400, 0, false);
    EXPECT_EQ(seen, (Strings{"over", "click", "out"}));

    TakeJournal();
    input->pending.push_back(DeviceEvent::ScrollBy({0, 1}));
    PointerFrame(0, 0, false);
    EXPECT_EQ(TakeJournal(), (Strings{"Slot:HoverOver", "Slot:Scroll"}));
}

}  // namespace
}  // namespace engine::testing
