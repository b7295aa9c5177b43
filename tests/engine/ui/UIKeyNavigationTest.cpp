#include <gtest/gtest.h>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UISprite.h"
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

// A screen opened with keys shows its first stop in the focus look at once, framed, the look
// and the frame follow the arrows (to a stop that is no button too), and the pointer brings
// back the hover look with no frame.
TEST_F(UIKeyNavigationTest, TheKeysFocusLookShowsFromTheStartAndGivesWayToThePointer) {
    for (const bool anyStartsSelected : {true, false}) {
        SCOPED_TRACE(anyStartsSelected ? "a stop starts selected" : "none does");
        GameObject* screen = Child(anyStartsSelected ? "Screen1" : "Screen2");
        screen->SetActive(false);
        UIButton* buttons[3];
        const char* names[] = {"Top", "Middle", "Bottom"};
        for (int i = 0; i < 3; ++i) {
            GameObject* go = Target(names[i], 0, -100.0f * i, 40, 40, 0, screen);
            go->AddComponent<UIKeyNavigation>().startsSelected = anyStartsSelected && i == 1;
            buttons[i] = &go->AddComponent<UIButton>();
        }
        // A stop with no button (a switch): the frame is its only focus look.
        GameObject* plain = Target("Switch", 0, -300, 72, 36, 0, screen);
        plain->AddComponent<UIKeyNavigation>();
        // The stop the frame is shown around now, or null when none is shown.
        auto framed = [&]() -> GameObject* {
            GameObject* frame = uiCamera->focusFrame();
            if (!frame || !frame->activeInHierarchy()) return nullptr;
            return &frame->transform().parent()->gameObject();
        };
        const Color normal = buttons[0]->defaultColor;
        auto look = [&] {
            std::vector<Color> colours;
            for (UIButton* b : buttons) colours.push_back(b->GetComponent<UIWidget>()->color);
            return colours;
        };
        screen->SetActive(true);
        app->Frame(1.0 / 60);
        const int first = anyStartsSelected ? 1 : 0;
        ASSERT_TRUE(UICamera::showsFocus());
        EXPECT_TRUE(buttons[first]->isFocused());
        std::vector<Color> expected(3, normal);
        expected[first] = buttons[first]->focusColor;
        EXPECT_EQ(look(), expected) << "focused before any key is pressed";
        EXPECT_EQ(framed(), &buttons[first]->gameObject());
        const auto* frameSprite = uiCamera->focusFrame()->GetComponent<UISprite>();
        EXPECT_EQ(frameSprite->spriteName, "FocusFrame");
        EXPECT_GT(frameSprite->width, 40) << "around the control, not on it";
        EXPECT_GT(frameSprite->depth, buttons[first]->GetComponent<UIWidget>()->depth);

        KeyFrame(KeyCode::DownArrow);
        const int next = first + 1;
        EXPECT_TRUE(buttons[next]->isFocused());
        EXPECT_FALSE(buttons[first]->isFocused());
        expected.assign(3, normal);
        expected[next] = buttons[next]->focusColor;
        EXPECT_EQ(look(), expected) << "the look moved with the arrow";
        EXPECT_EQ(framed(), &buttons[next]->gameObject());

        // The mouse over the focused stop shows it hovered, the way it always did.
        PointerFrame(300, 300, false);
        PointerFrame(0, -100.0f * next, false);
        EXPECT_FALSE(UICamera::showsFocus());
        EXPECT_FALSE(buttons[next]->isFocused());
        expected.assign(3, normal);
        expected[next] = buttons[next]->hoverColor;
        EXPECT_EQ(look(), expected);
        EXPECT_EQ(framed(), nullptr) << "no frame under the mouse";
        PointerFrame(300, 300, false);
        EXPECT_EQ(look(), std::vector<Color>(3, normal)) << "nothing under the pointer";
        EXPECT_EQ(framed(), nullptr);

        KeyFrame(KeyCode::UpArrow);
        EXPECT_TRUE(UICamera::showsFocus()) << "the keys take over again";
        EXPECT_EQ(UICamera::controllerNavigationObject(), &buttons[first]->gameObject());
        EXPECT_EQ(buttons[first]->GetComponent<UIWidget>()->color, buttons[first]->focusColor);
        EXPECT_EQ(framed(), &buttons[first]->gameObject());
        for (int i = first; i < 3; ++i) KeyFrame(KeyCode::DownArrow);
        EXPECT_EQ(framed(), plain);
        EXPECT_EQ(uiCamera->focusFrame()->GetComponent<UISprite>()->width, 72 + 2 * 6.0f);
        Destroy(screen);
        app->Frame(1.0 / 60);
        UICamera::SetControllerNavigationObject(nullptr);
    }
}

}  // namespace
}  // namespace engine::testing
