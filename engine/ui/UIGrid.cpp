/*
 * Places the children of a transform, either in equal cells or in rows and columns sized to their
 * content. Both layouts take their list from one shared filter and sort, change only local x and
 * y, and finish by running onReposition, even when there was nothing to place. The flag that asks
 * for a new layout is cleared at the start, so a handler that sets it again gets another pass on a
 * later Update.
 */
#include "engine/ui/UIGrid.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/math/Rect.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {

// With hideInactive a child is judged by its own activeSelf flag, so a layout under an inactive
// ancestor still keeps its places.
std::vector<Transform*> Children(const Transform& parent, bool hideInactive, ChildSorting sorting) {
    std::vector<Transform*> out;
    for (int i = 0; i < parent.childCount(); ++i) {
        Transform* c = parent.GetChild(i);
        if (hideInactive && !c->gameObject().activeSelf()) continue;
        out.push_back(c);
    }
    // The sort is stable, so children with equal names stay in sibling order. Names compare as
    // plain strings: "Item10" comes before "Item2".
    if (sorting == ChildSorting::Alphabetic)
        std::stable_sort(out.begin(), out.end(), [](const Transform* a, const Transform* b) {
            return a->gameObject().name() < b->gameObject().name();
        });
    return out;
}

}  // namespace

std::vector<Transform*> UIGrid::GetChildList() const {
    return Children(transform(), hideInactive, sorting);
}

void UIGrid::Reposition() {
    repositionNow = false;
    const std::vector<Transform*> list = GetChildList();
    // Cell coordinates first: column x and row y of each child.
    std::vector<Vector2> cells;
    cells.reserve(list.size());
    int maxX = 0, maxY = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int n = static_cast<int>(i);
        int x = 0, y = 0;
        if (arrangement == GridArrangement::Horizontal) {
            // With maxPerLine 3, child 7 lands in column 1 of row 2 (7 % 3 and 7 / 3). Zero or
            // less keeps a single line and avoids dividing by zero.
            x = maxPerLine > 0 ? n % maxPerLine : n;
            y = maxPerLine > 0 ? n / maxPerLine : 0;
        } else {
            x = maxPerLine > 0 ? n / maxPerLine : 0;
            y = maxPerLine > 0 ? n % maxPerLine : n;
        }
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        cells.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
    // The block spans x 0 … maxX cells right and y 0 … maxY cells down; the pivot picks the
    // point of it that stays at the origin.
    const float shiftX = pivot.x * maxX * cellWidth;
    // Rows go down while y grows up, hence the sign. For two rows 200 tall, pivot.y 1 gives shift
    // 0 and rows at 0 and -200; pivot.y 0 gives shift -200 and rows at 200 and 0.
    const float shiftY = -(1 - pivot.y) * maxY * cellHeight;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Vector3 p = list[i]->localPosition();
        p.x = cells[i].x * cellWidth - shiftX;
        p.y = -cells[i].y * cellHeight - shiftY;
        list[i]->SetLocalPosition(p);
    }
    onReposition.Execute();
}

std::vector<Transform*> UITable::GetChildList() const {
    return Children(transform(), hideInactive, sorting);
}

void UITable::Reposition() {
    repositionNow = false;
    const std::vector<Transform*> list = GetChildList();
    // Without a column count all children share one row, so perRow is 0 only for an empty list,
    // which must leave before the divisions below.
    const std::size_t perRow = columns > 0 ? static_cast<std::size_t>(columns) : list.size();
    if (list.empty() || perRow == 0) {
        onReposition.Execute();
        return;
    }
    // Each child's own bounds, in the table's units (its scale included), around its origin.
    std::vector<Rect> bounds(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        Rect b;
        // When no bounds are found, b stays the default Rect and the child still occupies a slot
        // in its row.
        if (CalculateRelativeBounds(*list[i], *list[i], b)) {
            const Vector3 s = list[i]->localScale();
            b = Rect::MinMaxRect(b.xMin() * s.x, b.yMin() * s.y, b.xMax() * s.x, b.yMax() * s.y);
        }
        bounds[i] = b;
    }
    // Rounds up: 7 children at 3 per row make (7 + 2) / 3 = 3 rows, the last one partly filled.
    const std::size_t rows = (list.size() + perRow - 1) / perRow;
    std::vector<float> colWidth(perRow, 0), rowHeight(rows, 0);
    // All sizes must be known before the first child is placed, because a child in the last row
    // can widen a column for the rows before it.
    for (std::size_t i = 0; i < list.size(); ++i) {
        colWidth[i % perRow] = std::max(colWidth[i % perRow], bounds[i].width);
        rowHeight[i / perRow] = std::max(rowHeight[i / perRow], bounds[i].height);
    }
    float y = 0;
    for (std::size_t r = 0; r < rows; ++r) {
        float x = 0;
        for (std::size_t c = 0; c < perRow; ++c) {
            const std::size_t i = r * perRow + c;
            if (i >= list.size()) break;
            const Rect& b = bounds[i];
            Vector3 p = list[i]->localPosition();
            // Subtracting xMin lines up the child's left edge, wherever its origin is: with x 0,
            // padding 10 and xMin -50 the origin goes to 60 and the edge to 10.
            p.x = x + padding.x - b.xMin();
            if (direction == Direction::Down)
                p.y = y - padding.y - b.yMax();
            else
                p.y = y + padding.y - b.yMin();
            list[i]->SetLocalPosition(p);
            x += colWidth[c] + 2 * padding.x;
        }
        const float step = rowHeight[r] + 2 * padding.y;
        y += direction == Direction::Down ? -step : step;
    }
    onReposition.Execute();
}

void UIGrid::Register() {
    Registry::Enum<GridArrangement>("GridArrangement", {{"Horizontal", GridArrangement::Horizontal},
                                                        {"Vertical", GridArrangement::Vertical}});
    // UITable has a field of this enum too but does not register it itself.
    Registry::Enum<ChildSorting>(
        "ChildSorting", {{"None", ChildSorting::None}, {"Alphabetic", ChildSorting::Alphabetic}});
    Registry::Register<UIGrid>("UIGrid", [](Fields<UIGrid>& f) {
        f.Field("arrangement", &UIGrid::arrangement);
        f.Field("cellWidth", &UIGrid::cellWidth);
        f.Field("cellHeight", &UIGrid::cellHeight);
        f.Field("maxPerLine", &UIGrid::maxPerLine);
        f.Field("pivot", &UIGrid::pivot);
        f.Field("hideInactive", &UIGrid::hideInactive);
        f.Field("sorting", &UIGrid::sorting);
        f.Field("onReposition", &UIGrid::onReposition);
    });
}

void UITable::Register() {
    Registry::Enum<UITable::Direction>(
        "TableDirection", {{"Down", UITable::Direction::Down}, {"Up", UITable::Direction::Up}});
    Registry::Register<UITable>("UITable", [](Fields<UITable>& f) {
        f.Field("columns", &UITable::columns);
        f.Field("direction", &UITable::direction);
        f.Field("padding", &UITable::padding);
        f.Field("hideInactive", &UITable::hideInactive);
        f.Field("sorting", &UITable::sorting);
        f.Field("onReposition", &UITable::onReposition);
    });
}

}  // namespace engine
