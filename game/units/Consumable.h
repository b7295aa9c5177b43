#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"
#include "game/elements/PlayableElement.h"
#include "game/foundation/GameEnums.h"

namespace Skivra {

// The picture of one pickup kind.
struct ConsumableSprite {
    ConsumableType Type = ConsumableType::Bomb1;
    engine::SpritePtr Sprite;
};

// A falling pickup the plane flies into: a crate of bombs, a repair kit or a fuel refill,
// added to the player's stock with a floating label, or a mine that damages the plane. Whatever
// it touches, it is gone; only a mine explodes.
class Consumable : public PlayableElement {
public:
    float FallSpeed = 0;
    ConsumableType Type = ConsumableType::Bomb1;
    // The amount given, or a mine's damage.
    float Value = 1;
    std::vector<ConsumableSprite> Sprites;
    const engine::Template* ValuePrefab = nullptr;
    engine::AudioClipPtr CollectSound;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void Fall(float speed);
    void UpdateSprite();
    void SetType(ConsumableType type);
    void Initialize(ConsumableType type, engine::Vector3 worldPos, float fallSpeed, float value);
    using PlayableElement::Initialize;
    bool IsMine() const { return Type == ConsumableType::Mine; }
    void ApplyEffect(PlayableElement& plane);

    // Only a mine has a death sound and an explosion.
    void SpawnDeathSound() override;
    engine::GameObject* SpawnExplosion(engine::Vector3 worldPos) override;
    using PlayableElement::SpawnExplosion;

    // The amount a pickup of `type` and `value` adds to the stock: the value rounded to the
    // nearest whole number, halves to the even one, and bomb crates times the difficulty's
    // bomb factor (five on Easy).
    static int CollectedAmount(ConsumableType type, float value, DifficultyLevel difficulty);

    static void Register();
};

}  // namespace Skivra
