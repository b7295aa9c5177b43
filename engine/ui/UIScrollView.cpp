/*
 * Scrolls content by moving this object and its panel's clip offset in opposite directions; drags,
 * the wheel, scroll bars and centring all end in MoveRelative. Limits and drag amounts come from
 * two rectangles in local units: the cached bounds of the children and the panel's clip region.
 * Nothing here watches the children, so InvalidateBounds must be called after they change. Bars
 * and content drive each other, and _ignoreScrollbars keeps that from looping. UIDragScrollView
 * forwards pointer events to a scroll view, and UICenterOnChild eases one towards a chosen child
 * over successive updates.
 */
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIWidget.h"

namespace engine {

UIPanel* UIScrollView::panel() const {
    return GetComponent<UIPanel>();
}

// The cache survives scrolling because the rectangle is in this object's own units and the
// children move along with it; only a change among the children makes it stale.
Rect UIScrollView::bounds() const {
    if (_boundsValid) return _bounds;
    // The content is the children: the scroll view's own object may carry a background.
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) {
        Rect b;
        if (!self.GetChild(i)->gameObject().activeSelf()) continue;
        if (!CalculateRelativeBounds(self, *self.GetChild(i), b)) continue;
        // The first measured child sets all four edges. Growing from the zeros instead would
        // stretch the rectangle to the local origin: content from 100 to 300 would measure 300
        // wide, not 200.
        if (!any) {
            x0 = b.xMin();
            y0 = b.yMin();
            x1 = b.xMax();
            y1 = b.yMax();
            any = true;
        }
        x0 = std::min(x0, b.xMin());
        y0 = std::min(y0, b.yMin());
        x1 = std::max(x1, b.xMax());
        y1 = std::max(y1, b.yMax());
    }
    // An empty result is cached as valid too, so children added later are not seen until
    // InvalidateBounds.
    _bounds = any ? Rect::MinMaxRect(x0, y0, x1, y1) : Rect();
    _boundsValid = true;
    return _bounds;
}

Rect UIScrollView::viewRect() const {
    const UIPanel* p = panel();
    return p ? p->finalClipRegion() : Rect();
}

bool UIScrollView::shouldMoveHorizontally() const {
    if (movement == ScrollMovement::Vertical) return false;
    // Content exactly as wide as the window counts as fitting. With disableDragIfFits off, the
    // sizes are not measured at all.
    return !disableDragIfFits || bounds().width > viewRect().width;
}

bool UIScrollView::shouldMoveVertically() const {
    if (movement == ScrollMovement::Horizontal) return false;
    return !disableDragIfFits || bounds().height > viewRect().height;
}

// For content from x 0 to 1000 under a window 400 wide starting at 150, the range is 600 and the
// amount 150 / 600 = 0.25. The vertical amount is measured down from the top edges, as y grows
// upwards. An axis whose content fits gives 0, and content dragged past an end gives less than 0
// or more than 1, since nothing is clamped.
Vector2 UIScrollView::dragAmount() const {
    const Rect b = bounds();
    const Rect v = viewRect();
    const float rangeX = b.width - v.width;
    const float rangeY = b.height - v.height;
    return {rangeX > 0 ? (v.xMin() - b.xMin()) / rangeX : 0,
            rangeY > 0 ? (b.yMax() - v.yMax()) / rangeY : 0};
}

// The inverse of dragAmount: in its example, x 0.5 puts the window at 300, a shift of 150, so the
// content moves by -150. When the content is smaller than the window the range is negative, yet 0
// still lines up the left or top edges and 1 the opposite ones. An axis that `movement` excludes
// stays where it is.
void UIScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
    const Rect b = bounds();
    const Rect v = viewRect();
    Vector3 viewShift;
    if (movement != ScrollMovement::Vertical)
        viewShift.x = b.xMin() + x * (b.width - v.width) - v.xMin();
    if (movement != ScrollMovement::Horizontal)
        viewShift.y = b.yMax() - y * (b.height - v.height) - v.yMax();
    // The window goes one way when the content goes the other.
    MoveRelative(-viewShift);
    if (updateScrollbars) UpdateScrollbars();
}

// Only x and y reach the clip offset. The scroll bars are not touched here, so a caller that wants
// them to follow calls UpdateScrollbars afterwards.
void UIScrollView::MoveRelative(Vector3 relative) {
    Transform& t = transform();
    t.SetLocalPosition(t.localPosition() + relative);
    if (UIPanel* p = panel()) p->clipOffset -= relative.xy();
}

// The local position is in the parent's units, so the world vector is converted through the
// parent, not through this object.
void UIScrollView::MoveAbsolute(Vector3 absolute) {
    const Transform* parent = transform().parent();
    MoveRelative(parent ? parent->InverseTransformVector(absolute) : absolute);
}

// An Unrestricted view scrolls vertically. With a factor of 0.25 and a window 400 wide, a delta of
// 2 moves horizontal content 200 to the left.
void UIScrollView::Scroll(float delta) {
    const Rect v = viewRect();
    const float step = delta * scrollWheelFactor;
    if (movement == ScrollMovement::Horizontal)
        MoveRelative({-step * v.width, 0, 0});
    else
        MoveRelative({0, step * v.height, 0});
    if (restrictWithinPanel) RestrictWithinBounds();
    UpdateScrollbars();
}

// Content that fits is lined up with the window's left and top edges. Larger content moves just
// enough to close the gap: a window at 650 to 1050 over content ending at 1000 gives a shift of
// -50, so the content moves 50 to the right.
bool UIScrollView::RestrictWithinBounds() {
    const Rect b = bounds();
    const Rect v = viewRect();
    Vector3 viewShift;
    if (movement != ScrollMovement::Vertical) {
        if (b.width <= v.width)
            viewShift.x = b.xMin() - v.xMin();
        else if (v.xMin() < b.xMin())
            viewShift.x = b.xMin() - v.xMin();
        else if (v.xMax() > b.xMax())
            viewShift.x = b.xMax() - v.xMax();
    }
    if (movement != ScrollMovement::Horizontal) {
        if (b.height <= v.height)
            viewShift.y = b.yMax() - v.yMax();
        else if (v.yMax() > b.yMax())
            viewShift.y = b.yMax() - v.yMax();
        else if (v.yMin() < b.yMin())
            viewShift.y = b.yMin() - v.yMin();
    }
    // The limit is on the squared length, so shifts under 0.0001 units are taken as rounding and
    // not reported as a move.
    if (viewShift.sqrMagnitude() < 1e-8f) return false;
    MoveRelative(-viewShift);
    return true;
}

void UIScrollView::ResetPosition() {
    InvalidateBounds();
    SetDragAmount(0, 0, true);
}

// The flag makes OnScrollBarChange ignore anything a bar reports meanwhile; otherwise a bar with
// steps could pull the content to its snapped value.
void UIScrollView::UpdateScrollbars() {
    _ignoreScrollbars = true;
    const Vector2 amount = dragAmount();
    if (UIProgressBar* h = horizontalScrollBar.get()) h->Set(amount.x, false);
    if (UIProgressBar* v = verticalScrollBar.get()) v->Set(amount.y, false);
    _ignoreScrollbars = false;
}

void UIScrollView::OnScrollBarChange() {
    if (_ignoreScrollbars) return;
    const Vector2 amount = dragAmount();
    const UIProgressBar* h = horizontalScrollBar.get();
    const UIProgressBar* v = verticalScrollBar.get();
    // An axis without a bar keeps its present amount, and the bars are not written back while one
    // of them is being moved.
    SetDragAmount(h ? h->value() : amount.x, v ? v->value() : amount.y, false);
}

void UIScrollView::Start() {
    // Moving a scroll bar moves the content.
    if (UIProgressBar* h = horizontalScrollBar.get())
        h->onChange.Add(this, &UIScrollView::OnScrollBarChange);
    if (UIProgressBar* v = verticalScrollBar.get())
        v->onChange.Add(this, &UIScrollView::OnScrollBarChange);
    // A bar's value defaults to 1, so it is set here to where the content really stands.
    UpdateScrollbars();
}

// A bar may outlive this view, so each listener added in Start is removed before the bar can call
// a destroyed object.
void UIScrollView::OnDestroy() {
    if (UIProgressBar* h = horizontalScrollBar.get())
        h->onChange.Remove(this, &UIScrollView::OnScrollBarChange);
    if (UIProgressBar* v = verticalScrollBar.get())
        v->onChange.Remove(this, &UIScrollView::OnScrollBarChange);
}

// The children are measured afresh for each press; the drag that follows reuses that rectangle.
void UIScrollView::OnPress(bool isDown) {
    if (isDown) InvalidateBounds();
}

void UIScrollView::OnDragStart() {
    _dragging = true;
    onDragStarted.Execute();
}

// The delta is taken as a world vector, and axes are blocked only after conversion to the parent's
// units, the ones MoveRelative works in. Nothing limits the content here: it can leave the window
// until OnDragEnd brings it back.
void UIScrollView::OnDrag(Vector2 delta) {
    const Transform* parent = transform().parent();
    Vector3 d = parent ? parent->InverseTransformVector({delta.x, delta.y, 0})
                       : Vector3(delta.x, delta.y, 0);
    if (!shouldMoveHorizontally()) d.x = 0;
    if (!shouldMoveVertically()) d.y = 0;
    d.z = 0;
    if (d.sqrMagnitude() <= 0) return;
    MoveRelative(d);
    UpdateScrollbars();
}

void UIScrollView::OnDragEnd() {
    _dragging = false;
    // The content is brought back before onDragFinished runs, so listeners see its final position.
    if (restrictWithinPanel) RestrictWithinBounds();
    UpdateScrollbars();
    onDragFinished.Execute();
}

void UIScrollView::OnScroll(float delta) {
    // The sign is turned because a positive wheel delta goes towards drag amount 0, while a
    // positive Scroll goes towards 1.
    Scroll(-delta);
}

UIScrollView* UIDragScrollView::view() const {
    if (UIScrollView* s = scrollView.get()) return s;
    return gameObject().GetComponentInParent<UIScrollView>();
}

void UIDragScrollView::OnPress(bool isDown) {
    if (UIScrollView* s = view()) s->OnPress(isDown);
}
void UIDragScrollView::OnDragStart() {
    if (UIScrollView* s = view()) s->OnDragStart();
}
void UIDragScrollView::OnDrag(Vector2 delta) {
    if (UIScrollView* s = view()) s->OnDrag(delta);
}
void UIDragScrollView::OnDragEnd() {
    if (UIScrollView* s = view()) s->OnDragEnd();
}
void UIDragScrollView::OnScroll(float delta) {
    if (UIScrollView* s = view()) s->OnScroll(delta);
}

UIScrollView* UICenterOnChild::view() const {
    return gameObject().GetComponentInParent<UIScrollView>();
}

// Aims the child's position, not the middle of its rectangle, at the window's middle. With the
// middle at x 200 and the child at 350, the target is the present local position less 150. The
// target is fixed here and does not follow later moves of the child.
void UICenterOnChild::CenterOn(Transform* child) {
    UIScrollView* sv = view();
    if (!sv || !child) return;
    sv->InvalidateBounds();
    const Vector2 middle = sv->viewRect().center();
    const Vector3 at = sv->transform().InverseTransformPoint(child->position());
    Vector3 offset(at.x - middle.x, at.y - middle.y, 0);
    if (sv->movement == ScrollMovement::Horizontal) offset.y = 0;
    if (sv->movement == ScrollMovement::Vertical) offset.x = 0;
    _centered = &child->gameObject();
    _targetLocal = sv->transform().localPosition() - offset;
    _moving = true;
    // Without a spring the whole move happens inside this call, onCenter included.
    if (springStrength <= 0) Update();
}

void UICenterOnChild::Recenter() {
    UIScrollView* sv = view();
    if (!sv) return;
    const Vector2 middle = sv->viewRect().center();
    Transform* best = nullptr;
    float bestDistance = 0;
    const Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) {
        Transform* c = self.GetChild(i);
        if (!c->gameObject().activeInHierarchy()) continue;
        const Vector3 at = sv->transform().InverseTransformPoint(c->position());
        const float d = (at.xy() - middle).sqrMagnitude();
        // Squared distances are enough for comparing, and on a tie the earlier child stays. With
        // no active child, best is null and CenterOn does nothing.
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    CenterOn(best);
}

void UICenterOnChild::Update() {
    if (!_moving) return;
    UIScrollView* sv = view();
    if (!sv) {
        _moving = false;
        return;
    }
    const Vector3 left = _targetLocal - sv->transform().localPosition();
    Vector3 step = left;
    if (springStrength > 0) {
        // The exponential makes the motion independent of frame rate: at strength 8 a 0.1 s frame
        // covers about 55% of what is left, the same as two frames of 0.05 s. Once the remainder
        // would be 0.01 units or less, the step stays whole and lands exactly on the target.
        const float k = 1 - std::exp(-springStrength * Time::unscaledDeltaTime());
        if (left.magnitude() * (1 - k) > 0.01f) step = left * k;
    }
    sv->MoveRelative(step);
    sv->UpdateScrollbars();
    if (step.x == left.x && step.y == left.y && step.z == left.z) {
        // Cleared before the event, so a listener may start another CenterOn without it being
        // cancelled here.
        _moving = false;
        onCenter.Execute();
    }
}

void UIScrollView::Register() {
    Registry::Enum<ScrollMovement>("ScrollMovement",
                                   {{"Horizontal", ScrollMovement::Horizontal},
                                    {"Vertical", ScrollMovement::Vertical},
                                    {"Unrestricted", ScrollMovement::Unrestricted}});
    Registry::Register<UIScrollView>("UIScrollView", [](Fields<UIScrollView>& f) {
        f.Field("movement", &UIScrollView::movement);
        f.Field("restrictWithinPanel", &UIScrollView::restrictWithinPanel);
        f.Field("disableDragIfFits", &UIScrollView::disableDragIfFits);
        f.Field("scrollWheelFactor", &UIScrollView::scrollWheelFactor);
        f.Field("horizontalScrollBar", &UIScrollView::horizontalScrollBar);
        f.Field("verticalScrollBar", &UIScrollView::verticalScrollBar);
        f.Field("onDragStarted", &UIScrollView::onDragStarted);
        f.Field("onDragFinished", &UIScrollView::onDragFinished);
    });
}

void UIDragScrollView::Register() {
    Registry::Register<UIDragScrollView>("UIDragScrollView", [](Fields<UIDragScrollView>& f) {
        f.Field("scrollView", &UIDragScrollView::scrollView);
    });
}

void UICenterOnChild::Register() {
    Registry::Register<UICenterOnChild>("UICenterOnChild", [](Fields<UICenterOnChild>& f) {
        f.Field("springStrength", &UICenterOnChild::springStrength);
        f.Field("onCenter", &UICenterOnChild::onCenter);
    });
}

}  // namespace engine
