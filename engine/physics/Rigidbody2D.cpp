/*
 * Keeps a Box2D body in step with a component and its transform. Join creates the body from the
 * fields and takes over colliders below it; Leave undoes this. In between, Sync pushes fields that
 * differ from _applied, PrepareMoves turns a pending move into a velocity for the coming step,
 * FinishStep takes that velocity out again and tells whether the body moved, and WriteTransform
 * copies the pose to the transform. Without a body, velocities are held in _velocity and
 * _angularVelocity, and the pose comes from the transform. Angles are in degrees on the
 * component's side and in radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {

constexpr float kPi = Mathf::PI;
constexpr float kDegToRad = Mathf::Deg2Rad;
constexpr float kRadToDeg = Mathf::Rad2Deg;
// Box2D clamps motion per step at 2 m and a quarter turn; moves beyond these teleport.
constexpr float kMaxMoveDistance = 0.95f * b2_maxTranslation;
// With the 5% margin the limits are 1.9 m and 85.5 degrees per step, which leaves some room for
// velocity that the step itself adds.
constexpr float kMaxMoveAngle = 0.95f * b2_maxRotation;
// Floor for zero and negative masses, which Box2D would otherwise replace with 1 kg.
constexpr float kMinMass = 1e-4f;

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// The angle from `from` to `to` the shorter way, both in radians; in (-pi, pi].
float ShortestTurn(float from, float to) {
    // fmod keeps the sign of the difference and removes whole turns, which matter because a body's
    // angle is not wrapped. From 350 to 10 degrees the difference is -340, which the last
    // correction turns into +20.
    float d = std::fmod(to - from, 2 * kPi);
    if (d > kPi) d -= 2 * kPi;
    if (d <= -kPi) d += 2 * kPi;
    return d;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Does nothing if OnDisable has already run, since Leave returns when there is no body.
    Leave();
}

void Rigidbody2D::OnEnable() {
    Join();
}

void Rigidbody2D::OnDisable() {
    Leave();
}

Vector2 Rigidbody2D::velocity() const {
    if (!_body) return _velocity;
    const b2Vec2 v = _body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
    if (_body) {
        _body->SetLinearVelocity({v.x, v.y});
        // Zero does not wake the body, so code that stops it every frame still lets it sleep.
        if (v.x != 0 || v.y != 0) PhysicsWorld::Wake(_body);
    } else {
        // Held until Join passes it to the new body.
        _velocity = v;
    }
}

float Rigidbody2D::angularVelocity() const {
    return _body ? _body->GetAngularVelocity() * kRadToDeg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    if (_body) {
        _body->SetAngularVelocity(degreesPerSecond * kDegToRad);
        if (degreesPerSecond != 0) PhysicsWorld::Wake(_body);
    } else {
        _angularVelocity = degreesPerSecond;
    }
}

Vector2 Rigidbody2D::position() const {
    if (!_body) {
        const Vector3 p = transform().position();
        return {p.x, p.y};
    }
    const b2Vec2 p = _body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return _body ? _body->GetAngle() * kRadToDeg : transform().rotationZ();
}

// Only records the target; PrepareMoves carries it out. A second call before then replaces the
// first, and a target set without a body waits for one.
void Rigidbody2D::MovePosition(Vector2 target) {
    if (!std::isfinite(target.x) || !std::isfinite(target.y)) return;
    _hasMovePosition = true;
    _movePosition = target;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    _hasMoveRotation = true;
    _moveRotation = degrees;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    // The fields decide, even before they have reached the body.
    if (!_body || bodyType != RigidbodyType2D::Dynamic || !simulated) return;
    if (!std::isfinite(force.x) || !std::isfinite(force.y)) return;
    if (mode == ForceMode2D::Impulse) {
        // An impulse changes the velocity at once, while a force is gathered and acts over the
        // next step. The true argument wakes the body.
        _body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    } else {
        _body->ApplyForceToCenter({force.x, force.y}, true);
    }
}

void Rigidbody2D::Join() {
    if (_body) return;
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) return;
    _system = system;

    // Records the pose the body is created with, so that Sync reacts only to later changes of the
    // transform.
    _synced.Read(transform());
    b2BodyDef def;
    def.type = ToB2(bodyType);
    def.position = {_synced.position.x, _synced.position.y};
    def.angle = _synced.radians();
    def.linearVelocity = {_velocity.x, _velocity.y};
    def.angularVelocity = _angularVelocity * kDegToRad;
    def.gravityScale = gravityScale;
    def.linearDamping = std::max(0.0f, drag);
    def.angularDamping = std::max(0.0f, angularDrag);
    def.fixedRotation = freezeRotation;
    def.enabled = simulated;
    _body = _system->world().CreateBody(def);
    // Holds the raw field values, not the clamped ones: a drag of -1 is applied as 0 but
    // remembered as -1, so Sync does not see a change each time.
    _applied = {bodyType, gravityScale, mass, drag, angularDrag, freezeRotation, simulated};
    _system->AddBody(*this);

    // Colliders below that stood on their own, or on a body farther up, now move with us.
    for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>()) {
        // Takes only colliders already attached in this system whose own search now ends at this
        // body; those that belong to a nearer one stay there. A fixture cannot change bodies,
        // hence Detach and Attach.
        if (c->_body && c->_rigidbody != this && c->_system == _system && c->FindBody() == this) {
            c->Detach();
            c->Attach();
        }
    }
    // Waits for the colliders, because the centre and the inertia come from their fixtures.
    UpdateMass();
    ApplyInterpolation();
}

void Rigidbody2D::ApplyInterpolation() {
    // A static body never moves in a step: nothing to draw between steps.
    const RigidbodyInterpolation2D wanted = _body && bodyType != RigidbodyType2D::Static
                                                ? interpolation
                                                : RigidbodyInterpolation2D::None;
    if (wanted == _interpolating) return;  // the usual case, checked before every query
    World* world = World::Current();
    // _interpolating keeps its old value here, so a later call tries again once there is a world.
    if (!world) return;
    _interpolating = wanted;
    if (wanted == RigidbodyInterpolation2D::None)
        world->interpolation().Remove(transform());
    else
        world->interpolation().Add(transform(), wanted == RigidbodyInterpolation2D::Extrapolate
                                                    ? InterpolationMode::Extrapolate
                                                    : InterpolationMode::Interpolate);
}

void Rigidbody2D::Leave() {
    if (!_body) return;
    // Makes UpdateMass return early while the colliders detach; the body is about to go anyway.
    _leaving = true;
    // A copy, so that detaching cannot disturb the loop and the same colliders can be offered a
    // new body at the end.
    const std::vector<Collider2D*> colliders = _colliders;
    for (Collider2D* c : colliders) c->Detach();
    _system->world().DestroyBody(_body);
    _body = nullptr;
    _system->RemoveBody(*this);
    _leaving = false;
    // With _body already null the wanted mode is None, which takes the transform off the
    // interpolation list.
    ApplyInterpolation();
    // A body that comes back starts at rest, with nothing pending.
    _velocity = {};
    _angularVelocity = 0;
    _hasMovePosition = _hasMoveRotation = false;
    // Otherwise FinishStep would mix velocities saved from the old body into the next one.
    _linearOverridden = _angularOverridden = false;
    // Colliders that stay in the world find another body up the hierarchy, or stand alone.
    for (Collider2D* c : colliders)
        if (c->isActiveAndEnabled()) c->Attach();
}

// Keeps the centre and the shape of the mass that Box2D derives from the fixtures, but scales the
// total to the mass field. Must run again after whatever makes Box2D recompute the mass.
void Rigidbody2D::UpdateMass() {
    if (!_body || _leaving || _body->GetType() != b2_dynamicBody) return;
    _body->ResetMassData();  // from the colliders' areas, for the centre and the spread
    b2MassData md;
    _body->GetMassData(&md);
    // A mass that is not finite counts as 1.
    const float m = std::max(kMinMass, std::isfinite(mass) ? mass : 1.0f);
    const float c2 = b2Dot(md.center, md.center);
    if (md.mass > 0 && md.I > 0) {
        // Box2D gives the inertia about the body's origin, and only the part about the centre of
        // mass scales this way. With mass 2, centre 3 m off and inertia 20, the central part is 20
        // - 18 = 2; for a wanted mass of 4 it becomes 4, and moving it back to the origin gives 4
        // + 36 = 40.
        const float centralI = (md.I - md.mass * c2) * (m / md.mass);
        md.I = centralI + m * c2;
    } else {
        // No area (lines only, or no collider): spin like a disc of radius 1.
        md.center.SetZero();
        md.I = 0.5f * m;
    }
    md.mass = m;
    _body->SetMassData(&md);
}

void Rigidbody2D::Sync(bool poses) {
    if (!_body) return;
    // Kept to tell at the end whether any field changed, since _applied is updated along the way.
    const Applied before = _applied;
    if (bodyType != _applied.bodyType) {
        // SetType makes Box2D recompute the mass from the fixtures, so UpdateMass has to put ours
        // back. SetFixedRotation below does the same.
        _body->SetType(ToB2(bodyType));
        _applied.bodyType = bodyType;
        UpdateMass();
    }
    if (gravityScale != _applied.gravityScale) {
        _body->SetGravityScale(gravityScale);
        _applied.gravityScale = gravityScale;
    }
    if (drag != _applied.drag) {
        _body->SetLinearDamping(std::max(0.0f, drag));
        _applied.drag = drag;
    }
    if (angularDrag != _applied.angularDrag) {
        _body->SetAngularDamping(std::max(0.0f, angularDrag));
        _applied.angularDrag = angularDrag;
    }
    if (freezeRotation != _applied.freezeRotation) {
        _body->SetFixedRotation(freezeRotation);
        _applied.freezeRotation = freezeRotation;
        UpdateMass();
    }
    if (mass != _applied.mass) {
        _applied.mass = mass;
        UpdateMass();
    }
    if (simulated != _applied.simulated) {
        // Leaving ends its contacts: what rested on it must not hang in the air.
        if (!simulated) _system->world().WakeAround(_body);
        // Disabling destroys the contacts and broad-phase entries that WakeAround reads, so it
        // comes second.
        _body->SetEnabled(simulated);  // ends or restarts its contacts
        _applied.simulated = simulated;
    }
    // A sleeping body would not feel a new gravity, mass or type until touched.
    if (!(before == _applied)) PhysicsWorld::Wake(_body);
    ApplyInterpolation();

    // With poses false only the fields are pushed and the transform is not looked at.
    if (poses && _synced.TeleportIfMoved(*_body, transform())) _system->world().WakeMoved(_body);
}

// Needs a body and a dt above zero, as it divides by dt. The start pose is taken before any jump
// below, so FinishStep counts a jump as movement too.
void Rigidbody2D::PrepareMoves(float dt) {
    const b2Vec2 start = _body->GetPosition();
    _stepStartPosition = {start.x, start.y};
    _stepStartAngle = _body->GetAngle();
    if (!_hasMovePosition && !_hasMoveRotation) return;
    const bool dynamic = _body->GetType() == b2_dynamicBody;
    const bool moves = simulated && _body->GetType() != b2_staticBody;

    if (_hasMovePosition) {
        _hasMovePosition = false;
        const b2Vec2 target{_movePosition.x, _movePosition.y};
        const b2Vec2 delta = target - _body->GetPosition();
        // FinishStep gives this back, so a move does not change the velocity the body had before
        // it.
        _savedVelocity = velocity();
        if (!moves || delta.Length() > kMaxMoveDistance) {
            // Too far for one step: jump, and stand still for the step so it ends there.
            _body->SetTransform(target, _body->GetAngle());
            _system->world().WakeMoved(_body);
            _moveVelocity = {};
        } else {
            // Damping slows a dynamic body before it moves; start that much faster.
            const float boost = dynamic ? 1 + dt * _body->GetLinearDamping() : 1;
            // Box2D divides a dynamic body's velocity by 1 + dt * damping before moving it. For
            // 0.1 m with dt 0.02 and damping 5, boost is 1.1 and v is 5.5 m/s; damping brings it
            // to 5 m/s, which covers 0.1 m in the step.
            const b2Vec2 v = (boost / dt) * delta;
            _moveVelocity = {v.x, v.y};
        }
        _body->SetLinearVelocity({_moveVelocity.x, _moveVelocity.y});
        _linearOverridden = true;
    }
    if (_hasMoveRotation) {
        _hasMoveRotation = false;
        const float target = _moveRotation * kDegToRad;
        const float turn = ShortestTurn(_body->GetAngle(), target);
        _savedAngular = _body->GetAngularVelocity();
        if (!moves || std::abs(turn) > kMaxMoveAngle || _body->IsFixedRotation()) {
            // Adds the turn to the current angle instead of setting the target, so whole turns are
            // kept: a body at 370 degrees sent to 20 ends at 380. The position is read afresh
            // because the move above may have changed it.
            _body->SetTransform(_body->GetPosition(), _body->GetAngle() + turn);
            _system->world().WakeMoved(_body);
            _moveAngular = 0;
        } else {
            const float boost = dynamic ? 1 + dt * _body->GetAngularDamping() : 1;
            _moveAngular = boost * turn / dt;
        }
        _body->SetAngularVelocity(_moveAngular);
        _angularOverridden = true;
    }
}

// Call once after the step that PrepareMoves prepared. Returns true if the pose differs from the
// one recorded there.
bool Rigidbody2D::FinishStep() {
    if (_linearOverridden) {
        // Keep what the step added (gravity, contacts), drop the move itself.
        const b2Vec2 now = _body->GetLinearVelocity();
        // For example, a saved 1 m/s, a move at 5 m/s and 4.8 m/s after the step leave 1 + 4.8 - 5
        // = 0.8 m/s.
        _body->SetLinearVelocity({_savedVelocity.x + now.x - _moveVelocity.x,
                                  _savedVelocity.y + now.y - _moveVelocity.y});
        _linearOverridden = false;
    }
    if (_angularOverridden) {
        _body->SetAngularVelocity(_savedAngular + _body->GetAngularVelocity() - _moveAngular);
        _angularOverridden = false;
    }
    const b2Vec2 p = _body->GetPosition();
    // Exact comparison is enough: a body the step left alone, such as a sleeping one, keeps
    // identical values.
    return p.x != _stepStartPosition.x || p.y != _stepStartPosition.y ||
           _body->GetAngle() != _stepStartAngle;
}

void Rigidbody2D::WriteTransform() {
    const b2Vec2 p = _body->GetPosition();
    Transform& t = transform();
    // Physics knows only x and y; the depth stays as the transform has it.
    t.SetPosition({p.x, p.y, t.position().z});
    // Box2D's angle grows with every turn and can be negative: -450 degrees becomes -90 here and
    // 270 after the correction.
    float degrees = std::fmod(_body->GetAngle() * kRadToDeg, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    t.SetRotationZ(degrees);
}

void Rigidbody2D::ReadBackTransform() {
    // Taken from the transform rather than the body, so that the conversion and wrapping in
    // WriteTransform do not look like a move made from outside.
    _synced.Read(transform());
}

void Rigidbody2D::Register() {
    Registry::Enum<RigidbodyType2D>("RigidbodyType2D", {{"Dynamic", RigidbodyType2D::Dynamic},
                                                        {"Kinematic", RigidbodyType2D::Kinematic},
                                                        {"Static", RigidbodyType2D::Static}});
    Registry::Enum<RigidbodyInterpolation2D>(
        "RigidbodyInterpolation2D", {{"None", RigidbodyInterpolation2D::None},
                                     {"Interpolate", RigidbodyInterpolation2D::Interpolate},
                                     {"Extrapolate", RigidbodyInterpolation2D::Extrapolate}});
    Registry::Enum<ForceMode2D>("ForceMode2D",
                                {{"Force", ForceMode2D::Force}, {"Impulse", ForceMode2D::Impulse}});
    // Lists the settings only; velocities and pending moves are run-time state and are left out.
    Registry::Register<Rigidbody2D>("Rigidbody2D", [](Fields<Rigidbody2D>& f) {
        f.Field("bodyType", &Rigidbody2D::bodyType);
        f.Field("gravityScale", &Rigidbody2D::gravityScale);
        f.Field("mass", &Rigidbody2D::mass);
        f.Field("drag", &Rigidbody2D::drag);
        f.Field("angularDrag", &Rigidbody2D::angularDrag);
        f.Field("freezeRotation", &Rigidbody2D::freezeRotation);
        f.Field("simulated", &Rigidbody2D::simulated);
        f.Field("interpolation", &Rigidbody2D::interpolation);
    });
}

}  // namespace engine
