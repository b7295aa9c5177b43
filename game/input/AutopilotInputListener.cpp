#include "game/input/AutopilotInputListener.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/data/SaveData.h"
#include "game/elements/SceneElement.h"
#include "game/foundation/Constants.h"
#include "game/input/CustomCursorController.h"
#include "game/level/CameraController.h"
#include "game/level/GameMaster.h"
#include "game/plane/Airplane.h"
#include "game/plane/BombLash.h"
#include "game/units/Consumable.h"
#include "game/units/SceneTree.h"

namespace Skivra {

using engine::Vector2;

namespace {

constexpr float kGravity = 9.81f;
constexpr float kBulletSpeed = 16;
// How far off the nose a target may be for the guns to open up.
constexpr float kFireCone = 6;
constexpr float kFireRange = 13;
constexpr float kMaxDive = 45;
constexpr float kClimb = 35;
// Within this distance of a flier the plane passes over or under it instead of at it.
constexpr float kPassDistance = 5;
// How far over or under a flier the plane passes: the planes are some 1 m tall.
constexpr float kPassClearance = 2.5f;
// How far past the level's ends the plane goes after an enemy.
constexpr float kChaseMargin = 6;

float AngleOf(Vector2 v) {
    return engine::Mathf::Atan2Deg(v.y, v.x);
}
Vector2 DirectionOf(float deg) {
    const float r = deg * engine::Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}
// The signed turn from a to b, -180 to 180.
float TurnBetween(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// Where on a kind of element to aim: its feet are at its position.
float AimHeight(SceneElementType type) {
    switch (type) {
        case SceneElementType::Unit:
            return 0.5f;
        case SceneElementType::Tank:
            return 0.5f;
        case SceneElementType::Cannon:
            return 0.5f;
        case SceneElementType::Building:
            return 1.0f;
        case SceneElementType::Airplane:
            return 0;
    }
    return 0;
}

// The bombs from best to plainest.
constexpr std::array<BombType, 4> kBetterBombs{BombType::BombPremium, BombType::Bomb3,
                                               BombType::Bomb2, BombType::Bomb1};

}  // namespace

AutopilotInputListener::AutopilotInputListener(CustomCursorController* cursor,
                                               Skivra::Airplane& plane)
    : InputListenerBase(plane) {
    // Nobody points: the cursor stays off.
    if (cursor) cursor->SetActive(false);
    // The level's ends are where the camera stops following.
    if (const auto* camera = engine::FindObjectOfType<CameraController>()) {
        _levelLeft = camera->Limits.xMin();
        _levelRight = camera->Limits.xMax();
    }
    if (const engine::GameObject* finish = engine::FindWithTag(Constants::FlyEndTag)) {
        const engine::Vector3 p = finish->transform().position();
        _finish = Vector2{p.x, p.y};
    }
}

Vector2 AutopilotInputListener::Position() const {
    const engine::Vector3 p = Airplane->transform().position();
    return {p.x, p.y};
}

Vector2 AutopilotInputListener::Heading() const {
    const engine::Vector3 r = Airplane->transform().right();
    return Vector2{r.x, r.y}.normalized();
}

float AutopilotInputListener::GroundAt(float x) {
    static const engine::LayerMask ground = engine::LayerMask::GetMask({"Ground"});
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({x, 40}, {0, -1}, 100, ground);
    // Past the end of the ground the plane keeps to the last height it saw.
    if (hit.collider) _lastGround = hit.point.y;
    return _lastGround;
}

float AutopilotInputListener::HeightAbove() {
    const Vector2 p = Position();
    return p.y - GroundAt(p.x);
}

void AutopilotInputListener::Update() {
    Skivra::Airplane* plane = Airplane.get();
    if (!plane || !plane->IsAlive()) return;
    _wantGuns = _wantBomb = _wantBoost = false;
    if (const engine::Camera* camera = engine::Camera::main()) _view = camera->ViewAt(0);
    if (engine::Time::time() >= _nextScan) {
        _nextScan = engine::Time::time() + ScanInterval;
        Look();
    }
    Steer();
    InputListenerBase::Update();
}

// What is in view: the enemies (trees are scenery) and the pickups.
void AutopilotInputListener::Look() {
    _enemies.clear();
    _pickups.clear();
    _mines.clear();
    const engine::ViewRect& v = _view;
    auto inView = [&](Vector2 p) {
        return p.x > v.xMin - 1 && p.x < v.xMax + 1 && p.y > v.yMin - 1 && p.y < v.yMax + 1;
    };
    for (SceneElement* e : engine::FindObjectsOfType<SceneElement>()) {
        if (!e->IsAlive() || !e->gameObject().activeInHierarchy() || dynamic_cast<SceneTree*>(e))
            continue;
        const engine::Vector3 p = e->transform().position();
        if (inView({p.x, p.y})) _enemies.emplace_back(e);
    }
    for (Consumable* c : engine::FindObjectsOfType<Consumable>()) {
        if (!c->gameObject().activeInHierarchy()) continue;
        const engine::Vector3 p = c->transform().position();
        if (!inView({p.x, p.y})) continue;
        if (c->IsMine())
            _mines.emplace_back(c);
        else
            _pickups.push_back({p.x, p.y});
    }
}

bool AutopilotInputListener::Prefers(const SceneElement& element) const {
    const GameMaster* master = GameMaster::Instance();
    const EndgameMode goal = master ? master->EndgamCondition : EndgameMode::KillAllUnits;
    switch (goal) {
        case EndgameMode::KillAllUnits:
            return element.Type != SceneElementType::Airplane &&
                   element.Type != SceneElementType::Building;
        case EndgameMode::KillTargets:
            return std::any_of(master->KillTargets.begin(), master->KillTargets.end(),
                               [&](const EndgameTarget& t) { return t.Element.get() == &element; });
        case EndgameMode::KillSelectedType:
            return element.Type == master->TargetsType;
        case EndgameMode::DestroyBuildings:
            return element.Type == SceneElementType::Building;
        case EndgameMode::Survive:
            return element.Type == SceneElementType::Airplane ||
                   element.Type == SceneElementType::Cannon;
        case EndgameMode::FlyThrough:
            return false;
    }
    return false;
}

std::optional<AutopilotInputListener::Target> AutopilotInputListener::ChooseTarget() const {
    const Vector2 pos = Position();
    const GameMaster* master = GameMaster::Instance();
    std::vector<SceneElement*> candidates;
    for (const auto& handle : _enemies)
        if (SceneElement* e = handle.get();
            e && e->IsAlive() && e->gameObject().activeInHierarchy())
            candidates.push_back(e);
    // The marked targets are shown by their markers wherever they are.
    if (master && master->EndgamCondition == EndgameMode::KillTargets)
        for (const EndgameTarget& t : master->KillTargets)
            if (SceneElement* e = t.Element.get();
                e && e->IsAlive() && e->gameObject().activeInHierarchy())
                candidates.push_back(e);

    SceneElement* best = nullptr;
    float bestScore = 0;
    for (SceneElement* e : candidates) {
        const engine::Vector3 p = e->transform().position();
        // What has left the level is let go.
        if (p.x < _levelLeft - kChaseMargin || p.x > _levelRight + kChaseMargin) continue;
        float score = (Vector2{p.x, p.y} - pos).magnitude();
        if (!Prefers(*e)) score = score * 2.5f + 12;
        if (!best || score < bestScore) {
            best = e;
            bestScore = score;
        }
    }
    if (!best) return std::nullopt;
    Target t;
    t.Element = best;
    const engine::Vector3 p = best->transform().position();
    t.Aim = {p.x, p.y + AimHeight(best->Type)};
    t.Flies = best->Type == SceneElementType::Airplane;
    return t;
}

void AutopilotInputListener::Steer() {
    const Vector2 pos = Position();
    const GameMaster* master = GameMaster::Instance();
    const bool flyThrough = master && master->EndgamCondition == EndgameMode::FlyThrough;

    _target = flyThrough ? std::nullopt : ChooseTarget();
    if (_target) {
        // How the target moves, from where it was a frame ago.
        const float dt = std::max(engine::Time::deltaTime(), 1e-4f);
        if (_lastTarget.get() == _target->Element.get())
            _target->Velocity = (_target->Aim - _lastTargetPos) / dt;
        _lastTarget = _target->Element;
        _lastTargetPos = _target->Aim;
    } else {
        _lastTarget.reset();
        _extending = false;
    }

    // Whatever crosses the nose is shot at.
    const Vector2 heading = Heading();
    for (const auto& handle : _enemies) {
        const SceneElement* e = handle.get();
        if (!e || !e->IsAlive()) continue;
        const engine::Vector3 p = e->transform().position();
        const Vector2 to = Vector2{p.x, p.y + AimHeight(e->Type)} - pos;
        if (to.magnitude() < kFireRange &&
            std::abs(TurnBetween(AngleOf(heading), AngleOf(to))) < kFireCone)
            _wantGuns = true;
    }

    // A flier about to ram the plane is dodged up or down first.
    if (const std::optional<float> dodge = Dodge(pos)) {
        Fly(*dodge);
        return;
    }
    if (flyThrough && _finish) {
        const float x = _finish->x;
        _wantBoost = true;
        const Vector2 aim{x + 5, GroundAt(pos.x) + CruiseHeight - 1};
        Fly(AngleOf(aim - pos));
        return;
    }
    if (_target) {
        Attack(*_target, pos);
        return;
    }
    // Nothing to shoot at: a pickup in view is worth a detour.
    for (Vector2 p : _pickups) {
        if ((p - pos).magnitude() < 14 && p.y - GroundAt(p.x) > SafeHeight + 0.5f) {
            Fly(AngleOf(p - pos));
            return;
        }
    }
    Patrol(pos);
}

std::optional<float> AutopilotInputListener::Dodge(Vector2 pos) {
    const engine::Rigidbody2D* body = Airplane->GetComponent<engine::Rigidbody2D>();
    const Vector2 own = body ? body->velocity() : Vector2{};
    const float forward = Heading().x >= 0 ? 1.0f : -1.0f;
    // Where a thing is from the plane when, as both fly on, it is about to hit it.
    auto onCollision = [&](const engine::Component& thing) {
        const engine::Rigidbody2D* other = thing.GetComponent<engine::Rigidbody2D>();
        const engine::Vector3 p = thing.transform().position();
        const Vector2 rel = Vector2{p.x, p.y} - pos;
        const Vector2 closing = (other ? other->velocity() : Vector2{}) - own;
        const float speed2 = closing.sqrMagnitude();
        if (speed2 < 1e-3f) return std::optional<Vector2>{};
        const float t = -Vector2::Dot(rel, closing) / speed2;
        if (t < 0 || t > 1.2f || (rel + closing * t).magnitude() > 1.8f)
            return std::optional<Vector2>{};
        return std::optional<Vector2>{rel};
    };
    std::optional<Vector2> threat;
    for (const auto& handle : _enemies) {
        const SceneElement* e = handle.get();
        if (e && e->IsAlive() && e->Type == SceneElementType::Airplane)
            if ((threat = onCollision(*e))) break;
    }
    // Mines hang in the air as they fall; one flown into costs much of the armour.
    if (!threat)
        for (const auto& handle : _mines)
            if (const Consumable* mine = handle.get();
                mine && mine->gameObject().activeInHierarchy())
                if ((threat = onCollision(*mine))) break;
    if (!threat) return std::nullopt;
    // Away from it: under it when there is room, over it otherwise.
    const bool under = threat->y > 0 && HeightAbove() > SafeHeight + 2.5f;
    const float angle = under ? -30.0f : 40.0f;
    return forward > 0 ? angle : 180 - angle;
}

void AutopilotInputListener::Patrol(Vector2 pos) {
    // Sweep the level from end to end, a little past each end where the camera stops.
    if (pos.x > _levelRight + 4) _patrolDirection = -1;
    if (pos.x < _levelLeft - 4) _patrolDirection = 1;
    _wantBoost = true;
    const Vector2 aim{pos.x + 10.0f * static_cast<float>(_patrolDirection),
                      GroundAt(pos.x) + CruiseHeight};
    Fly(AngleOf(aim - pos));
}

void AutopilotInputListener::Attack(const Target& target, Vector2 pos) {
    const Vector2 to = target.Aim - pos;
    const float distance = to.magnitude();
    const float nose = AngleOf(Heading());
    if (target.Flies) {
        // Lead the flier by the bullets' time of flight; never ram it.
        const Vector2 lead = target.Aim + target.Velocity * (distance / kBulletSpeed);
        const float aim = AngleOf(lead - pos);
        if (distance < kPassDistance) {
            // Close by, the plane overtakes it or meets it: over it when there is room under
            // the ceiling, under it otherwise.
            const bool over = target.Aim.y + kPassClearance < Airplane->MaxHeight - 1.5f;
            const Vector2 pass{target.Aim.x,
                               target.Aim.y + (over ? kPassClearance : -kPassClearance)};
            Fly(AngleOf(pass - pos));
            return;
        }
        if (distance < kFireRange && std::abs(TurnBetween(nose, aim)) < kFireCone) _wantGuns = true;
        Fly(aim);
        return;
    }

    const float dir = Heading().x >= 0 ? 1.0f : -1.0f;
    const float dx = to.x;
    const bool ahead = dx * dir > 0;
    const float height = HeightAbove();
    TryBomb(target);
    _wantBoost = distance > 25;
    if (_extending) {
        // Away from the target and up, then back round for another pass.
        if (height >= CruiseHeight - 1 && std::abs(dx) > 7) _extending = false;
        Fly(dir > 0 ? kClimb : 180 - kClimb);
        return;
    }
    if (!ahead || std::abs(dx) > 13) {
        // Line up for a pass at cruise height, some way short of the target.
        const float side = ahead ? dir : (dx >= 0 ? 1.0f : -1.0f);
        const float x = target.Aim.x - side * 10;
        const Vector2 aim{std::abs(x - pos.x) < 3 ? target.Aim.x : x, GroundAt(x) + CruiseHeight};
        Fly(AngleOf(aim - pos));
        return;
    }
    // The dive: the nose on the target, no steeper than kMaxDive, guns when it is on it.
    float aim = AngleOf(to);
    if (dir > 0)
        aim = std::clamp(aim, -kMaxDive, 20.0f);
    else
        aim = aim < 0 ? std::clamp(aim, -180.0f, -180 + kMaxDive) : std::max(aim, 160.0f);
    if (distance < kFireRange && std::abs(TurnBetween(nose, AngleOf(to))) < kFireCone)
        _wantGuns = true;
    if (height < SafeHeight + 0.8f || std::abs(dx) < 1.5f) _extending = true;
    Fly(aim);
}

void AutopilotInputListener::TryBomb(const Target& target) {
    Skivra::Airplane* plane = Airplane.get();
    const Skivra::BombLash* bay = plane->BombLash.get();
    const engine::Rigidbody2D* body = plane->GetComponent<engine::Rigidbody2D>();
    if (!bay || !bay->BombReady() || !body) return;
    const engine::Vector3 drop = bay->transform().position();
    const float targetY = target.Aim.y - AimHeight(target.Element->Type);
    const float fall = drop.y - targetY;
    if (fall < 1.5f) return;
    // Where a bomb let go now lands: it leaves with the plane's velocity and falls.
    const Vector2 v = body->velocity();
    const float t = (v.y + std::sqrt(v.y * v.y + 2 * kGravity * fall)) / kGravity;
    const float landing = drop.x + v.x * t;
    const float there = target.Aim.x + target.Velocity.x * t;
    const float tolerance = target.Element->Type == SceneElementType::Building ? 1.0f : 0.5f;
    if (std::abs(landing - there) < tolerance) _wantBomb = true;
}

void AutopilotInputListener::Fly(float heading) {
    const Vector2 pos = Position();
    const Vector2 nose = Heading();
    const float current = AngleOf(nose);
    const float forward = nose.x >= 0 ? 1.0f : -1.0f;
    const Skivra::Airplane* plane = Airplane.get();
    const float speed = std::max(plane->Speed, 1.0f);

    // The ground ahead along the nose, and under the plane.
    float clearance = pos.y - GroundAt(pos.x);
    for (float t : {0.3f, 0.6f, 0.9f, 1.2f}) {
        const Vector2 p = pos + nose * (speed * t);
        clearance = std::min(clearance, p.y - GroundAt(p.x) - 0.6f * t);
    }
    if (clearance < SafeHeight) {
        heading = forward > 0 ? kClimb + 10 : 180 - kClimb - 10;
    } else if (pos.y > plane->MaxHeight - 1.5f && DirectionOf(heading).y > 0) {
        // Under the ceiling the plane flies level.
        heading = forward > 0 ? 0.0f : 180.0f;
    }
    // A big turn goes over the top, never through the ground; under the ceiling, with room
    // below, it goes down and round. The way round is kept until the turn is done: chosen
    // afresh each frame it flipped to and fro at the height where both ways are open, and the
    // plane flew on straight.
    const float turn = TurnBetween(current, heading);
    if (std::abs(turn) > 100) {
        if (_turnSense == 0) {
            const bool overTheTop = plane->MaxHeight - pos.y > 3 || clearance < 5;
            _turnSense = (forward > 0) == overTheTop ? 1 : -1;
        }
        heading = current + 80.0f * static_cast<float>(_turnSense);
    } else {
        _turnSense = 0;
    }
    LookAlong(DirectionOf(heading));
}

void AutopilotInputListener::SetGuns(bool on) {
    if (on == _gunsOn) return;
    _gunsOn = on;
    if (on)
        FireGuns();
    else
        HoldGuns();
}

void AutopilotInputListener::HandleShooting() {
    SetGuns(_wantGuns);
}

void AutopilotInputListener::HandleBombs() {
    Skivra::Airplane* plane = Airplane.get();
    if (_wantBomb && plane) plane->DropBomb(SaveData::Instance().SelectedBomb);
}

void AutopilotInputListener::HandleActiveBombSwitch() {
    SaveData& data = SaveData::Instance();
    for (BombType kind : kBetterBombs) {
        if (!data.HasBombs(kind)) continue;
        if (data.SelectedBomb != kind) data.SwitchBomb(kind);
        return;
    }
    if (data.SelectedBomb != BombType::BombBase) data.SwitchBomb(BombType::BombBase);
}

void AutopilotInputListener::HandleConsumables() {
    Skivra::Airplane* plane = Airplane.get();
    if (!plane) return;
    const SaveData& data = SaveData::Instance();
    if (plane->Health < 0.45f * plane->MaxHealth && data.Repairs > 0) plane->UseRepair();
    if (plane->Fuel() < 0.1f * plane->MaxFuel && data.Fuel > 0) plane->UseFuelRestoration();
    const bool boost = _wantBoost && plane->Fuel() > 0.05f * plane->MaxFuel;
    if (boost != plane->IsAccelerationActive()) SetBoost(boost);
}

}  // namespace Skivra
