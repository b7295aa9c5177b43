#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventList.h"

namespace engine {

enum class GridArrangement { Horizontal, Vertical };
enum class ChildSorting { None, Alphabetic };

// Lays its children out in cells of a fixed size, in sibling order (or by name): Horizontal
// fills rows left to right, Vertical fills columns top to bottom, each line holding maxPerLine
// cells (0: one line). The pivot places the block: (0, 1) puts the first cell at the grid's
// origin and grows right and down, (0.5, 0.5) centres the block on it. Inactive children take
// no cell unless hideInactive is off. Reposition runs at start, when repositionNow is set, and
// whenever asked ("re-lay out").
class UIGrid : public Component {
public:
    GridArrangement arrangement = GridArrangement::Horizontal;
    float cellWidth = 200;
    float cellHeight = 200;
    int maxPerLine = 0;
    Vector2 pivot{0, 1};
    bool hideInactive = true;
    ChildSorting sorting = ChildSorting::None;
    bool repositionNow = false;
    EventList onReposition;

    void Reposition();
    // The children that take cells, in cell order.
    std::vector<Transform*> GetChildList() const;

    void Start() override { Reposition(); }
    void Update() override {
        if (repositionNow) Reposition();
    }

    static void Register();
};

// Lays its children out by their own sizes: rows of `columns` children (0: one row), each
// column as wide as its widest child and each row as tall as its tallest, with `padding`
// around every child. Rows go down from the table's origin (or up with direction Up).
class UITable : public Component {
public:
    enum class Direction { Down, Up };

    int columns = 0;
    Direction direction = Direction::Down;
    Vector2 padding{0, 0};
    bool hideInactive = true;
    ChildSorting sorting = ChildSorting::None;
    bool repositionNow = false;
    EventList onReposition;

    void Reposition();
    std::vector<Transform*> GetChildList() const;

    void Start() override { Reposition(); }
    void Update() override {
        if (repositionNow) Reposition();
    }

    static void Register();
};

}  // namespace engine
