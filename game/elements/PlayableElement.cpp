/*
 * Carries an element from full health through hits to a single death. Enabling resets it, Hit
 * lowers the health through SetHealth, which signals the change, and Kill runs the death once and
 * ends by disposing of the object. Explosion, sound and wreck are separate pooled objects, so they
 * outlast the element. SpawnMockup is a step of its own that Kill in this class does not take.
 */
#include "game/elements/PlayableElement.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/audio/SoundController.h"
#include "game/elements/HpBar.h"
#include "game/elements/Mockup.h"

namespace Skivra {

void PlayableElement::Awake() {
    if (!HealthBarPrefab) return;
    // The bar is made before the first enabling fills the health: it starts from a whole
    // element, not an empty one.
    Health = MaxHealth;
    engine::GameObject* bar = engine::Instantiate(*HealthBarPrefab, &transform());
    bar->transform().SetLocalPosition({HealthBarPosition.x, HealthBarPosition.y, 0});
    // Passing this element sets the bar's Target and connects it before the bar's own Start looks
    // for a preset one.
    if (HpBar* hpBar = bar->GetComponent<HpBar>()) hpBar->Initialize(this);
}

void PlayableElement::OnEnable() {
    Initialize();
}

// Undoes an earlier death, so an element reused from the pool can be killed again. As no signal is
// sent, a health bar stays hidden until the next change.
void PlayableElement::Initialize() {
    _isKilled = false;
    Health = MaxHealth;
}

void PlayableElement::Hit(float dmg, engine::Vector2 position) {
    // The health is clamped and signalled before the death, so listeners see the 0 first. A hit on
    // a killed element still signals, but Kill then returns at its flag.
    SetHealth(Health - dmg);
    if (Health <= 0) Kill(position);
}

void PlayableElement::Hit(float dmg) {
    Hit(dmg, {0, 0});
}

void PlayableElement::SetHealth(float health) {
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined. With MaxHealth 5, a health of -2 becomes 0 and one of 7 becomes 5.
    Health = std::clamp(health, 0.0f, std::max(MaxHealth, 0.0f));
    OnHealthChangedSignal.Dispatch(Health);
}

// The blow's position is ignored here; a derived class can override this overload to use it.
void PlayableElement::Kill(engine::Vector2 /*damageFrom*/) {
    Kill();
}

void PlayableElement::Kill() {
    if (_isKilled) return;
    Health = 0;
    // Set before the signal, so a listener that calls Kill again returns at once instead of
    // starting a second death.
    _isKilled = true;
    OnKillSignal.Dispatch(*this);
    SpawnExplosion();
    SpawnDeathSound();
    Deactivate();
    // Last, because the explosion and the sound still read this element's transform.
    Dispose();
}

engine::GameObject* PlayableElement::SpawnExplosion() {
    const engine::Vector3 at =
        transform().position() + transform().TransformDirection(ExplosionOffset);
    return SpawnExplosion(at);
}

// Returns null when no explosion is set or the pool gives none, so callers must check the result.
engine::GameObject* PlayableElement::SpawnExplosion(engine::Vector3 worldPos) {
    if (!Explosion) return nullptr;
    engine::GameObject* go =
        PoolManager::Get(Explosion, PoolManager::Container::Elements, true, false);
    if (go) go->transform().SetPosition(worldPos);
    return go;
}

void PlayableElement::SpawnDeathSound() {
    if (!DeathSound) return;
    auto* sound =
        PoolManager::Get<SoundController>(DeathSound, PoolManager::Container::Sound, true, false);
    if (!sound) return;
    // Placed before it plays, since a pooled sound may still be where it was last used.
    sound->transform().SetPosition(transform().position());
    sound->Play();
}

void PlayableElement::OnVisibilityChange(bool isVisible) {
    if (isVisible)
        Activate();
    else
        Deactivate();
}

Mockup* PlayableElement::SpawnMockup() {
    return SpawnMockup({0, 0});
}

Mockup* PlayableElement::GetMockup() {
    return PoolManager::Get<Mockup>(DestroyedMockup, MockupContainer, true, false);
}

Mockup* PlayableElement::SpawnMockup(engine::Vector2 damageFrom) {
    if (!DestroyedMockup) return nullptr;
    Mockup* wreck = GetMockup();
    if (!wreck) return nullptr;
    // KeepParent puts the wreck beside the element under the same parent, before its rotation and
    // position are set.
    if (MockupContainer == PoolManager::Container::KeepParent)
        wreck->transform().SetParent(transform().parent());
    wreck->transform().SetRotationZ(transform().rotationZ());
    const engine::Vector3 here = transform().position();
    const engine::Vector2 away = engine::Vector2(here.x, here.y) - damageFrom;
    const float distance = away.magnitude();
    // For an element at (3, 4) and a blow from (0, 0) the distance is 5 and d.x is 0.6. A blow
    // from the element's own position has no direction; the threshold avoids dividing by zero and
    // gives 0, which Mockup treats as a hop to the right.
    const engine::Vector2 d = distance > 1e-5f ? away / distance : engine::Vector2(0, 0);
    wreck->Initialize(here, d.x);
    return wreck;
}

void PlayableElement::Register() {
    engine::Registry::Register<PlayableElement>(
        "PlayableElement", [](engine::Fields<PlayableElement>& f) {
            f.Inherit<BaseObject>();
            f.Field("MaxHealth", &PlayableElement::MaxHealth);
            f.Field("Explosion", &PlayableElement::Explosion);
            f.Field("DeathSound", &PlayableElement::DeathSound);
            f.Field("ExplosionOffset", &PlayableElement::ExplosionOffset);
            f.Field("HealthBarPrefab", &PlayableElement::HealthBarPrefab);
            f.Field("HealthBarPosition", &PlayableElement::HealthBarPosition);
            f.Field("DestroyedMockup", &PlayableElement::DestroyedMockup);
            f.Field("MockupContainer", &PlayableElement::MockupContainer);
        });
}

}  // namespace Skivra
