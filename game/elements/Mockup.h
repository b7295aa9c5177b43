#pragma once

#include "engine/core/Transform.h"
#include "game/elements/PlayableElement.h"

namespace Skivra {

// The wreck left where an element died. It is a playable element too, so it can be pushed,
// pooled and killed like one.
class Mockup : public PlayableElement {
public:
    float JumpAmplitude = 0.1f;
    float JumpDistance = 0.3f;
    float JumpDuration = 0.5f;

    using PlayableElement::Initialize;
    // Placed where the element was; direction is the x of the unit vector from the blow to
    // the element, so its sign tells which way the wreck would hop.
    virtual void Initialize(engine::Vector3 from, float direction);
    // Takes the target's world position, rotation and local scale.
    virtual void Align(engine::Transform& target);

    static void Register();
};

// The wreck of the player's plane: aligned to the plane, its pieces fly apart and keep going
// the way the plane flew.
class AirplaneMockup : public Mockup {
public:
    float Inertia = 1;

    void Align(engine::Transform& target) override;

    static void Register();
};

}  // namespace Skivra
