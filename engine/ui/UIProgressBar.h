#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventList.h"
#include "engine/ui/UIEvents.h"

namespace engine {

class UIWidget;

enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A bar showing a value from 0 to 1: the foreground widget is drawn over the part of its
// rectangle that the value covers, and the thumb, when there is one, sits at the value's end.
// With numberOfSteps of 2 or more the value snaps to that many evenly spaced steps. onChange
// runs whenever the value changes, unless it was set with notify false.
class UIProgressBar : public Component {
public:
    Handle<UIWidget> foregroundWidget;
    Handle<Transform> thumb;
    FillDirection fillDirection = FillDirection::LeftToRight;
    int numberOfSteps = 0;
    EventList onChange;

    float value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void Set(float v, bool notify = true);
    // Shows the value again (after the foreground or thumb changed).
    void ForceUpdate();

    // The bar whose onChange is running (null outside one).
    static UIProgressBar* current() { return _current; }

    void Start() override { ForceUpdate(); }

    static void Register();

protected:
    // The value at a world point over the foreground's full rectangle.
    float ValueAt(Vector3 world) const;

private:
    float Snap(float v) const;

    float _value = 1;  // "value" in templates
    static UIProgressBar* _current;
};

// A progress bar the player drags: pressing or dragging over it puts the value under the
// pointer.
class UISlider : public UIProgressBar, public IUIEventHandler {
public:
    void OnPress(bool isDown) override;
    void OnDrag(Vector2 delta) override;

    static void Register();
};

}  // namespace engine
