#pragma once

#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "game/units/UnitAspect.h"

namespace Skivra {

// Flies a unit straight along its nose at Speed (re-rolled within SpeedRandomRange at every
// switch of its aspects; the sign gives the direction). The ground kills it without a wreck
// or reward; a "DeathBorder" returns it to the pool.
class FlyAspect : public UnitAspect {
public:
    float Speed = 0;
    float SpeedRandomRange = 1;

    void Awake() override;
    void FixedUpdate() override { Move(Speed); }
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Whatever the value: the aspect stays on and its speed is rolled again.
    void SetActive(bool isActive) override;
    void SetSpeed(float speed);
    void ModifySpeed();
    // Turns the nose along d. A flight to the left is mirrored upright rather than upside down.
    void SetDirection(engine::Vector2 d);
    virtual void Move(float speed);

    float initialSpeed() const { return _initialSpeed; }

    static void Register();

protected:
    engine::Vector2 FlightVelocity(float speed);

private:
    float _initialSpeed = 0;
};

// The height band a floater turns round in.
struct HeightBounds {
    float MaxHeight = 0;
    float MinHeight = 0;
};

// A flier that also rises and sinks within a height band, slowing down before it turns.
class FloaterAspect : public FlyAspect {
public:
    HeightBounds Bounds;
    float SlowSpeed = 0.99f;  // per physics step while slowing, kept within 0.01 … 0.99

    void OnDisable() override;

    void SetActive(bool isActive) override;
    void Move(float speed) override;
    void RollRange();
    void SwitchDirection();

    const HeightBounds& currentBounds() const { return _bounds; }
    float verticalDirection() const { return _direction; }
    bool isSlowing() const { return _isSlowing; }
    float speedModification() const { return _speedModification; }

    static void Register();

private:
    engine::Routine SlowDownRoutined();
    float ClampedSlowSpeed() const;

    HeightBounds _bounds;
    float _direction = 1;
    bool _isSlowing = false;
    float _speedModification = 1;
};

}  // namespace Skivra
