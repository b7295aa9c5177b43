#pragma once

#include "game/elements/PlayableElement.h"
#include "game/foundation/GameEnums.h"

namespace Skivra {

// A level element that counts: its death through a blow leaves a wreck, reports its kind and
// rewards to the game-wide signal hub, and shakes the camera when a building falls. A plain
// Kill() (lifetimes, the wreck limiter) removes it without any of that.
class SceneElement : public PlayableElement {
public:
    SceneElementType Type = SceneElementType::Unit;
    // Dies when it collides with the ground.
    bool DestroyOnFall = false;
    int ExpOnKill = 0;
    int MoneyOnKill = 0;

    using PlayableElement::Initialize;
    using PlayableElement::Kill;
    using PlayableElement::SpawnMockup;

    // The counted death.
    void Kill(engine::Vector2 damageFrom) override;
    Mockup* SpawnMockup(engine::Vector2 damageFrom) override;
    // Only one wreck is made at a time for every kind but Unit.
    Mockup* GetMockup() override;
    // Full health, not killed, then placed (spawners).
    virtual void Initialize(engine::Vector3 worldPos);
    virtual void SetPosition(engine::Vector3 pos);
    // The counted death from its own position.
    virtual void KillLocal();

    void OnCollisionEnter2D(engine::Collision2D& collision) override;

    static void Register();
};

}  // namespace Skivra
