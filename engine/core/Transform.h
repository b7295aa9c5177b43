#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class GameObject;

// Where an object sits: local position, local Euler angles (degrees) and local scale,
// relative to its parent. The world is two-dimensional with depth: rotations compose about
// z only (x and y angles are kept but do not turn anything), z positions add up for
// parallax, and a negative scale flips. Euler angles read back in [0, 360).
//
// World values (position, angles, scale, the turn of the axes) are worked out when first read
// and kept until this object or one of its ancestors changes, so reading them again in a
// frame costs nothing. Kept values are exactly what working them out afresh gives.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_owner; }

    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { Assign(_localPosition, p); }
    Vector3 position() const;
    void SetPosition(Vector3 p);

    Vector3 localEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 eulerAngles() const;  // world; z is the parents' z angles plus ours
    void SetEulerAngles(Vector3 degrees);
    // The world z angle, in [0, 360).
    float rotationZ() const { return eulerAngles().z; }
    void SetRotationZ(float degrees);
    void Rotate(float degreesZ);  // about z, in the object's own frame

    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { Assign(_localScale, s); }
    Vector3 lossyScale() const;  // the product of the scales up to the root

    // The object's x and y axes in the world (rotation only; scale does not flip them).
    Vector3 right() const;
    Vector3 up() const;
    void SetRight(Vector3 direction);  // turns the object so its x axis points along it
    void SetUp(Vector3 direction);

    // Local space of this object <-> world space. Points take position, rotation and scale;
    // directions take rotation only; vectors take rotation and scale.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;
    Vector3 InverseTransformDirection(Vector3 world) const;
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;

    // Hierarchy. SetParent(nullptr) detaches to the top level of the object's scene;
    // keepWorld keeps the world pose, otherwise the local values stay as they are. A parent in
    // another scene moves the object (and its children) to that scene. Making an object its
    // own ancestor is refused with a warning.
    Transform* parent() const { return _parent; }
    void SetParent(Transform* parent, bool keepWorld = true);
    Transform& root();
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;             // null when out of range
    Transform* Find(std::string_view path) const;     // "Turret/Muzzle" among descendants
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the children of the parent
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // How many times a position, angle, scale or parent of any transform has changed: while
    // it stays the same, nothing has moved (the physics world skips its pose checks then).
    static std::uint64_t writeCount() { return _writes; }

    // A number that changes whenever the world pose may have changed: a local value of this
    // object or of an ancestor was set, or the object moved to another parent. Something
    // derived from the world pose can be kept while this reads the same.
    std::uint32_t worldVersion() const {
        Refresh();
        return _version;
    }

private:
    static inline std::uint64_t _writes = 0;

    friend class World;

    struct Turn {
        float cos = 1;
        float sin = 0;
    };
    // Values of this object or its parent changed: the kept world values of this object and of
    // its descendants are dropped. An object is stale whenever an ancestor is, so the marking
    // stops at an object that is stale already.
    void Changed();
    // Sets a local value; setting the very value it holds (bit for bit) changes nothing.
    void Assign(Vector3& local, Vector3 value);
    // This object and its ancestors are no longer stale (nothing is worked out yet).
    void Refresh() const;
    Turn LocalTurn() const;  // cos and sin of the local z angle
    Turn WorldTurn() const;  // cos and sin of the world z angle

    enum Kept : std::uint8_t { kPosition = 1, kEuler = 2, kScale = 4, kWorldTurn = 8 };

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition;
    Vector3 _localEuler;
    Vector3 _localScale = Vector3::one();

    mutable bool _stale = true;
    mutable std::uint8_t _kept = 0;  // which world values below hold (none while stale)
    mutable bool _localTurnKept = false;
    mutable std::uint32_t _version = 0;
    mutable Vector3 _worldPosition;
    mutable Vector3 _worldEuler;
    mutable Vector3 _worldScale;
    mutable Turn _worldTurn;
    mutable Turn _localTurn;
};

}  // namespace engine
