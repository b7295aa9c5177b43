/*
 * Keeps a tree of 2D-style transforms: local position, angles and scale are stored, world values
 * are worked out on demand and cached. A write that changes a local value marks the transform and
 * its descendants stale; a world getter first refreshes the chain of parents, then recomputes only
 * what its bit in _kept says is missing. World setters convert their value into the parent's space
 * and store it as a local one. Only the z angle turns points; x and y angles are just summed along
 * the chain.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

constexpr float kDegToRad = Mathf::Deg2Rad;

float Normalize360(float degrees) {
    // A non-finite angle becomes 0, so it cannot spread through the cached cosines and sines.
    // Otherwise -90 gives 270 and 725 gives 5.
    if (!std::isfinite(degrees)) return 0;
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;  // fmod of a tiny negative can round up to 360
    return d;
}

Vector3 Normalize360(Vector3 e) {
    return {Normalize360(e.x), Normalize360(e.y), Normalize360(e.z)};
}

// Turns by an angle given by its cosine and sine.
Vector2 Turned(Vector2 v, float c, float s) {
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Divides, treating a zero scale as collapsing the axis (its inverse maps to 0).
float SafeDivide(float a, float b) {
    return b == 0 ? 0 : a / b;
}

}  // namespace

// Stopping at a stale transform is enough because everything below it is stale already: Refresh
// never leaves a fresh transform under a stale parent. For the same reason _version rises once per
// stale period, not once per write.
void Transform::Changed() {
    if (_stale) return;
    _stale = true;
    _kept = 0;
    ++_version;
    for (Transform* child : _children) child->Changed();
}

void Transform::Assign(Vector3& local, Vector3 value) {
    // Compares bits, not values: storing the same NaN again changes nothing, while replacing 0
    // with -0 counts as a write.
    if (std::memcmp(&local, &value, sizeof value) == 0) return;
    local = value;
    ++_writes;
    Changed();
}

// Getters call this before setting a bit in _kept. A bit set while the transform was still stale
// would survive the next Changed, which returns early, and an outdated value would be served.
void Transform::Refresh() const {
    if (!_stale) return;
    if (_parent) _parent->Refresh();
    _stale = false;
}

Transform::Turn Transform::LocalTurn() const {
    if (!_localTurnKept) {
        const float r = _localEuler.z * kDegToRad;
        _localTurn = {std::cos(r), std::sin(r)};
        _localTurnKept = true;
    }
    return _localTurn;
}

Transform::Turn Transform::WorldTurn() const {
    Refresh();
    if (!(_kept & kWorldTurn)) {
        const float r = rotationZ() * kDegToRad;
        _worldTurn = {std::cos(r), std::sin(r)};
        _kept |= kWorldTurn;
    }
    return _worldTurn;
}

Vector3 Transform::position() const {
    Refresh();
    if (!(_kept & kPosition)) {
        _worldPosition = _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
        _kept |= kPosition;
    }
    return _worldPosition;
}

void Transform::SetPosition(Vector3 p) {
    // Where the parent's scale is 0 on an axis, the inverse gives 0 there, so that coordinate
    // cannot be reached.
    Assign(_localPosition, _parent ? _parent->InverseTransformPoint(p) : p);
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
    // The local cosine and sine depend on z alone, so they outlive changes to x or y and are not
    // tied to the stale flag.
    const float z = _localEuler.z;
    Assign(_localEuler, Normalize360(degrees));
    if (std::memcmp(&z, &_localEuler.z, sizeof z) != 0) _localTurnKept = false;
}

Vector3 Transform::eulerAngles() const {
    Refresh();
    if (!(_kept & kEuler)) {
        Vector3 e = _localEuler;
        for (const Transform* t = _parent; t; t = t->_parent) e += t->_localEuler;
        _worldEuler = Normalize360(e);
        _kept |= kEuler;
    }
    return _worldEuler;
}

void Transform::SetEulerAngles(Vector3 degrees) {
    const Vector3 parentEuler = _parent ? _parent->eulerAngles() : Vector3();
    // World angles are sums, so the local angle is a difference: world 10 under a parent at 350
    // gives -340, stored as 20.
    SetLocalEulerAngles(degrees - parentEuler);
}

void Transform::SetRotationZ(float degrees) {
    Vector3 e = eulerAngles();
    e.z = degrees;
    SetEulerAngles(e);
}

void Transform::Rotate(float degreesZ) {
    Vector3 e = _localEuler;
    e.z = Normalize360(e.z + degreesZ);
    SetLocalEulerAngles(e);
}

Vector3 Transform::lossyScale() const {
    Refresh();
    if (!(_kept & kScale)) {
        Vector3 s = _localScale;
        // Multiplies axis by axis and ignores rotation, so under a turned parent with uneven scale
        // this only approximates the stretch TransformPoint applies.
        for (const Transform* t = _parent; t; t = t->_parent) s = Vector3::Scale(s, t->_localScale);
        _worldScale = s;
        _kept |= kScale;
    }
    return _worldScale;
}

Vector3 Transform::right() const {
    const Turn w = WorldTurn();
    const Vector2 r = Turned({1, 0}, w.cos, w.sin);
    return {r.x, r.y, 0};
}

Vector3 Transform::up() const {
    const Turn w = WorldTurn();
    const Vector2 u = Turned({0, 1}, w.cos, w.sin);
    return {u.x, u.y, 0};
}

void Transform::SetRight(Vector3 direction) {
    // A direction without x and y has no angle in the plane; the rotation stays as it is.
    if (direction.x == 0 && direction.y == 0) return;
    SetRotationZ(std::atan2(direction.y, direction.x) / kDegToRad);
}

void Transform::SetUp(Vector3 direction) {
    if (direction.x == 0 && direction.y == 0) return;
    // Up at angle a is (-sin a, cos a), hence the swapped arguments. Direction (1, 0) gives -90,
    // stored as 270 when there is no parent.
    SetRotationZ(std::atan2(-direction.x, direction.y) / kDegToRad);
}

// The inverse turns use the cosine and the negated sine of the angle: the angles are kept in
// [0, 360), where cos(-a) and sin(-a) are exactly cos(a) and -sin(a).
Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then turn, then offset, then the same in the parent. Point (1, 0) with scale 2, angle
    // 90 and position (5, 0) goes to (2, 0), (0, 2) and (5, 2).
    const Turn l = LocalTurn();
    const Vector3 scaled = Vector3::Scale(local, _localScale);
    const Vector2 turned = Turned(scaled.xy(), l.cos, l.sin);
    const Vector3 inParent = Vector3(turned.x, turned.y, scaled.z) + _localPosition;
    return _parent ? _parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Turn l = LocalTurn();
    // Undoes the outermost ancestor first, then this transform's own offset, turn and scale: the
    // reverse order of TransformPoint.
    const Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    const Vector3 d = inParent - _localPosition;
    const Vector2 turned = Turned(d.xy(), l.cos, -l.sin);
    return {SafeDivide(turned.x, _localScale.x), SafeDivide(turned.y, _localScale.y),
            SafeDivide(d.z, _localScale.z)};
}

Vector3 Transform::TransformDirection(Vector3 local) const {
    // Directions take the summed turn only, so neither scale nor position affects their length.
    const Turn w = WorldTurn();
    const Vector2 turned = Turned(local.xy(), w.cos, w.sin);
    return {turned.x, turned.y, local.z};
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const {
    const Turn w = WorldTurn();
    const Vector2 turned = Turned(world.xy(), w.cos, -w.sin);
    return {turned.x, turned.y, world.z};
}

// Like TransformPoint without the offsets: a vector is scaled and turned but does not depend on
// where the object is.
Vector3 Transform::TransformVector(Vector3 local) const {
    const Turn l = LocalTurn();
    const Vector3 scaled = Vector3::Scale(local, _localScale);
    const Vector2 turned = Turned(scaled.xy(), l.cos, l.sin);
    const Vector3 inParent(turned.x, turned.y, scaled.z);
    return _parent ? _parent->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    const Turn l = LocalTurn();
    const Vector3 inParent = _parent ? _parent->InverseTransformVector(world) : world;
    const Vector2 turned = Turned(inParent.xy(), l.cos, -l.sin);
    return {SafeDivide(turned.x, _localScale.x), SafeDivide(turned.y, _localScale.y),
            SafeDivide(inParent.z, _localScale.z)};
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == _parent) return;
    // IsChildOf also holds for the transform itself, so this refuses self-parenting too. A cycle
    // would make the walks up the parents endless.
    if (parent && parent->IsChildOf(*this)) {
        Log::Warning("Cannot make \"" + _owner->name() + "\" a child of its own descendant \"" +
                     parent->gameObject().name() + "\"");
        return;
    }
    // The active state and world pose must be read before the link changes, since afterwards they
    // would be derived from the new parent.
    const bool wasActive = _owner->activeInHierarchy();
    const Vector3 worldPosition = position();
    const Vector3 worldEuler = eulerAngles();
    const Vector3 worldScale = lossyScale();

    // Counted here because Changed leaves no trace when the transform is already stale.
    ++_writes;
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    Changed();

    World* world = World::Current();
    // A detached object stays in its scene; a parented one follows its parent's scene.
    Scene* target = parent ? parent->gameObject().scene() : _owner->scene();
    if (world && target && target != _owner->scene()) world->MoveToScene(*_owner, *target);

    if (keepWorld) {
        // World scale 2 under a parent of scale 4 becomes local 0.5. Without keepWorld the local
        // values stay and the object moves with its new parent's frame.
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
        SetLocalScale({SafeDivide(worldScale.x, parentScale.x),
                       SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)});
        SetEulerAngles(worldEuler);
        SetPosition(worldPosition);
    }

    // Done last, so whatever these calls run finds the new parent, scene and pose in place.
    if (world && _owner->scene()) {
        const bool nowActive = _owner->activeInHierarchy();
        if (wasActive && !nowActive) world->DeactivateHierarchy(*_owner);
        if (!wasActive && nowActive) world->ActivateHierarchy(*_owner);
    }
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

// Walks down one name at a time. Empty parts are skipped, so "/a//b" equals "a/b" and an empty
// path returns this transform. The first child with a matching name is taken without backtracking:
// if it lacks the next part, a later sibling of the same name is not tried.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* child : at->_children)
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (_parent) {
        auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
        return static_cast<int>(it - _parent->_children.begin());
    }
    if (Scene* scene = _owner->scene()) {
        int index = 0;
        for (const auto& go : scene->objects()) {
            if (go.get() == _owner) return index;
            // Only parentless objects count, as the scene's list also holds nested ones.
            if (!go->transform().parent()) ++index;
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;  // top-level objects keep their creation order
    auto& siblings = _parent->_children;
    std::erase(siblings, this);
    // The index refers to the list without this transform: moving A to 2 in A, B, C gives B, C, A,
    // and larger values end up there too. Order affects no world value, so nothing turns stale.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

// SetParent takes the child out of _children, which is what ends the loop. Children leave last to
// first and keep their world pose as far as SetParent can express it.
void Transform::DetachChildren() {
    while (!_children.empty()) _children.back()->SetParent(nullptr, true);
}

}  // namespace engine
