#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventList.h"
#include "engine/ui/UIEvents.h"

namespace engine {

class UIPanel;
class UIProgressBar;

enum class ScrollMovement { Horizontal, Vertical, Unrestricted };

// A window onto content larger than itself. It sits on an object with a clipping UIPanel; the
// content is its children. Scrolling moves this object and shifts the panel's clip offset the
// other way, so the window stays where it is on screen while the content slides under it.
//
// The drag amount says where the window is over the content, 0 … 1 on each axis: x 0 shows
// the left end, 1 the right end; y 0 shows the top, 1 the bottom. Dragging (on its own collider
// or on a child with UIDragScrollView) moves the content with the pointer along `movement`;
// with restrictWithinPanel the content is brought back inside when the drag ends.
class UIScrollView : public Component, public IUIEventHandler {
public:
    ScrollMovement movement = ScrollMovement::Horizontal;
    bool restrictWithinPanel = true;
    // Dragging does nothing while the content fits inside the window.
    bool disableDragIfFits = false;
    // How far one unit of Scroll (a wheel notch) moves, as a fraction of the window's size.
    float scrollWheelFactor = 0.25f;
    Handle<UIProgressBar> horizontalScrollBar;
    Handle<UIProgressBar> verticalScrollBar;
    EventList onDragStarted;
    EventList onDragFinished;

    UIPanel* panel() const;
    // The content's rectangle in this object's local units (recomputed after InvalidateBounds).
    Rect bounds() const;
    void InvalidateBounds() { _boundsValid = false; }
    // The window in this object's local units.
    Rect viewRect() const;
    bool shouldMoveHorizontally() const;
    bool shouldMoveVertically() const;

    Vector2 dragAmount() const;
    // Puts the window at the drag amount (x, y); the scroll bars follow only when asked.
    void SetDragAmount(float x, float y, bool updateScrollbars);
    // Moves the content by `relative` (local units); MoveAbsolute takes a world vector.
    void MoveRelative(Vector3 relative);
    void MoveAbsolute(Vector3 absolute);
    // Scrolls along the movement axis by delta × scrollWheelFactor windows; positive goes
    // towards drag amount 1 (right, or down).
    void Scroll(float delta);
    // Brings the content back inside the window when it has been dragged out; true if it moved.
    bool RestrictWithinBounds();
    // Back to drag amount (0, 0).
    void ResetPosition();
    void UpdateScrollbars();

    bool isDragging() const { return _dragging; }

    void Start() override;
    void OnDestroy() override;
    void OnPress(bool isDown) override;
    void OnDrag(Vector2 delta) override;
    void OnDragStart() override;
    void OnDragEnd() override;
    void OnScroll(float delta) override;

    static void Register();

private:
    void OnScrollBarChange();

    mutable Rect _bounds;
    mutable bool _boundsValid = false;
    bool _dragging = false;
    bool _ignoreScrollbars = false;
};

// Lets a child (a list entry with its own collider) drag the scroll view it belongs to.
class UIDragScrollView : public Component, public IUIEventHandler {
public:
    Handle<UIScrollView> scrollView;  // the nearest one above when unset

    void OnPress(bool isDown) override;
    void OnDragStart() override;
    void OnDrag(Vector2 delta) override;
    void OnDragEnd() override;
    void OnScroll(float delta) override;

    static void Register();

private:
    UIScrollView* view() const;
};

// Brings a child of its object (the scroll view's content) to the middle of the scroll
// view's window: CenterOn(child) moves there, smoothly on real time at springStrength
// (0: at once); Recenter picks the child nearest the middle, as after a drag.
class UICenterOnChild : public Component {
public:
    float springStrength = 8;
    EventList onCenter;

    void CenterOn(Transform* child);
    void Recenter();
    GameObject* centeredObject() const { return _centered.get(); }
    bool moving() const { return _moving; }

    void Update() override;

    static void Register();

private:
    UIScrollView* view() const;

    Handle<GameObject> _centered;
    Vector3 _targetLocal;  // where the scroll view's object is going, in its parent's units
    bool _moving = false;
};

}  // namespace engine
