#include "game/elements/PlayableElement.h"

#include <algorithm>
#include "engine/core/Reflection.h"

namespace Skivra {

void PlayableElement::Initialize() {
    _isKilled = false;
    Health = MaxHealth;
}

void PlayableElement::Hit(float dmg, engine::Vector2 position) {
    SetHealth(Health - dmg);
    if (Health <= 0) Kill(position);
}

void PlayableElement::SetHealth(float health) {
    Health = std::clamp(health, 0.0f, std::max(MaxHealth, 0.0f));
    OnHealthChangedSignal.Dispatch(Health);
}

void PlayableElement::Kill(engine::Vector2 /*damageFrom*/) {
    Kill();
}

void PlayableElement::Kill() {
    if (_isKilled) return;
    Health = 0;
    _isKilled = true;
    OnKillSignal.Dispatch(*this);
    Deactivate();
    Dispose();
}

void PlayableElement::Register() {
    engine::Registry::Register<PlayableElement>(
        "PlayableElement", [](engine::Fields<PlayableElement>& f) {
            f.Inherit<BaseObject>();
            f.Field("MaxHealth", &PlayableElement::MaxHealth);
        });
}

}  // namespace Skivra
