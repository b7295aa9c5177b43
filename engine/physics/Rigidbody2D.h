#pragma once

#include <vector>

#include "engine/core/Object.h"  // GameObject and Component
#include "engine/math/Vector.h"
#include "engine/physics/SyncedPose.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsSystem;

// Dynamic bodies move by forces, gravity and contacts; kinematic bodies move only by their
// velocity and push dynamic ones; static bodies do not move. Box2D makes no contacts between
// two bodies that are not dynamic: a body that must meet static or kinematic triggers
// (ground, borders, the finish line) is dynamic, with gravityScale 0 when it flies.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: applied over the next step only (a = F / mass). Impulse: an instant change of
// momentum (velocity += J / mass).
enum class ForceMode2D { Force, Impulse };

// How a window draws the body (and its children) between physics steps: at its latest step
// pose, between its two latest step poses, or ahead of the latest along its motion. Only the
// drawing changes: the transform always holds the pose of the latest step (see
// engine/core/Interpolation.h); headless runs draw the step poses.
enum class RigidbodyInterpolation2D { None, Interpolate, Extrapolate };

// An object's body in the physics world. It joins the world when it becomes active and
// enabled, leaves when deactivated or disabled (and comes back at rest), and dies with its
// object. After every physics step it writes its pose into its transform; writing the
// transform (position or rotation) teleports the body there before the next step or query,
// keeping its velocity.
//
// Designer fields may change at any time and take effect before the next step or query.
class Rigidbody2D : public Component {
public:
    static constexpr int ExecutionOrder = -1000;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;
    float mass = 1;  // kilograms, however large the colliders
    float drag = 0;  // linear damping per second
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    // Off: the body neither moves nor touches anything (its contacts end), but stays joined.
    bool simulated = true;
    RigidbodyInterpolation2D interpolation = RigidbodyInterpolation2D::None;

    ~Rigidbody2D() override;

    // World units per second. Set while out of the world, it is used when the body joins.
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    float speed() const { return velocity().magnitude(); }
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // The body's pose as the physics world has it (the transform's when out of the world).
    Vector2 position() const;
    float rotation() const;  // degrees

    // Where the next step takes the body: over that step, by a velocity for the one step, so
    // it pushes and is stopped like any motion (a jump farther than 2 m teleports). The
    // velocity the body had before comes back after the step.
    void MovePosition(Vector2 position);
    // The angle (degrees) the body has after the next step; it turns the shorter way.
    void MoveRotation(float degrees);
    // Nothing while the body is out of the world or not dynamic.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    bool inWorld() const { return _body != nullptr; }
    b2Body* body() const { return _body; }  // for the physics module

    void OnEnable() override;
    void OnDisable() override;

    // Registers the component with its enumerations.
    static void Register();

private:
    friend class Collider2D;
    friend class PhysicsSystem;

    struct Applied {
        RigidbodyType2D bodyType;
        float gravityScale, mass, drag, angularDrag;
        bool freezeRotation, simulated;
        bool operator==(const Applied&) const = default;
    };

    void Join();
    void Leave();
    void UpdateMass();
    // Before a step or query: designer fields, then (with `poses`) a teleport if the
    // transform was written.
    void Sync(bool poses);
    // Registers the body's transform for drawing between steps as `interpolation` asks.
    void ApplyInterpolation();
    void PrepareMoves(float dt);
    bool FinishStep();  // undoes move velocities; true if the pose changed in the step
    void WriteTransform();
    void ReadBackTransform();

    PhysicsSystem* _system = nullptr;
    b2Body* _body = nullptr;
    std::vector<Collider2D*> _colliders;
    Applied _applied{};
    RigidbodyInterpolation2D _interpolating = RigidbodyInterpolation2D::None;
    bool _leaving = false;
    Vector2 _velocity;           // while out of the world
    float _angularVelocity = 0;  // degrees per second, while out of the world
    SyncedPose _synced;          // the transform's pose after the latest write or teleport
    Vector2 _stepStartPosition;  // the body's pose when the step began
    float _stepStartAngle = 0;   // radians
    bool _hasMovePosition = false;
    bool _hasMoveRotation = false;
    Vector2 _movePosition;
    float _moveRotation = 0;  // degrees
    bool _linearOverridden = false;
    bool _angularOverridden = false;
    Vector2 _savedVelocity;
    Vector2 _moveVelocity;
    float _savedAngular = 0;  // radians per second
    float _moveAngular = 0;
};

}  // namespace engine
