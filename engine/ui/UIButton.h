#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/EventList.h"
#include "engine/ui/UIEvents.h"

namespace engine {

class UIWidget;

// A clickable widget. Its look follows its state: each state may name a sprite for the target
// widget (a UISprite; an empty name keeps the normal one) and gives it a colour. A disabled
// button ignores the pointer and shows its disabled sprite and colour; enabling and disabling
// switches its UICollider too. Clicks run onClick (the authored callbacks, then those code
// added); the pointer coming and going runs onHoverOver and onHoverOut. Sending the object the
// message "OnClick" clicks it as the pointer would. While keys or a pad steer the interface
// (UICamera::showsFocus), the stop they are on shows its focus look instead of the hover one:
// the hover sprite in focusColor, a bright tint that reads at a glance on every screen.
class UIButton : public Component, public IUIEventHandler {
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    Handle<UIWidget> tweenTarget;  // whose look changes; the widget on this object when unset
    std::string normalSprite;
    std::string hoverSprite;
    std::string pressedSprite;
    std::string disabledSprite;
    bool useStateColors = true;
    Color defaultColor = Color::white();  // the target's own colour, taken when it awakes
    Color hoverColor{0.88f, 0.88f, 0.88f, 1};
    Color pressedColor{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    Color focusColor{1.0f, 0.78f, 0.3f, 1};
    EventList onClick;
    EventList onHoverOver;
    EventList onHoverOut;

    // Whether it reacts: the component and its collider (when it has one) are both enabled.
    bool isEnabled() const;
    void SetIsEnabled(bool value);

    State state() const { return _state; }
    // Whether it shows its focus look now: hovered because key navigation is on it.
    bool isFocused() const;
    void SetState(State state);
    // Shows the state again (after the sprites or colours were changed by code).
    void UpdateVisuals();

    // The button whose onClick is running (null outside a click).
    static UIButton* current() { return _current; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnHover(bool isOver) override;
    void OnPress(bool isDown) override;
    void OnClick() override;
    void OnSelect(bool selected) override;
    void OnFocusShown() override { UpdateVisuals(); }

    static void Register();

private:
    UIWidget* target() const;

    State _state = State::Normal;
    bool _hovered = false;
    bool _pressed = false;
    bool _awake = false;  // before Awake the target still wears its authored colour
    static UIButton* _current;
};

}  // namespace engine
