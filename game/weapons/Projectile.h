#pragma once

#include "engine/core/Handle.h"
#include "engine/render/TrailRenderer.h"
#include "game/elements/PlayableElement.h"

namespace Skivra {

// A pooled bullet or rocket: it flies straight at constant speed, hits the first damageable
// element it touches and dies on any contact. Its lifetime when it touches nothing comes from
// its template (a deactivation timer).
class Projectile : public PlayableElement {
public:
    engine::Handle<engine::TrailRenderer> Trail;
    float Damage = 0;

    using PlayableElement::Initialize;
    // Placed, activated, turned along the direction and launched.
    void Initialize(engine::Vector3 worldPos, engine::Vector2 worldDirection, float speed,
                    float damage);
    // Back to the pool, its trail forgotten.
    void Deactivate() override;
    void Activate() override;

    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Register();

private:
    void OnContact(engine::Collider2D& other);
    void ClearTrail();
};

}  // namespace Skivra
