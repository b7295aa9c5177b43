#include "engine/ui/UIButton.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace engine {

UIButton* UIButton::_current = nullptr;

UIWidget* UIButton::target() const {
    if (UIWidget* w = tweenTarget.get()) return w;
    return GetComponent<UIWidget>();
}

bool UIButton::isEnabled() const {
    if (!enabled()) return false;
    const UICollider* c = GetComponent<UICollider>();
    return !c || c->enabled();
}

void UIButton::SetIsEnabled(bool value) {
    if (UICollider* c = GetComponent<UICollider>()) c->SetEnabled(value);
    if (!value) {
        _pressed = false;
        SetState(State::Disabled);
    } else {
        SetState(_hovered ? State::Hover : State::Normal);
    }
}

void UIButton::Awake() {
    _awake = true;
    UIWidget* w = target();
    if (!w) return;
    // The look it was authored with is the normal one: its sprite (unless one was named) and
    // its colour.
    if (auto* sprite = dynamic_cast<UISprite*>(w); sprite && normalSprite.empty())
        normalSprite = sprite->spriteName;
    defaultColor = w->color;
}

void UIButton::OnEnable() {
    if (!isEnabled()) {
        SetState(State::Disabled);
        return;
    }
    SetState(_hovered ? State::Hover : State::Normal);
}

void UIButton::OnDisable() {
    _pressed = false;
    _hovered = false;
    _state = State::Normal;
    UpdateVisuals();
}

void UIButton::SetState(State state) {
    _state = state;
    UpdateVisuals();
}

bool UIButton::isFocused() const {
    return _state == State::Hover && UICamera::showsFocus() &&
           UICamera::controllerNavigationObject() == &gameObject();
}

void UIButton::UpdateVisuals() {
    // A stop selected while its object wakes (before this button has) is shown from OnEnable;
    // painting it earlier would be taken for the authored colour.
    if (!_awake) return;
    UIWidget* w = target();
    if (!w) return;
    if (auto* sprite = dynamic_cast<UISprite*>(w)) {
        const std::string* name = &normalSprite;
        if (_state == State::Hover && !hoverSprite.empty()) name = &hoverSprite;
        if (_state == State::Pressed && !pressedSprite.empty()) name = &pressedSprite;
        if (_state == State::Disabled && !disabledSprite.empty()) name = &disabledSprite;
        if (!name->empty()) sprite->SetSprite(*name);
    }
    if (useStateColors) {
        Color c = defaultColor;
        if (_state == State::Hover) c = isFocused() ? focusColor : hoverColor;
        if (_state == State::Pressed) c = pressedColor;
        if (_state == State::Disabled) c = disabledColor;
        // The alpha belongs to fades (tweens, canvas groups): only the tint changes here.
        w->color = c.WithAlpha(w->color.a);
    }
}

void UIButton::OnHover(bool isOver) {
    const bool changed = _hovered != isOver;
    _hovered = isOver;
    if (!isEnabled()) return;
    if (!_pressed) SetState(isOver ? State::Hover : State::Normal);
    if (!changed) return;
    if (isOver)
        onHoverOver.Execute();
    else
        onHoverOut.Execute();
}

void UIButton::OnPress(bool isDown) {
    if (!isEnabled()) return;
    _pressed = isDown;
    SetState(isDown ? State::Pressed : (_hovered ? State::Hover : State::Normal));
}

void UIButton::OnSelect(bool selected) {
    // Key navigation shows the chosen button as the pointer would.
    if (isEnabled() && !_pressed) OnHover(selected);
}

void UIButton::OnClick() {
    if (!isEnabled()) return;
    UIButton* previous = _current;
    _current = this;
    onClick.Execute();
    _current = previous;
}

void UIButton::Register() {
    Registry::Register<UIButton>("UIButton", [](Fields<UIButton>& f) {
        f.Field("tweenTarget", &UIButton::tweenTarget);
        f.Field("normalSprite", &UIButton::normalSprite);
        f.Field("hoverSprite", &UIButton::hoverSprite);
        f.Field("pressedSprite", &UIButton::pressedSprite);
        f.Field("disabledSprite", &UIButton::disabledSprite);
        f.Field("useStateColors", &UIButton::useStateColors);
        f.Field("hoverColor", &UIButton::hoverColor);
        f.Field("pressedColor", &UIButton::pressedColor);
        f.Field("disabledColor", &UIButton::disabledColor);
        f.Field("focusColor", &UIButton::focusColor);
        f.Field("onClick", &UIButton::onClick);
        f.Field("onHoverOver", &UIButton::onHoverOver);
        f.Field("onHoverOut", &UIButton::onHoverOut);
        // What a shortcut key sends to click the button as the pointer would.
        f.Message("OnClick", &UIButton::OnClick);
    });
}

}  // namespace engine
