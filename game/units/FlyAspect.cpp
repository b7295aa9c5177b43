/*
 * Drives fliers by giving their body a velocity on every physics step. A speed change sets
 * rotation and mirroring once, and each step then reads the heading back from the transform's
 * right axis. The floater keeps the horizontal part of that velocity but supplies its own vertical
 * part, which a routine fades out and back in around each turn. Awake has to run before the first
 * SetActive, because speed rolls start from the value saved there.
 */
#include "game/units/FlyAspect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/foundation/Constants.h"
#include "game/units/LookRotation.h"
#include "game/units/Unit.h"

namespace Skivra {

void FlyAspect::Awake() {
    _initialSpeed = Speed;
}

void FlyAspect::SetActive(bool /*isActive*/) {
    UnitAspect::SetActive(true);
    ModifySpeed();
}

void FlyAspect::ModifySpeed() {
    // Rolls from the saved speed, not the current one, so repeated rolls can't drift: 5 with a
    // range of 1 stays within 4 to 6.
    SetSpeed(_initialSpeed + engine::Random::Range(-SpeedRandomRange, SpeedRandomRange));
}

void FlyAspect::SetSpeed(float speed) {
    Speed = speed;
    // The sign ends up as the nose angle, 0 or 180 degrees. A speed of zero leaves the nose where
    // it was.
    SetDirection({speed, 0});
}

void FlyAspect::SetDirection(engine::Vector2 d) {
    if (d.magnitude() <= 1e-6f) return;
    engine::Transform& t = transform();
    engine::Vector3 euler = t.localEulerAngles();
    euler.z = engine::Mathf::Atan2Deg(d.y, d.x);
    t.SetLocalEulerAngles(euler);
    // Turned half round, the sprite would hang upside down: mirror it upright instead.
    engine::Vector3 scale = t.localScale();
    // Taking the absolute value first lets repeated calls give the same result instead of flipping
    // back and forth.
    scale.y = std::abs(scale.y) * (d.x < 0 ? -1.0f : 1.0f);
    t.SetLocalScale(scale);
}

engine::Vector2 FlyAspect::FlightVelocity(float speed) {
    const engine::Vector3 right = transform().right();
    // The rotation already holds the sign: at speed -5 the nose points left, and (-1, 0) times 5
    // gives -5. Using the signed speed would send it right.
    return engine::Vector2{right.x, right.y} * std::abs(speed);
}

void FlyAspect::Move(float speed) {
    if (engine::Rigidbody2D* body = CachedRigidbody()) body->SetVelocity(FlightVelocity(speed));
}

void FlyAspect::OnTriggerEnter2D(engine::Collider2D& other) {
    Unit* unit = GetComponentInParent<Unit>();
    if (!unit) return;
    if (other.CompareTag(Constants::GroundTag))
        unit->Kill();
    else if (other.CompareTag(Constants::DeathBorderTag))
        unit->Dispose();
}

void FloaterAspect::OnDisable() {
    // Deactivation stops the slow-down routine; the next life starts at full speed.
    _isSlowing = false;
    _speedModification = 1;
}

void FloaterAspect::SetActive(bool isActive) {
    FlyAspect::SetActive(isActive);
    if (isActive) RollRange();
}

void FloaterAspect::RollRange() {
    _bounds.MinHeight = engine::Random::Range(Bounds.MinHeight, Bounds.MaxHeight);
    // The upper limit is rolled from the new lower one, so the band can't be inverted: from -2 to
    // 6, a lower limit of 1 leaves 1 to 6 for the upper.
    _bounds.MaxHeight = engine::Random::Range(_bounds.MinHeight, Bounds.MaxHeight);
}

void FloaterAspect::SwitchDirection() {
    RollRange();
    _direction = -_direction;
}

void FloaterAspect::Move(float speed) {
    engine::Rigidbody2D* body = CachedRigidbody();
    if (!body) return;
    const engine::Vector2 flight = FlightVelocity(speed);
    body->SetVelocity({flight.x, std::abs(Speed) * _direction * _speedModification});
    if (_isSlowing) return;
    const float y = transform().position().y;
    // Direction and limit are tested together, so a floater still outside the band after turning
    // back doesn't start another turn.
    if ((_direction > 0 && y >= _bounds.MaxHeight) || (_direction < 0 && y <= _bounds.MinHeight))
        StartRoutine(SlowDownRoutined());
}

float FloaterAspect::ClampedSlowSpeed() const {
    // 1 or more would never slow down, 0 would divide by zero on the way back.
    return std::clamp(SlowSpeed, 0.01f, 0.99f);
}

engine::Routine FloaterAspect::SlowDownRoutined() {
    _isSlowing = true;
    const float slow = ClampedSlowSpeed();
    _speedModification = 1;
    // Multiplying only approaches zero, so the fade ends at a tenth. A factor of 0.5 takes four
    // steps, down to 0.0625, and four more to return to 1.
    while (std::abs(_speedModification) > 0.1f) {
        _speedModification *= slow;
        co_await engine::Wait::FixedStep();
    }
    SwitchDirection();
    while (std::abs(_speedModification) < 1) {
        // The cap makes the way back end at exactly full speed.
        _speedModification = std::min(_speedModification / slow, 1.0f);
        co_await engine::Wait::FixedStep();
    }
    _isSlowing = false;
}

void FlyAspect::Register() {
    engine::Registry::Register<FlyAspect>("FlyAspect", [](engine::Fields<FlyAspect>& f) {
        f.Inherit<BaseObject>();
        f.Field("Speed", &FlyAspect::Speed);
        f.Field("SpeedRandomRange", &FlyAspect::SpeedRandomRange);
    });
}

void FloaterAspect::Register() {
    engine::Registry::Record<HeightBounds>("HeightBounds", [](engine::Fields<HeightBounds>& f) {
        f.Field("MaxHeight", &HeightBounds::MaxHeight);
        f.Field("MinHeight", &HeightBounds::MinHeight);
    });
    engine::Registry::Register<FloaterAspect>("FloaterAspect",
                                              [](engine::Fields<FloaterAspect>& f) {
                                                  f.Inherit<FlyAspect>();
                                                  f.Field("Bounds", &FloaterAspect::Bounds);
                                                  f.Field("SlowSpeed", &FloaterAspect::SlowSpeed);
                                              });
}

}  // namespace Skivra
