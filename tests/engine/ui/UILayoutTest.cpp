/*
 * Checks where the layout components put their children and how value controls report changes.
 * Grids and tables get children with known sizes, lay them out through a direct call or a frame,
 * and have the resulting local positions compared with hand-computed points. Toggles and the
 * slider are driven by simulated pointer frames, while the progress bar is set directly, with
 * callbacks recording the notifications. Each test builds its objects under the UI root that the
 * fixture creates, so no layout carries over between tests.
 */
#include <gtest/gtest.h>

#include "engine/ui/UIGrid.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIToggle.h"
#include "tests/engine/ui/UITestFixture.h"

namespace engine::testing {
namespace {

using Points = std::vector<Vector2>;

class UILayoutTest : public UITest {
protected:
    // A grid with n children named "0", "1", ...; cells of 100 × 50.
    UIGrid& Grid(int n) {
        GameObject* go = Child("Grid");
        UIGrid& grid = go->AddComponent<UIGrid>();
        grid.cellWidth = 100;
        grid.cellHeight = 50;
        // The start position of 999, 999 lies outside every expected layout, so a child the grid
        // skipped can be told from one it placed.
        for (int i = 0; i < n; ++i) Child(std::to_string(i), 999, 999, go);
        return grid;
    }
    // Reads local positions in sibling order, inactive children included, so an index here is the
    // child's creation index and not its cell number.
    static Points Positions(const UIGrid& grid) {
        Points out;
        const Transform& t = grid.transform();
        for (int i = 0; i < t.childCount(); ++i) out.push_back(t.GetChild(i)->localPosition().xy());
        return out;
    }
};

TEST_F(UILayoutTest, AGridPutsItsChildrenInCellsInOrder) {
    struct Case {
        const char* name;
        GridArrangement arrangement;
        int maxPerLine;
        Vector2 pivot;
        Points expected;
    };
    // The pivot works on the span between the first and last cell positions, not on the outer cell
    // edges. Five cells in a row span 4 × 100 = 400, so a pivot of 0.5 shifts them by -200; five
    // in a column span 200, so a pivot y of 0 raises the first to 200 and leaves the last at 0. A
    // maxPerLine of 0 means the line never wraps.
    const Case cases[] = {
        {"one row",
         GridArrangement::Horizontal,
         0,
         {0, 1},
         {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}}},
        {"rows of two",
         GridArrangement::Horizontal,
         2,
         {0, 1},
         {{0, 0}, {100, 0}, {0, -50}, {100, -50}, {0, -100}}},
        {"columns of two",
         GridArrangement::Vertical,
         2,
         {0, 1},
         {{0, 0}, {0, -50}, {100, 0}, {100, -50}, {200, 0}}},
        {"centred",
         GridArrangement::Horizontal,
         0,
         {0.5f, 0.5f},
         {{-200, 0}, {-100, 0}, {0, 0}, {100, 0}, {200, 0}}},
        {"centred block",
         GridArrangement::Horizontal,
         2,
         {0.5f, 0.5f},
         {{-50, 50}, {50, 50}, {-50, 0}, {50, 0}, {-50, -50}}},
        {"bottom right",
         GridArrangement::Vertical,
         0,
         {1, 0},
         {{0, 200}, {0, 150}, {0, 100}, {0, 50}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIGrid& grid = Grid(5);
        grid.arrangement = c.arrangement;
        grid.maxPerLine = c.maxPerLine;
        grid.pivot = c.pivot;
        grid.Reposition();
        EXPECT_EQ(Positions(grid), c.expected);
        Destroy(&grid.gameObject());
        app->Frame(1.0 / 60);
    }
}

TEST_F(UILayoutTest, HiddenChildrenTakeNoCellAndTheGridLaysOutAtStartAndOnRequest) {
    UIGrid& grid = Grid(4);
    grid.transform().GetChild(1)->gameObject().SetActive(false);
    int laidOut = 0;
    grid.onReposition.Add([&] { ++laidOut; });
    app->Frame(1.0 / 60);  // Start lays it out
    EXPECT_EQ(laidOut, 1);
    const Points p = Positions(grid);
    EXPECT_EQ(p[0], Vector2(0, 0));
    EXPECT_EQ(p[1], Vector2(999, 999));  // left alone
    EXPECT_EQ(p[2], Vector2(100, 0));
    EXPECT_EQ(p[3], Vector2(200, 0));

    grid.transform().GetChild(1)->gameObject().SetActive(true);
    grid.sorting = ChildSorting::Alphabetic;
    grid.transform().GetChild(0)->gameObject().SetName("z");
    // Sorting picks the cells without reordering the siblings: child 0, now "z", takes the last
    // cell at x 300 but is still read first. The flag is acted on in the next frame, which also
    // raises the second notification.
    grid.repositionNow = true;
    app->Frame(1.0 / 60);
    EXPECT_EQ(laidOut, 2);
    // By name: "1", "2", "3", "z".
    EXPECT_EQ(Positions(grid), (Points{{300, 0}, {0, 0}, {100, 0}, {200, 0}}));
}

TEST_F(UILayoutTest, ATableSizesColumnsAndRowsByItsChildren) {
    GameObject* go = Child("Table");
    UITable& table = go->AddComponent<UITable>();
    table.columns = 2;
    table.padding = {5, 5};
    // Widgets of different sizes with centred pivots.
    const Vector2 sizes[] = {{100, 40}, {60, 80}, {120, 20}, {50, 50}};
    for (int i = 0; i < 4; ++i) {
        GameObject* c = Child("c" + std::to_string(i), 0, 0, go);
        UIWidget& w = c->AddComponent<UIWidget>();
        w.width = sizes[i].x;
        w.height = sizes[i].y;
    }
    table.Reposition();
    // Column widths 120 and 60, row heights 80 and 50, 5 of padding round each child: each
    // child's top left corner sits at its cell's top left plus the padding.
    auto topLeft = [&](int i) {
        const Transform* t = go->transform().GetChild(i);
        return t->localPosition().xy() + Vector2(-sizes[i].x / 2, sizes[i].y / 2);
    };
    // The second column starts at 5 + 120 + 5 + 5 = 135 and the second row at -(5 + 80 + 5 + 5) =
    // -95. Child 1, 60 × 80, therefore has its centre at (165, -45).
    EXPECT_EQ(topLeft(0), Vector2(5, -5));
    EXPECT_EQ(topLeft(1), Vector2(135, -5));
    EXPECT_EQ(topLeft(2), Vector2(5, -95));
    EXPECT_EQ(topLeft(3), Vector2(135, -95));
}

TEST_F(UILayoutTest, TogglesOfAGroupAreExclusive) {
    std::vector<UIToggle*> group;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = Target("Bomb" + std::to_string(i), i * 100.0f, 0, 80, 80);
        UIToggle& t = go->AddComponent<UIToggle>();
        t.group = 4;
        // Capturing t by reference reaches the component itself, so the callback still works after
        // the loop iteration ends.
        t.onChange.Add(
            [&changes, &t] { changes.push_back(t.gameObject().name() + (t.value() ? "+" : "-")); });
        group.push_back(&t);
    }
    UIToggle& loner = Target("Fullscreen", 0, 200, 80, 80)->AddComponent<UIToggle>();

    Click(0, 0);
    Click(200, 0);
    // The order matters: the toggle that was on reports going off before the newly clicked one
    // reports going on.
    EXPECT_EQ(changes, (std::vector<std::string>{"Bomb0+", "Bomb0-", "Bomb2+"}));
    EXPECT_EQ(UIToggle::GetActiveToggle(4), group[2]);
    // Clicking the one that is on leaves it on: a group is never empty.
    changes.clear();
    Click(200, 0);
    EXPECT_TRUE(group[2]->value());
    EXPECT_TRUE(changes.empty());
    // A hidden member is switched off too.
    group[0]->gameObject().SetActive(false);
    group[0]->Set(true, false);
    EXPECT_FALSE(group[2]->value());
    // Bomb0 is on while its object is inactive, so the group has to reach members that are not
    // active in the scene.
    group[1]->Set(true);
    EXPECT_FALSE(group[0]->value());
    // Group 0 is no group; a lone toggle switches both ways.
    Click(0, 200);
    Click(0, 200);
    EXPECT_FALSE(loner.value());
    EXPECT_TRUE(group[1]->value());
}

TEST_F(UILayoutTest, AProgressBarSnapsNotifiesWhenAskedAndFillsItsForeground) {
    GameObject* go = Child("Bar");
    UIWidget& fg = Child("Fill", 0, 0, go)->AddComponent<UIWidget>();
    fg.width = 200;
    fg.height = 20;
    GameObject* thumb = Child("Thumb", 0, 0, go);
    UIProgressBar& bar = go->AddComponent<UIProgressBar>();
    bar.foregroundWidget = &fg;
    bar.thumb = &thumb->transform();
    int notified = 0;
    bar.onChange.Add([&] { ++notified; });

    bar.SetValue(0.25f);
    EXPECT_EQ(notified, 1);
    EXPECT_FLOAT_EQ(fg.drawRegion.width, 0.25f);
    // The fill is 200 wide and centred, so it runs from -100 to 100, and a quarter of the way is
    // -100 + 0.25 × 200 = -50.
    EXPECT_FLOAT_EQ(thumb->transform().localPosition().x, -50);
    bar.Set(0.5f, false);
    EXPECT_EQ(notified, 1);
    bar.SetValue(0.5f);  // no change, no call
    EXPECT_EQ(notified, 1);
    // Values are clamped to the range 0 to 1.
    bar.SetValue(7);
    EXPECT_FLOAT_EQ(bar.value(), 1);
    // Five steps give the stops 0, 0.25, 0.5, 0.75 and 1. Setting 0.6 is 2.4 intervals, which
    // rounds to 2 and gives 0.5; 0.2 further down is 0.8 intervals, which rounds up to 0.25.
    bar.numberOfSteps = 5;
    bar.SetValue(0.6f);
    EXPECT_FLOAT_EQ(bar.value(), 0.5f);
    bar.fillDirection = FillDirection::RightToLeft;
    bar.SetValue(0.2f);
    EXPECT_FLOAT_EQ(bar.value(), 0.25f);
    // Filling from the right, a quarter covers 0.75 to 1 of the widget, and the thumb sits at 100
    // - 0.25 × 200 = 50.
    EXPECT_FLOAT_EQ(fg.drawRegion.x, 0.75f);
    EXPECT_FLOAT_EQ(thumb->transform().localPosition().x, 50);
}

TEST_F(UILayoutTest, ASliderFollowsThePointer) {
    GameObject* go = Target("Slider", 0, 0, 200, 20);
    UISlider& slider = go->AddComponent<UISlider>();
    // The slider's own 200 wide widget is the track, so pointer x maps to (x + 100) / 200: -50
    // gives 0.25, and 300 would give 2 but is held at 1.
    slider.foregroundWidget = go->GetComponent<UIWidget>();
    float reported = -1;
    slider.onChange.Add([&] { reported = slider.value(); });
    PointerFrame(-50, 0, true);  // a quarter of the way
    EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
    PointerFrame(60, 5, true);
    PointerFrame(300, 5, true);  // past the end: full, not more
    EXPECT_FLOAT_EQ(slider.value(), 1);
    PointerFrame(300, 5, false);
    EXPECT_FLOAT_EQ(reported, 1);
}

}  // namespace
}  // namespace engine::testing
