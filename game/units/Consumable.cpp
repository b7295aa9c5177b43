/*
 * Drops a crate or mine that ends at its first trigger contact and affects the player only if it
 * was the plane that touched it. A mine deals its value as damage; other types are added to the
 * save data where they have a stock, then play a sound and show a floating amount. The type drives
 * the sprite, the effect and the way it dies, so change it through SetType, which keeps the
 * picture in step.
 */
#include "game/units/Consumable.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundPlayer.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveData.h"
#include "game/data/UserSettings.h"
#include "game/elements/PoolManager.h"
#include "game/foundation/BombItems.h"
#include "game/foundation/Constants.h"
#include "game/units/CollectedValue.h"
#include "game/units/LevelLink.h"

namespace Skivra {

namespace {

// Decides both the difficulty scaling and whether the amount is stored as bombs, so a new bomb
// type has to be added here too.
bool IsBombCrate(ConsumableType type) {
    return type == ConsumableType::Bomb1 || type == ConsumableType::Bomb2 ||
           type == ConsumableType::Bomb3 || type == ConsumableType::Bomb4;
}

}  // namespace

void Consumable::Awake() {
    PlayableElement::Awake();
    UpdateSprite();
    Fall(FallSpeed);
}

void Consumable::Start() {
    // Replays of a won level keep only the mines.
    if (IsCurrentLevelPassed() && !IsMine()) engine::Destroy(&gameObject());
}

void Consumable::Fall(float speed) {
    // The speed is applied once as a velocity; Initialize can replace it without changing the
    // FallSpeed field.
    if (engine::Rigidbody2D* body = CachedRigidbody())
        body->SetVelocity(engine::Vector2::down() * speed);
}

void Consumable::UpdateSprite() {
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (!renderer) return;
    // Cleared first, so a type without an entry shows no picture instead of the previous type's.
    // With duplicate entries the first one counts.
    renderer->sprite = nullptr;
    for (const ConsumableSprite& entry : Sprites) {
        if (entry.Type != Type) continue;
        renderer->sprite = entry.Sprite;
        return;
    }
}

void Consumable::SetType(ConsumableType type) {
    Type = type;
    UpdateSprite();
}

void Consumable::Initialize(ConsumableType type, engine::Vector3 worldPos, float fallSpeed,
                            float value) {
    transform().SetPosition(worldPos);
    Fall(fallSpeed);
    SetType(type);
    Value = value;
}

void Consumable::OnTriggerEnter2D(engine::Collider2D& other) {
    // Several contacts can arrive before the object is gone; only the first may give the effect.
    if (_isKilled) return;
    if (other.CompareTag(Constants::PlayerTag))
        if (PlayableElement* plane = ElementOf(other)) ApplyEffect(*plane);
    // Any contact ends it, the plane or not. The effect comes first, while the position used for
    // the label is still that of the pickup.
    Kill();
}

int Consumable::CollectedAmount(ConsumableType type, float value, DifficultyLevel difficulty) {
    const float scale =
        IsBombCrate(type)
            ? static_cast<float>(GameSettings::GetConsumablesBombAmountScale(difficulty))
            : 1.0f;
    // Only bomb crates are scaled: at a scale of 2, a value of 3 gives 6 bombs, while 3 units of
    // fuel stay 3.
    return engine::Mathf::RoundToInt(value * scale);
}

void Consumable::ApplyEffect(PlayableElement& plane) {
    if (IsMine()) {
        // Value is damage here, neither scaled nor rounded, and a mine gives no pickup sound or
        // label.
        plane.Hit(Value);
        return;
    }
    // The same rounded amount is saved and displayed, so the label matches what was gained.
    const int shown = CollectedAmount(Type, Value, UserSettings::Instance().Difficulty);
    SaveData& save = SaveData::Instance();
    if (IsBombCrate(Type))
        save.AddBombs(BombOf(Type), shown);
    else if (Type == ConsumableType::Rapairs)
        save.AddRepairs(shown);
    else if (Type == ConsumableType::Fuel)
        save.AddFuel(shown);
    if (SoundPlayer* player = SoundPlayer::Instance()) player->PlayUISound(CollectSound);
    if (auto* label = PoolManager::Get<CollectedValue>(
            ValuePrefab, PoolManager::Container::Elements, true, false))
        label->Launch(shown, transform().position());
}

void Consumable::SpawnDeathSound() {
    // Only a mine makes the inherited death sound; the explosion below follows the same rule, with
    // null for the other types.
    if (IsMine()) PlayableElement::SpawnDeathSound();
}

engine::GameObject* Consumable::SpawnExplosion(engine::Vector3 worldPos) {
    return IsMine() ? PlayableElement::SpawnExplosion(worldPos) : nullptr;
}

void Consumable::Register() {
    // Describes the element type of the Sprites list before Consumable registers that field.
    engine::Registry::Record<ConsumableSprite>("ConsumableSprite",
                                               [](engine::Fields<ConsumableSprite>& f) {
                                                   f.Field("Type", &ConsumableSprite::Type);
                                                   f.Field("Sprite", &ConsumableSprite::Sprite);
                                               });
    engine::Registry::Register<Consumable>("Consumable", [](engine::Fields<Consumable>& f) {
        f.Inherit<PlayableElement>();
        f.Field("FallSpeed", &Consumable::FallSpeed);
        f.Field("Type", &Consumable::Type);
        f.Field("Value", &Consumable::Value);
        f.Field("Sprites", &Consumable::Sprites);
        f.Field("ValuePrefab", &Consumable::ValuePrefab);
        f.Field("CollectSound", &Consumable::CollectSound);
    });
}

}  // namespace Skivra
