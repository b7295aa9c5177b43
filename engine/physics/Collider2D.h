#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"  // GameObject and Component
#include "engine/math/Affine2D.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SyncedPose.h"

namespace engine {

class PhysicsSystem;
class Rigidbody2D;

// A 2D collider: the shape of an object in the physics world. It moves with the nearest
// Rigidbody2D on its object or up its hierarchy; without one it stands still on a static body
// of its own (moving its transform teleports that body). A trigger (isTrigger) senses what
// enters it without pushing; solid colliders collide. Contacts are reported to the components
// of the collider's object, and of its body's object when that is another one.
//
// Its shape follows its object's scale and, for a collider on a child of its body, the
// child's pose under the body. Designer fields may change at run time and take effect before
// the next physics step or query; contacts carry on through a change of shape (a flip, a new
// size), but end and begin again when isTrigger changes or a polygon is cut differently.
class Collider2D : public Component {
public:
    // Bodies join the world before colliders, so colliders find their body at once.
    static constexpr int ExecutionOrder = -999;

    Vector2 offset;  // of the shape's centre, in the object's local space
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0.0f;

    ~Collider2D() override;

    // The body this collider moves with; null when it stands on a static body of its own or
    // is out of the world.
    Rigidbody2D* attachedRigidbody() const { return _rigidbody; }
    // True while its shape is in the physics world (enabled, on an active object, with a
    // physics system running).
    bool inWorld() const { return _body != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    using AddShape = std::function<void(const b2Shape&)>;
    // Hands the collider's shapes, mapped into its body's space by `toBody`, to `add`.
    // Returns false (having logged why) when the fields describe nothing that can be built.
    // `bodyAngle` is the body's world angle in radians.
    virtual bool BuildShapes(const Affine2D& toBody, float bodyAngle, const AddShape& add) = 0;
    // Whether the type's own fields differ from those of the last build; and remembering them.
    virtual bool ShapeFieldsChanged() const = 0;
    virtual void RememberShapeFields() = 0;

    // One error line naming the collider type and its object.
    void LogShapeError(const std::string& problem) const;

private:
    friend class PhysicsSystem;
    friend class Rigidbody2D;

    Rigidbody2D* FindBody() const;  // the nearest body in the world, on this object or up
    void Attach();
    void Detach();
    void BuildFixtures();
    void RememberFields(const Affine2D& toBody);
    Affine2D ComputeToBody() const;
    // Before a step or query: follow changes of layer and fields, and (with `poses`) of scale
    // and pose.
    void Sync(bool poses);
    // Puts the shape built for `toBody` and the fields into the world.
    void Reshape(const Affine2D& toBody);

    PhysicsSystem* _system = nullptr;
    b2Body* _body = nullptr;
    Rigidbody2D* _rigidbody = nullptr;  // null while _body is our own static body
    bool _ownsBody = false;
    std::vector<b2Fixture*> _fixtures;
    FixtureTag _tag;
    // What the last build used.
    Affine2D _builtToBody;
    Vector2 _builtOffset;
    bool _builtTrigger = false;
    float _builtFriction = 0;
    float _builtBounciness = 0;
    // The pose of our own static body as last taken from the transform.
    SyncedPose _synced;
};

// A rectangle of `size` around `offset`.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

    static void Register();

protected:
    bool BuildShapes(const Affine2D& toBody, float bodyAngle, const AddShape& add) override;
    bool ShapeFieldsChanged() const override { return size != _builtSize; }
    void RememberShapeFields() override { _builtSize = size; }

private:
    Vector2 _builtSize;
};

// A circle of `radius` around `offset`; under a non-uniform scale it takes the larger one.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    static void Register();

protected:
    bool BuildShapes(const Affine2D& toBody, float bodyAngle, const AddShape& add) override;
    bool ShapeFieldsChanged() const override { return radius != _builtRadius; }
    void RememberShapeFields() override { _builtRadius = radius; }

private:
    float _builtRadius = 0;
};

// A simple polygon (convex or not) through `points`, shifted by `offset`. A convex polygon of
// up to 8 points is one shape; any other is cut into triangles.
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    static void Register();

protected:
    bool BuildShapes(const Affine2D& toBody, float bodyAngle, const AddShape& add) override;
    bool ShapeFieldsChanged() const override { return points != _builtPoints; }
    void RememberShapeFields() override { _builtPoints = points; }

private:
    std::vector<Vector2> _builtPoints;
};

// A line through `points`, for ground. The line is solid from above whichever way its points
// run (the engine orders them right to left, as Box2D's one-sided chains need); bodies coming
// from below pass through it, which lets what falls through a gap land on the next line.
// With `twoSided` every segment is solid from both sides (walls, ceilings), at the price of
// bodies catching on the joints between segments. Triggers sense from both sides either way.
class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};
    bool twoSided = false;

    static void Register();

protected:
    bool BuildShapes(const Affine2D& toBody, float bodyAngle, const AddShape& add) override;
    bool ShapeFieldsChanged() const override {
        return points != _builtPoints || twoSided != _builtTwoSided;
    }
    void RememberShapeFields() override {
        _builtPoints = points;
        _builtTwoSided = twoSided;
    }

private:
    std::vector<Vector2> _builtPoints;
    bool _builtTwoSided = false;
};

}  // namespace engine
