#pragma once

#include <cstdint>

#include "game/elements/PlayableElement.h"
#include "game/foundation/GameEnums.h"

namespace Skivra {

// A level element that is counted and rewarded when it dies: its kind and rewards go out on
// OnElementKilledSignal, and a building's death shakes the camera.
class SceneElement : public PlayableElement {
public:
    SceneElementType Type = SceneElementType::Unit;
    // Dies when it collides with the ground.
    bool DestroyOnFall = false;
    std::int32_t ExpOnKill = 0;
    std::int32_t MoneyOnKill = 0;

    static void Register();

    // The counted death; a plain Kill() goes without reward or report.
    void Kill(engine::Vector2 damageFrom) override;
    using PlayableElement::Kill;
    virtual void Initialize(engine::Vector3 worldPos);
    using PlayableElement::Initialize;
    virtual void SetPosition(engine::Vector3 pos);
    virtual void KillLocal();

    void OnCollisionEnter2D(engine::Collision2D& collision) override;
};

}  // namespace Skivra
