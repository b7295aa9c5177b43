/*
 * Implements the plain bomb and three variants: one that breaks into smaller bombs, one that
 * scatters fire patches, and one that lays a line of further blasts. Contact is found by a sweep
 * in FixedUpdate or by a trigger, and both lead to OnBombContact, which makes the blast and then
 * calls Kill. The variants hook in at different points: a routine begun in Initialize, an override
 * of Kill, and an override of OnBombContact. Each does its own part and then hands over to the
 * shared ending.
 */
#include "game/weapons/Bomb.h"

#include <cmath>
#include <memory>

#include "engine/core/Reflection.h"
#include "engine/physics/Physics2D.h"
#include "game/data/GameSettings.h"
#include "game/data/UserSettings.h"
#include "game/elements/PoolManager.h"
#include "game/foundation/SignalProvider.h"
#include "game/foundation/TimerManager.h"
#include "game/foundation/VectorExtensions.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/MakeExplosion.h"
#include "game/weapons/NapalmFire.h"
#include "game/weapons/Sweep.h"

namespace Skivra {

using BrimoLib::Extensions::VectorExtensions;

namespace {

// Looked up at each call, so the difficulty in force at that moment counts.
float PlayerDamageScale() {
    return GameSettings::GetPlayerDamageScale(UserSettings::Instance().Difficulty);
}

}  // namespace

// Direction of the first item in a fan around straight down; callers turn it by one step per item.
// For 50 degrees and 5 items the step is 10 and the fan runs -20, -10, 0, 10, 20. With 4 items
// over 40 degrees it runs -20, -10, 0, 10, one step off centre. The count must be above zero,
// which both callers check first.
engine::Vector2 FanStart(float spreadAngle, int count) {
    const float step = spreadAngle / static_cast<float>(count);
    return VectorExtensions::Rotate(engine::Vector2::down(),
                                    -step * std::floor(static_cast<float>(count) / 2))
        .normalized();
}

// --- Bomb ----------------------------------------------------------------------------------

void Bomb::Initialize(engine::Vector3 position, engine::Vector2 velocity) {
    transform().SetPosition(position);
    // Upward speed is cut, so a bomb never starts by rising: a velocity of (3, 5) becomes (3, 0).
    if (engine::Rigidbody2D* body = CachedRigidbody())
        body->SetVelocity({velocity.x, std::min(velocity.y, 0.0f)});
    if (engine::SpriteRenderer* sprite = CachedSpriteRenderer()) sprite->SetEnabled(true);
    // Small bombs (fragments) fall silently.
    if (!FallSoundPrefab) return;
    _soundController = PoolManager::Get<SoundController>(
        FallSoundPrefab, PoolManager::Container::Sound, true, false);
    if (_soundController) {
        _soundController->AttachTo(transform());
        _soundController->Play();
    }
}

float Bomb::BlastDamage() const {
    return Damage * DamageModificator * PlayerDamageScale();
}

void Bomb::OnBombContact() {
    // The blast comes before Kill, while the bomb still stands at the point of contact.
    ProjectUtils::MakeExplosion(Position2D(), DestructionRadius, HitMask, BlastDamage(), PushForce);
    Kill();
}

void Bomb::Kill() {
    // A second call must not return the whistle or run the base class's Kill again.
    if (_isKilled) return;
    if (SoundController* whistle = _soundController.get()) whistle->ReturnToPool();
    // The sound now belongs to the pool, so this bomb lets go of it.
    _soundController.reset();
    PlayableElement::Kill();
}

engine::GameObject* Bomb::SpawnExplosion(engine::Vector3 worldPos) {
    engine::GameObject* effect = PlayableElement::SpawnExplosion(worldPos);
    // The type is written with its namespace because the bare name Explosion is also a member, the
    // effect's template.
    if (effect)
        if (auto* explosion = effect->GetComponent<Skivra::Explosion>())
            explosion->SetSize(ExplosionSize);
    return effect;
}

void Bomb::FixedUpdate() {
    engine::Rigidbody2D* body = CachedRigidbody();
    if (!body || _isKilled) return;
    // The sweep looks along the bomb's motion, so a fast bomb does not pass through a thin
    // collider between two physics steps.
    if (engine::RaycastHit2D hit = SweepAhead(*body)) {
        // Moved to the hit point first, because the blast is centred on the bomb's position; z is
        // kept.
        transform().SetPosition({hit.point.x, hit.point.y, transform().position().z});
        OnBombContact();
    }
}

void Bomb::OnTriggerEnter2D(engine::Collider2D& /*other*/) {
    // The sweep may already have set the bomb off, so a killed or inactive bomb ignores the
    // trigger.
    if (!_isKilled && isActiveAndEnabled()) OnBombContact();
}

// --- FragmentedBomb ------------------------------------------------------------------------

void FragmentedBomb::Initialize(engine::Vector3 position, engine::Vector2 velocity) {
    Bomb::Initialize(position, velocity);
    StartRoutine(FragmentRoutined());
}

engine::Routine FragmentedBomb::FragmentRoutined() {
    co_await engine::Wait::Seconds(FragDelay);
    if (FragAmount > 0) {
        // With 3 fragments over 90 degrees the step is 30 and they leave at -30, 0 and 30 degrees
        // from straight down.
        const float step = SpreadAngle / static_cast<float>(FragAmount);
        engine::Vector2 v = FanStart(SpreadAngle, FragAmount) * SpreadForce;
        for (int i = 0; i < FragAmount; ++i) {
            auto* fragment = PoolManager::Get<Bomb>(
                FragmentPrfab, PoolManager::Container::Projectiles, true, false);
            if (fragment) {
                // Only the modifier is handed on; the fragment's base damage and radius are its
                // own.
                fragment->DamageModificator = DamageModificator;
                // The position is read anew for each fragment, so they leave from wherever the
                // bomb is by then.
                fragment->Initialize(transform().position(), v);
            }
            // The wait also follows the last fragment: 3 of them at 0.1 s keep the bomb for 0.3 s
            // after the first.
            co_await engine::Wait::Seconds(SpawnInterval);
            v = VectorExtensions::Rotate(v, step);
        }
    }
    // Kill, not OnBombContact: a bomb that has broken up makes no damaging blast of its own here.
    Kill();
}

// --- NapalmBomb ----------------------------------------------------------------------------

void NapalmBomb::Kill() {
    // Checked here as well, since the check in Bomb::Kill would come only after a second set of
    // patches had been spawned.
    if (_isKilled) return;
    // No patches from a bomb authored without any (and no division by zero).
    if (Amount > 0) {
        const float step = SpreadAngle / static_cast<float>(Amount);
        engine::Vector2 d = FanStart(SpreadAngle, Amount) * SpreadForce;
        for (int i = 0; i < Amount; ++i) {
            auto* fire = PoolManager::Get<NapalmFire>(
                NapalmPrefab, PoolManager::Container::Projectiles, true, false);
            // The spread force counts twice: a patch leaves at SpreadForce squared.
            if (fire)
                fire->Push(transform().position(), d * SpreadForce, FireDuration,
                           FireDamage * DamageModificator);
            // Turned even when the pool gave no patch, so the others keep their angles.
            d = VectorExtensions::Rotate(d, step);
        }
    }
    Bomb::Kill();
}

// --- PremiumBomb ---------------------------------------------------------------------------

namespace {

// What a carpet needs from its bomb, copied when it starts: the bomb goes back to the pool
// (or its scene goes) while the carpet still runs.
struct Carpet {
    float x = 0;
    float direction = 1;
    int left = 0;
    float step = 0;
    engine::LayerMask groundMask;
    float radius = 0;
    engine::LayerMask hitMask;
    float damage = 0;
    float pushForce = 0;
    const engine::Template* explosion = nullptr;
    float explosionSize = 1;

    // One blast of the carpet; true once the last is done.
    bool Step() {
        // The step comes before the blast, so the bomb's own spot is not hit twice. From x = 10
        // going left with a step of 2 and 3 blasts, they fall at 8, 6 and 4.
        x += step * direction;
        // The ground is sought straight down from a height of 20, so the blasts follow its slope.
        const engine::RaycastHit2D hit = engine::Physics2D::Raycast(
            {x, 20}, engine::Vector2::down(), engine::Physics2D::Infinity, groundMask);
        if (hit) {
            ProjectUtils::MakeExplosion(hit.point, radius, hitMask, damage, pushForce);
            engine::GameObject* effect =
                explosion
                    ? PoolManager::Get(explosion, PoolManager::Container::Elements, true, false)
                    : nullptr;
            if (effect) {
                effect->transform().SetPosition({hit.point.x, hit.point.y, 0});
                if (auto* e = effect->GetComponent<Explosion>()) e->SetSize(explosionSize);
            }
        }
        // A place without ground makes no blast but still uses up one of the count.
        return --left <= 0;
    }
};

}  // namespace

void PremiumBomb::OnBombContact() {
    if (DuplicationAmount > 0) {
        auto carpet = std::make_shared<Carpet>();
        carpet->x = transform().position().x;
        const engine::Rigidbody2D* body = CachedRigidbody();
        // A bomb falling straight down, or one without a body, lays its carpet to the right.
        carpet->direction = !body || body->velocity().x >= 0 ? 1.0f : -1.0f;
        carpet->left = DuplicationAmount;
        carpet->step = DuplicationStep;
        carpet->groundMask = DuplicationHitMask;
        carpet->radius = DestructionRadius;
        carpet->hitMask = HitMask;
        // Worked out once, so every blast of this carpet does the same damage.
        carpet->damage = BlastDamage();
        carpet->pushForce = PushForce;
        carpet->explosion = Explosion;
        carpet->explosionSize = ExplosionSize;
        // On a game-time timer of the persistent timer manager: it outlives the bomb, pauses
        // with the game, and the scene change that drops every timer ends it too.
        std::shared_ptr<DummyTimer> timer =
            TimerManager::Create({}, DuplicationFrequency, false, true, true);
        // The timer holds the callback, so a shared pointer to the timer inside it would keep both
        // alive for ever.
        std::weak_ptr<DummyTimer> self = timer;
        timer->OnComplete = [carpet, self] {
            if (!carpet->Step()) return;
            if (auto t = self.lock()) t->Dispose();
        };
        timer->Restart();
    }
    // Called after the copying, because it ends in Kill; the bomb's own blast therefore comes
    // before the carpet's.
    Bomb::OnBombContact();
    SignalProvider::ShakeCameraSignal.Dispatch();
}

// --- registration --------------------------------------------------------------------------

void Bomb::Register() {
    // DamageModificator is not listed here: it is set at run time, as a breaking bomb does for its
    // fragments.
    engine::Registry::Register<Bomb>("Bomb", [](engine::Fields<Bomb>& f) {
        f.Inherit<PlayableElement>();
        f.Field("DestructionRadius", &Bomb::DestructionRadius);
        f.Field("HitMask", &Bomb::HitMask);
        f.Field("ExplosionSize", &Bomb::ExplosionSize);
        f.Field("FallSoundPrefab", &Bomb::FallSoundPrefab);
        f.Field("Damage", &Bomb::Damage);
        f.Field("PushForce", &Bomb::PushForce);
    });
}

void FragmentedBomb::Register() {
    engine::Registry::Register<FragmentedBomb>(
        "FragmentedBomb", [](engine::Fields<FragmentedBomb>& f) {
            f.Inherit<Bomb>();
            f.Field("FragDelay", &FragmentedBomb::FragDelay);
            f.Field("FragAmount", &FragmentedBomb::FragAmount);
            f.Field("SpreadAngle", &FragmentedBomb::SpreadAngle);
            f.Field("SpreadForce", &FragmentedBomb::SpreadForce);
            f.Field("SpawnInterval", &FragmentedBomb::SpawnInterval);
            f.Field("FragmentPrfab", &FragmentedBomb::FragmentPrfab);
        });
}

void NapalmBomb::Register() {
    engine::Registry::Register<NapalmBomb>("NapalmBomb", [](engine::Fields<NapalmBomb>& f) {
        f.Inherit<Bomb>();
        f.Field("NapalmPrefab", &NapalmBomb::NapalmPrefab);
        f.Field("Amount", &NapalmBomb::Amount);
        f.Field("SpreadAngle", &NapalmBomb::SpreadAngle);
        f.Field("SpreadForce", &NapalmBomb::SpreadForce);
        f.Field("FireDuration", &NapalmBomb::FireDuration);
        f.Field("FireDamage", &NapalmBomb::FireDamage);
    });
}

void PremiumBomb::Register() {
    engine::Registry::Register<PremiumBomb>("PremiumBomb", [](engine::Fields<PremiumBomb>& f) {
        f.Inherit<Bomb>();
        f.Field("DuplicationAmount", &PremiumBomb::DuplicationAmount);
        f.Field("DuplicationFrequency", &PremiumBomb::DuplicationFrequency);
        f.Field("DuplicationStep", &PremiumBomb::DuplicationStep);
        // This mask finds the ground under the carpet, while the inherited HitMask chooses what
        // its blasts hit.
        f.Field("DuplicationHitMask", &PremiumBomb::DuplicationHitMask);
    });
}

}  // namespace Skivra
