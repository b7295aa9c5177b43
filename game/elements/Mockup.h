#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Spline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/elements/PlayableElement.h"

namespace Skivra {

// The wreck left where an element died. It hops away from the blow and lies there (or falls
// out of view and goes back to the pool). It is a playable element too, so it can be pushed,
// pooled and killed like one.
class Mockup : public PlayableElement {
public:
    float JumpAmplitude = 0.1f;  // height of the hop above the start
    float JumpDistance = 0.3f;   // horizontal length of the hop
    float JumpDuration = 0.5f;   // seconds; 0: no hop
    engine::EaseType Ease = engine::EaseType::CubicOut;
    // After the hop the wreck falls OffscreenOffset further down and goes back to the pool.
    bool FallOffScreen = false;
    float OffscreenOffset = 3;
    // Faces and tilts by the side the blow came from.
    bool LookOnDamageSource = false;

    engine::Spline PathSpline;
    std::shared_ptr<engine::Tween> PathTween;

    using PlayableElement::Initialize;
    // Placed where the element was, then the hop; direction is the x of the unit vector from
    // the blow to the element, so its sign tells which way the wreck hops.
    virtual void Initialize(engine::Vector3 from, float direction);
    // Takes the target's world position, rotation and local scale.
    virtual void Align(engine::Transform& target);

    void Jump(engine::Vector3 from, float direction);
    // The points of the hop: the first and last repeated so the curve runs through them.
    std::vector<engine::Vector3> GeneratePath(engine::Vector3 from, float direction) const;
    void SetLookDirection(float direction);
    void AdaptTween(float direction);

    void OnDisable() override;

    static void Register();

private:
    void OnJumpComplete();
    void ReleaseTween();
};

// The wreck of the player's plane: aligned to the plane, its pieces fly apart and keep going
// the way the plane flew. The painted pieces wear the colour of the skin that was flown.
class AirplaneMockup : public Mockup {
public:
    float Inertia = 1;
    // The pieces' sprites that are drawn in bare light paint, to be tinted with the skin.
    std::vector<engine::Handle<engine::SpriteRenderer>> Painted;

    void Align(engine::Transform& target) override;
    void Paint(engine::Color skin);

    static void Register();
};

}  // namespace Skivra
