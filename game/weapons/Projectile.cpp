/*
 * A shot is launched by Initialize and ends at its first contact, found either by a sweep in each
 * physics step or by a trigger callback. Both routes meet in OnContact, which deals the damage and
 * kills the shot. Activation and deactivation each clear the trail, so a reused shot does not show
 * its previous flight.
 */
#include "game/weapons/Projectile.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "game/weapons/Sweep.h"

namespace Skivra {

void Projectile::Initialize(engine::Vector3 worldPos, engine::Vector2 worldDirection, float speed,
                            float damage) {
    // Placed before activation, because enabling clears the trail; the other order could draw a
    // streak from the old position.
    transform().SetPosition(worldPos);
    gameObject().SetActive(true);
    // A direction of (0, 1) gives 90 degrees, so the template is expected to point along +x.
    transform().SetRotationZ(std::atan2(worldDirection.y, worldDirection.x) *
                             engine::Mathf::Rad2Deg);
    if (engine::Rigidbody2D* body = CachedRigidbody())
        body->SetVelocity(worldDirection.normalized() * speed);
    Damage = damage;
}

void Projectile::OnEnable() {
    PlayableElement::OnEnable();
    Activate();
}

void Projectile::Activate() {
    ClearTrail();
}

void Projectile::Deactivate() {
    Dispose();
    ClearTrail();
}

void Projectile::ClearTrail() {
    if (Trail) Trail->Clear();
}

void Projectile::FixedUpdate() {
    engine::Rigidbody2D* body = CachedRigidbody();
    if (!body || _isKilled) return;
    if (engine::RaycastHit2D hit = SweepAhead(*body)) {
        // Moved to the point of impact first, so the shot dies there rather than where the step
        // began.
        transform().SetPosition({hit.point.x, hit.point.y, transform().position().z});
        OnContact(*hit.collider);
    }
}

void Projectile::OnTriggerEnter2D(engine::Collider2D& other) {
    OnContact(other);
}

void Projectile::OnContact(engine::Collider2D& other) {
    // A second contact of the same step finds the shot spent already.
    if (_isKilled || !isActiveAndEnabled()) return;
    // Whatever has no element, such as plain scenery, takes no damage but still ends the shot.
    if (PlayableElement* element = ElementOf(other)) element->Hit(Damage);
    Kill();
}

void Projectile::Register() {
    engine::Registry::Register<Projectile>("Projectile", [](engine::Fields<Projectile>& f) {
        f.Inherit<PlayableElement>();
        f.Field("Trail", &Projectile::Trail);
        f.Field("Damage", &Projectile::Damage);
    });
}

}  // namespace Skivra
