#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector.h"
#include "game/elements/BaseObject.h"
#include "game/level/LevelUiHooks.h"

namespace engine {
class Camera;
class Transform;
class UITweener;
}  // namespace engine

namespace Skivra {
class PlayableElement;
}

namespace Skivra::UI {

// Where an arrow over a target goes: the target's screen point kept inside the screen, and
// the arrow's turn about z in degrees.
struct MarkerPlacement {
    engine::Vector2 Screen;
    float Angle = 0;
};

// An arrow in the in-level panel over a level target. While the target is on screen the arrow
// points straight down at it (the strict angle); once it leaves, the arrow rides the screen
// edge, inside it, and points at the target.
class Marker : public BaseObject, public ITargetMarker {
public:
    bool IsActive = true;

    static void Register();

    void Attach(SceneElement* element, engine::Vector2 offset) override;
    virtual void AttachTo(PlayableElement* element, engine::Vector2 offset);
    void SetActive(bool isActive);
    virtual void OnTargetVisibilityChange(bool isVisible);
    void Follow();
    void OnPlaneKilled(PlayableElement& element);

    bool IsAttached() const { return _isAttached; }
    bool IsStrictAngle() const { return _isStrictAngle; }

    // screenPoint: the target's point in pixels of a width x height screen; edgeMargin: how
    // far from the edges an arrow riding them keeps its centre.
    static MarkerPlacement Place(engine::Vector3 screenPoint, float width, float height,
                                 bool strictAngle, float edgeMargin = 0);

    void Start() override;
    void LateUpdate() override;

protected:
    engine::Handle<engine::UITweener> _tween;
    engine::Handle<engine::Transform> _target;
    bool _isAttached = false;
    bool _isStrictAngle = false;
    engine::Vector3 _offset;

private:
    float EdgeMargin(const engine::Camera& ui) const;

    engine::Connection _killConnection;
    engine::Connection _visibilityConnection;
};

// The arrow that points to the player's plane while it is off screen; it attaches itself to
// the game master's plane as soon as there is one.
class PlaneMarker : public Marker {
public:
    static void Register();

    void Start() override;
    void OnTargetVisibilityChange(bool isVisible) override;
    void LateUpdate() override;
};

}  // namespace Skivra::UI
