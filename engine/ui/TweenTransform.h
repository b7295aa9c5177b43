#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/ui/UITweener.h"

namespace engine {

// Moves its object from one position to another: local position, or world position when
// worldSpace.
class TweenPosition : public UITweener {
public:
    Vector3 from;
    Vector3 to;
    bool worldSpace = false;

    virtual Vector3 value() const;
    virtual void SetValue(Vector3 p);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    static void Register();

protected:
    void OnUpdate(float eased, bool) override;
};

// A position tween between two marker objects: at factor f the local position is
// (1 − f) × (FromAnchor's local position + from) + f × (ToAnchor's local position + to);
// a missing marker counts as the origin.
class TweenAnchoredPosition : public TweenPosition {
public:
    Handle<Transform> FromAnchor;
    Handle<Transform> ToAnchor;

    static void Register();

protected:
    void OnUpdate(float eased, bool) override;
};

// Moves one coordinate of the position (local, or world when worldSpace), leaving the other two
// alone: value = To × f + From × (1 − f).
class TweenPositionComponent : public UITweener {
public:
    enum class Component { X, Y, Z };

    Component TargetComponent = Component::X;
    float From = 0;
    float To = 0;
    bool worldSpace = false;

    float value() const;
    void SetValue(float v);

    void SetStartToCurrentValue() override { From = value(); }
    void SetEndToCurrentValue() override { To = value(); }
    void SetCurrentValueToStart() { SetValue(From); }
    void SetCurrentValueToEnd() { SetValue(To); }

    // Starts moving comp of go's position from where it is to v over duration; a duration of
    // 0 or less puts it at v at once and leaves the tween stopped.
    static TweenPositionComponent& Begin(GameObject& go, float duration, float v, Component comp);
    static TweenPositionComponent& Begin(GameObject& go, float duration, float v, Component comp,
                                         bool worldSpace);

    static void Register();

protected:
    void OnUpdate(float eased, bool) override { SetValue(To * eased + From * (1 - eased)); }
};

// Turns its object from one set of Euler angles (degrees) to another. The angles are blended
// as numbers, so from 0 to 360 is a whole turn.
class TweenRotation : public UITweener {
public:
    Vector3 from;
    Vector3 to;

    Vector3 value() const { return transform().localEulerAngles(); }
    void SetValue(Vector3 euler) { transform().SetLocalEulerAngles(euler); }

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    static void Register();

protected:
    void OnUpdate(float eased, bool) override { SetValue(from + (to - from) * eased); }
};

// Scales its object from one local scale to another.
class TweenScale : public UITweener {
public:
    Vector3 from = Vector3::one();
    Vector3 to = Vector3::one();

    Vector3 value() const { return transform().localScale(); }
    void SetValue(Vector3 s) { transform().SetLocalScale(s); }

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    static void Register();

protected:
    void OnUpdate(float eased, bool) override { SetValue(from + (to - from) * eased); }
};

}  // namespace engine
