/*
 * Shows a pulsing overlay while a plane's health is under a share of its maximum. Awake finds the
 * tween and the widget, Initialize subscribes to the plane's health signal, and each signal ends
 * in SetActive. Switching off plays the tween backwards, and OnTweenFinished then hides the
 * widget.
 */
#include "game/ui/LowHealthIndicator.h"

#include "engine/core/Reflection.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIWidget.h"
#include "game/plane/Airplane.h"

namespace Skivra {

void LowHealthIndicator::Register() {
    engine::Registry::Register<LowHealthIndicator>(
        "LowHealthIndicator", [](engine::Fields<LowHealthIndicator>& f) {
            f.Field("ActivationThreshold", &LowHealthIndicator::ActivationThreshold);
            f.Field("IsActive", &LowHealthIndicator::IsActive);
        });
}

void LowHealthIndicator::Awake() {
    _tween = engine::Handle<engine::TweenAlpha>(GetComponent<engine::TweenAlpha>());
    _texture = engine::Handle<engine::UIWidget>(GetComponent<engine::UIWidget>());
    if (_tween) _tween->onFinished.Set(this, &LowHealthIndicator::OnTweenFinished);
}

void LowHealthIndicator::Initialize(Airplane& plane) {
    engine::Handle<Airplane> target(&plane);
    _healthConnection = plane.OnHealthChangedSignal.Connect([this, target](float health) {
        // The comparison is strict: with a maximum of 100 and a threshold of 0.2, health 19 turns
        // it on and 20 turns it off. A maximum of zero counts as not low and avoids the division.
        if (const Airplane* p = target.get())
            SetActive(p->MaxHealth > 0 && health / p->MaxHealth < ActivationThreshold);
    });
}

void LowHealthIndicator::SetActive(bool isActive) {
    // Repeated health signals on the same side of the threshold stop here, so a running pulse is
    // not restarted.
    if (isActive == IsActive) return;
    IsActive = isActive;
    if (!_tween) {
        SetTextureVisible(isActive);
        return;
    }
    if (isActive) {
        _tween->style = engine::UITweenStyle::PingPong;
        _tween->ResetToBeginning();
        _tween->PlayForward();
        SetTextureVisible(true);
    } else {
        // Once lets the fade end, where PingPong would keep swinging; the widget stays enabled
        // until then.
        _tween->style = engine::UITweenStyle::Once;
        _tween->PlayReverse();
    }
}

void LowHealthIndicator::OnTweenFinished() {
    // If the pulse was switched on again in the meantime, the widget must stay visible.
    if (!IsActive) SetTextureVisible(false);
}

void LowHealthIndicator::SetTextureVisible(bool visible) {
    if (_texture) _texture->SetEnabled(visible);
}

bool LowHealthIndicator::TextureVisible() const {
    return _texture && _texture->enabled();
}

}  // namespace Skivra
