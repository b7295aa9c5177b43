/*
 * Moves an object by blending two stored end points and writing the result to its Transform, and
 * registers the fields of the position, rotation and scale tweens. An update passes the eased
 * factor to OnUpdate, which sets the position as a whole, between two markers, or along a single
 * axis. The static Begin starts a single-axis move from code, taking the object's present
 * coordinate as its start.
 */
#include "engine/ui/TweenTransform.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

Vector3 TweenPosition::value() const {
    return worldSpace ? transform().position() : transform().localPosition();
}

void TweenPosition::SetValue(Vector3 p) {
    if (worldSpace)
        transform().SetPosition(p);
    else
        transform().SetLocalPosition(p);
}

// With from.x 10 and to.x 20, an eased factor of 0.25 gives 10 + 10 * 0.25 = 12.5.
void TweenPosition::OnUpdate(float eased, bool) {
    SetValue(from + (to - from) * eased);
}

// The markers are read again on each update, so the path follows them if they move. Their local
// positions are used as plain numbers, so they match the object's own only under an equivalent
// parent. With FromAnchor at x 100, from.x 10, no ToAnchor and to.x 50, halfway gives 110 * 0.5 +
// 50 * 0.5 = 80.
void TweenAnchoredPosition::OnUpdate(float eased, bool) {
    const Vector3 a = (FromAnchor ? FromAnchor->localPosition() : Vector3()) + from;
    const Vector3 b = (ToAnchor ? ToAnchor->localPosition() : Vector3()) + to;
    transform().SetLocalPosition(a * (1 - eased) + b * eased);
}

float TweenPositionComponent::value() const {
    const Vector3 p = worldSpace ? transform().position() : transform().localPosition();
    switch (TargetComponent) {
        case Component::X:
            return p.x;
        case Component::Y:
            return p.y;
        case Component::Z:
            return p.z;
    }
    // Reached only when TargetComponent holds none of the three enumerators; x is then read.
    return p.x;
}

// The position is read afresh on each call and one coordinate replaced, so other code may move the
// remaining two while the tween runs.
void TweenPositionComponent::SetValue(float v) {
    Vector3 p = worldSpace ? transform().position() : transform().localPosition();
    switch (TargetComponent) {
        case Component::X:
            p.x = v;
            break;
        case Component::Y:
            p.y = v;
            break;
        case Component::Z:
            p.z = v;
            break;
    }
    if (worldSpace)
        transform().SetPosition(p);
    else
        transform().SetLocalPosition(p);
}

// Keeps the space of a tween already on the object; a newly added one works in local space.
TweenPositionComponent& TweenPositionComponent::Begin(GameObject& go, float duration, float v,
                                                      Component comp) {
    TweenPositionComponent* t = go.GetComponent<TweenPositionComponent>();
    return Begin(go, duration, v, comp, t ? t->worldSpace : false);
}

// Reuses the object's existing tween, so starting a move along Y while one along X is running
// redirects that tween and ends the X move where it stands.
TweenPositionComponent& TweenPositionComponent::Begin(GameObject& go, float duration, float v,
                                                      Component comp, bool worldSpace) {
    TweenPositionComponent* existing = go.GetComponent<TweenPositionComponent>();
    TweenPositionComponent& t = existing ? *existing : go.AddComponent<TweenPositionComponent>();
    t.TargetComponent = comp;
    t.worldSpace = worldSpace;
    // value() depends on TargetComponent and worldSpace, so both must be set before the start is
    // captured.
    t.From = t.value();
    // From and To must be in place before the base's Begin, which may apply the end value during
    // the call.
    t.To = v;
    // The base's Begin shows the end at once for a duration of 0 or less.
    UITweener::Begin<TweenPositionComponent>(go, duration);
    return t;
}

void TweenPositionComponent::Register() {
    Registry::Enum<TweenPositionComponent::Component>(
        "PositionComponent", {{"X", TweenPositionComponent::Component::X},
                              {"Y", TweenPositionComponent::Component::Y},
                              {"Z", TweenPositionComponent::Component::Z}});
    Registry::Register<TweenPositionComponent>(
        "TweenPositionComponent", [](Fields<TweenPositionComponent>& f) {
            f.Inherit<UITweener>();
            f.Field("TargetComponent", &TweenPositionComponent::TargetComponent);
            f.Field("From", &TweenPositionComponent::From);
            f.Field("To", &TweenPositionComponent::To);
            f.Field("worldSpace", &TweenPositionComponent::worldSpace);
        });
}

void TweenPosition::Register() {
    Registry::Register<TweenPosition>("TweenPosition", [](Fields<TweenPosition>& f) {
        f.Inherit<UITweener>();
        f.Field("from", &TweenPosition::from);
        f.Field("to", &TweenPosition::to);
        f.Field("worldSpace", &TweenPosition::worldSpace);
    });
}

void TweenAnchoredPosition::Register() {
    Registry::Register<TweenAnchoredPosition>(
        "TweenAnchoredPosition", [](Fields<TweenAnchoredPosition>& f) {
            // Inherits from TweenPosition rather than UITweener, which is why from, to and
            // worldSpace are not listed again.
            f.Inherit<TweenPosition>();
            f.Field("FromAnchor", &TweenAnchoredPosition::FromAnchor);
            f.Field("ToAnchor", &TweenAnchoredPosition::ToAnchor);
        });
}

void TweenRotation::Register() {
    Registry::Register<TweenRotation>("TweenRotation", [](Fields<TweenRotation>& f) {
        f.Inherit<UITweener>();
        f.Field("from", &TweenRotation::from);
        f.Field("to", &TweenRotation::to);
    });
}

void TweenScale::Register() {
    Registry::Register<TweenScale>("TweenScale", [](Fields<TweenScale>& f) {
        f.Inherit<UITweener>();
        f.Field("from", &TweenScale::from);
        f.Field("to", &TweenScale::to);
    });
}

}  // namespace engine
