#pragma once

#include "engine/math/Vector.h"

namespace engine {

// Which pointer event something reacts to (a button sound plays on one of these).
enum class UITrigger { OnClick, OnHoverOver, OnHoverOut, OnPress, OnRelease };

// What the UI camera tells the components of the object under the pointer (or chosen by
// keys). Implement the ones you need on a component of an object that has a UICollider.
//   OnHover(true/false)   the pointer entered or left it (or key navigation moved onto or off it)
//   OnPress(true/false)   a press began on it, and ended
//   OnClick               pressed and released on it without dragging, or confirmed by a key
//   OnDragStart, OnDrag(delta in UI units), OnDragEnd   moving while pressed
//   OnSelect(true/false)  it became, or stopped being, the selected object
//   OnScroll(delta)       the wheel turned over it
//   OnFocusShown          keys took over from the pointer or gave way to it (see showsFocus)
class IUIEventHandler {
public:
    virtual ~IUIEventHandler() = default;
    virtual void OnHover(bool isOver) { (void)isOver; }
    virtual void OnPress(bool isDown) { (void)isDown; }
    virtual void OnClick() {}
    virtual void OnDragStart() {}
    virtual void OnDrag(Vector2 delta) { (void)delta; }
    virtual void OnDragEnd() {}
    virtual void OnSelect(bool selected) { (void)selected; }
    virtual void OnScroll(float delta) { (void)delta; }
    // The selected stop of key navigation starts or stops showing its focus look.
    virtual void OnFocusShown() {}
};

}  // namespace engine
