#include <gtest/gtest.h>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIKeyNavigation.h"
#include "tests/engine/ui/UITestFixture.h"

namespace engine::testing {
namespace {

using Strings = std::vector<std::string>;

// The game's wider variant: about 81 degrees either side.
class WideNavigation : public UIKeyNavigation {
public:
    float DetectionAngle() const override { return 0.16f; }
};

class UIKeyNavigationTest : public UITest {
protected:
    template <class Nav = UIKeyNavigation>
    Nav& Stop(const std::string& name, float x, float y) {
        GameObject* go = Target(name, x, y, 40, 40);
        return go->AddComponent<Nav>();
    }
};

TEST_F(UIKeyNavigationTest, APressFindsTheNeighbourInsideTheDetectionAngleOnly) {
    struct Case {
        float x, y;
        bool wide;
        bool found;
    };
    const Case cases[] = {
        {100, 0, false, true},     // straight ahead
        {100, 90, false, true},    // 42 degrees off: cos 0.74
        {100, 110, false, false},  // 48 degrees off: cos 0.67, outside 0.707
        {-100, 0, false, false},   // behind
        {100, 110, true, true},    // the wide variant takes it
        {15, 100, true, false},    // 81.5 degrees off: cos 0.148, outside even 0.16
        {18, 100, true, true},     // 79.8 degrees off: cos 0.177
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.wide ? " wide" : ""));
        UIKeyNavigation& from = c.wide ? Stop<WideNavigation>("From", 0, 0) : Stop("From", 0, 0);
        UIKeyNavigation& to = Stop("To", c.x, c.y);
        from.Select();
        EXPECT_EQ(from.GetRight(), c.found ? &to.gameObject() : nullptr);
        KeyFrame(KeyCode::RightArrow);
        EXPECT_EQ(UICamera::controllerNavigationObject(),
                  c.found ? &to.gameObject() : &from.gameObject());
        Destroy(&from.gameObject());
        Destroy(&to.gameObject());
        app->Frame(1.0 / 60);
    }
}

TEST_F(UIKeyNavigationTest, TheNearestCandidateWinsAndExplicitTargetsComeFirst) {
    UIKeyNavigation& center = Stop("Center", 0, 0);
    UIKeyNavigation& far = Stop("Far", 300, 0);
    UIKeyNavigation& near = Stop("Near", 150, 50);
    UIKeyNavigation& up = Stop("Up", 0, 200);
    EXPECT_EQ(center.GetRight(), &near.gameObject());
    EXPECT_EQ(center.GetUp(), &up.gameObject());
    EXPECT_EQ(center.GetLeft(), nullptr);

    center.onRight = &far.gameObject();
    EXPECT_EQ(center.GetRight(), &far.gameObject());
    // An inactive explicit target falls back to the search...
    far.gameObject().SetActive(false);
    EXPECT_EQ(center.GetRight(), &near.gameObject());
    // ...unless the stop only goes where it is told.
    center.constraint = UIKeyNavigation::Constraint::Explicit;
    EXPECT_EQ(center.GetRight(), nullptr);
    center.constraint = UIKeyNavigation::Constraint::Vertical;
    EXPECT_EQ(center.GetRight(), nullptr);
    EXPECT_EQ(center.GetUp(), &up.gameObject());
    center.constraint = UIKeyNavigation::Constraint::None;

    // Switched off (with its collider, as a modal dialog does), a stop is passed over.
    near.SetEnabled(false);
    near.GetComponent<UICollider>()->SetEnabled(false);
    EXPECT_EQ(center.GetRight(), nullptr);
    near.SetEnabled(true);
    EXPECT_EQ(center.GetRight(), nullptr);  // its collider is still off
    near.GetComponent<UICollider>()->SetEnabled(true);
    EXPECT_EQ(center.GetRight(), &near.gameObject());
}

TEST_F(UIKeyNavigationTest, TheFirstPressPicksTheStartingStopAndConfirmClicksIt) {
    UIKeyNavigation& a = Stop("A", 0, 0);
    UIKeyNavigation& b = Stop("B", 0, -100);
    UIKeyNavigation& start = Stop("Start", 0, -300);
    b.startsSelected = true;
    b.onClick = &start.gameObject();
    KeyFrame(KeyCode::DownArrow);  // nothing selected yet: the press only picks B
    EXPECT_EQ(UICamera::controllerNavigationObject(), &b.gameObject());
    TakeJournal();

    int clicks = 0;
    b.gameObject().AddComponent<UIButton>().onClick.Add([&] { ++clicks; });
    KeyFrame(KeyCode::Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(TakeJournal(), (Strings{"B:Press", "B:Release", "B:Click", "B:HoverOut",
                                      "Start:HoverOver", "B:Deselect", "Start:Select"}));
    // Confirming moved the selection to B's click target.
    EXPECT_EQ(UICamera::controllerNavigationObject(), &start.gameObject());
    KeyFrame(KeyCode::UpArrow);
    EXPECT_EQ(UICamera::controllerNavigationObject(), &b.gameObject());
    KeyFrame(KeyCode::UpArrow);
    EXPECT_EQ(UICamera::controllerNavigationObject(), &a.gameObject());
}

TEST_F(UIKeyNavigationTest, AStopThatStartsSelectedTakesTheSelectionWhenEnabled) {
    GameObject* go = Target("Default", 0, 0, 40, 40);
    go->SetActive(false);
    go->AddComponent<UIKeyNavigation>().startsSelected = true;
    EXPECT_EQ(UICamera::controllerNavigationObject(), nullptr);
    go->SetActive(true);
    EXPECT_EQ(UICamera::controllerNavigationObject(), go);
    EXPECT_TRUE(go->GetComponent<UIKeyNavigation>()->isSelected());
}

}  // namespace
}  // namespace engine::testing
