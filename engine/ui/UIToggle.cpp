/*
 * Holds an on/off value, shows it through a widget's alpha, and keeps groups exclusive by
 * searching the toggles each time instead of keeping a list. Clicks and group changes go through
 * Set; startsActive supplies the value in whichever of Awake or Set runs first.
 */
#include "engine/ui/UIToggle.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/UIWidget.h"

namespace engine {

UIToggle* UIToggle::_current = nullptr;

void UIToggle::Awake() {
    // A value set by code before the first activation stands.
    if (!_initialised) _value = startsActive;
    _initialised = true;
    Show();
}

void UIToggle::Show() const {
    if (UIWidget* w = activeSprite.get()) w->SetAlpha(_value ? 1.0f : 0.0f);
}

void UIToggle::OnClick() {
    if (!isActiveAndEnabled()) return;
    if (_value && group != 0 && !optionCanBeNone) return;
    Set(!_value);
}

void UIToggle::Set(bool state, bool notify) {
    if (!_initialised) {
        _value = startsActive;
        _initialised = true;
    }
    // Setting the value it already has only refreshes the sprite; no onChange runs.
    if (state == _value) {
        Show();
        return;
    }
    // The nested Set(false) calls skip this search, so they go one level deep. Their onChange runs
    // while this toggle is still off.
    if (state && group != 0) {
        // Every other member of the group goes off first, hidden ones too, so the group never
        // holds two that are on.
        for (UIToggle* other : FindObjectsOfType<UIToggle>(true))
            if (other != this && other->group == group && other->value()) other->Set(false, notify);
    }
    _value = state;
    Show();
    if (!notify) return;
    // Restoring the previous toggle keeps current() right when one onChange sets another toggle.
    UIToggle* previous = _current;
    _current = this;
    onChange.Execute();
    _current = previous;
}

// Inactive toggles count too; one not yet initialised answers with startsActive.
UIToggle* UIToggle::GetActiveToggle(int group) {
    for (UIToggle* t : FindObjectsOfType<UIToggle>(true))
        if (t->group == group && t->value()) return t;
    return nullptr;
}

void UIToggle::Register() {
    Registry::Register<UIToggle>("UIToggle", [](Fields<UIToggle>& f) {
        f.Field("group", &UIToggle::group);
        f.Field("startsActive", &UIToggle::startsActive);
        f.Field("optionCanBeNone", &UIToggle::optionCanBeNone);
        f.Field("activeSprite", &UIToggle::activeSprite);
        f.Field("onChange", &UIToggle::onChange);
        f.Message("OnClick", &UIToggle::OnClick);
    });
}

}  // namespace engine
