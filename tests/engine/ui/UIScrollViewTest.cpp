#include <gtest/gtest.h>

#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "tests/engine/ui/UITestFixture.h"

namespace engine::testing {
namespace {

// A horizontal list: a 400 × 100 window at the origin over ten 100 × 100 entries from x -200
// to 800, each entry draggable.
class UIScrollViewTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        GameObject* go = Child("Scroll");
        UIPanel& panel = go->AddComponent<UIPanel>();
        panel.clipping = true;
        panel.clipRegion = {-200, -50, 400, 100};
        view = &go->AddComponent<UIScrollView>();
        view->restrictWithinPanel = true;
        grid = Child("Grid", -150, 0, go);
        UIGrid& g = grid->AddComponent<UIGrid>();
        g.cellWidth = 100;
        for (int i = 0; i < 10; ++i) {
            GameObject* entry = Target("Entry" + std::to_string(i), 0, 0, 100, 100, 0, grid);
            entry->AddComponent<UIDragScrollView>();
        }
        g.Reposition();
        view->InvalidateBounds();
    }
    // Where the window's left edge is over the content.
    float WindowLeft() const { return view->viewRect().xMin(); }

    UIScrollView* view = nullptr;
    GameObject* grid = nullptr;
};

TEST_F(UIScrollViewTest, BoundsAndDragAmountDescribeTheWindowOverTheContent) {
    const Rect b = view->bounds();
    EXPECT_FLOAT_EQ(b.xMin(), -200);
    EXPECT_FLOAT_EQ(b.xMax(), 800);
    EXPECT_FLOAT_EQ(view->dragAmount().x, 0);
    view->SetDragAmount(0.5f, 0, false);
    EXPECT_FLOAT_EQ(WindowLeft(), 100);  // halfway along the 600 it can travel
    EXPECT_FLOAT_EQ(view->dragAmount().x, 0.5f);
    // The window stays on screen: the object moved left as its clip offset moved right.
    EXPECT_FLOAT_EQ(view->transform().localPosition().x, -300);
    EXPECT_FLOAT_EQ(view->panel()->clipOffset.x, 300);
    view->SetDragAmount(1, 1, false);
    EXPECT_FLOAT_EQ(WindowLeft(), 400);
    // What the pointer hits follows: the window shows 400 … 800, entry 7 spans 500 … 600.
    EXPECT_EQ(UICamera::Raycast(Screen(-40, 0))->name(), "Entry7");
    // Outside the window nothing is hit, although the entries are there.
    EXPECT_EQ(UICamera::Raycast(Screen(-250, 0)), nullptr);
}

TEST_F(UIScrollViewTest, DraggingAnEntryScrollsAndTheDragAmountFollows) {
    PointerFrame(50, 0, true);
    PointerFrame(20, 0, true);
    PointerFrame(-100, 10, true);  // 150 to the left; the vertical part is ignored
    EXPECT_FLOAT_EQ(WindowLeft(), -50);
    EXPECT_NEAR(view->dragAmount().x, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(view->transform().localPosition().y, 0);
    PointerFrame(-100, 10, false);
    EXPECT_NEAR(view->dragAmount().x, 0.25f, 1e-5f);
    EXPECT_TRUE(TakeJournal().back() != "Entry2:Click");  // a drag is not a click

    // Dragged past the start, it comes back inside when let go.
    PointerFrame(0, 0, true);
    PointerFrame(300, 0, true);
    EXPECT_FLOAT_EQ(WindowLeft(), -350);
    PointerFrame(300, 0, false);
    EXPECT_FLOAT_EQ(WindowLeft(), -200);
    EXPECT_FLOAT_EQ(view->dragAmount().x, 0);
}

TEST_F(UIScrollViewTest, ScrollingMovesByWindowsAndStopsAtTheEnds) {
    view->Scroll(1);  // a quarter of the 400 window
    EXPECT_FLOAT_EQ(WindowLeft(), -100);
    view->Scroll(12);
    EXPECT_FLOAT_EQ(WindowLeft(), 400);
    EXPECT_FLOAT_EQ(view->dragAmount().x, 1);
    view->Scroll(-0.5f);
    EXPECT_FLOAT_EQ(WindowLeft(), 350);
}

TEST_F(UIScrollViewTest, AScrollBarShowsAndMovesTheDragAmount) {
    UIProgressBar& bar = Child("Bar")->AddComponent<UIProgressBar>();
    view->horizontalScrollBar = &bar;
    app->Frame(1.0 / 60);  // Start hooks the bar up
    view->SetDragAmount(0.5f, 0, true);
    EXPECT_FLOAT_EQ(bar.value(), 0.5f);
    view->SetDragAmount(0, 0, false);  // without updating the bar
    EXPECT_FLOAT_EQ(bar.value(), 0.5f);
    bar.SetValue(1);
    EXPECT_FLOAT_EQ(WindowLeft(), 400);
}

TEST_F(UIScrollViewTest, CentreOnChildBringsItToTheMiddle) {
    UICenterOnChild& center = grid->AddComponent<UICenterOnChild>();
    center.springStrength = 0;
    int centred = 0;
    center.onCenter.Add([&] { ++centred; });
    center.CenterOn(grid->transform().GetChild(6));
    EXPECT_EQ(center.centeredObject()->name(), "Entry6");
    EXPECT_EQ(centred, 1);
    EXPECT_EQ(UICamera::Raycast(Screen(0, 0))->name(), "Entry6");
    // With a spring it gets there over a few frames of real time, paused or not.
    Time::SetTimeScale(0);
    center.springStrength = 8;
    center.CenterOn(grid->transform().GetChild(2));
    app->Frame(1.0 / 60);
    EXPECT_TRUE(center.moving());
    for (int i = 0; i < 300 && center.moving(); ++i) app->Frame(1.0 / 60);
    EXPECT_FALSE(center.moving());
    EXPECT_EQ(centred, 2);
    EXPECT_EQ(UICamera::Raycast(Screen(0, 0))->name(), "Entry2");
    EXPECT_NEAR(view->viewRect().center().x, 50, 0.02f);  // entry 2 sits at x 50
}

}  // namespace
}  // namespace engine::testing
