#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Spline.h"
#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Skivra {

// Keeps an object wandering for ever along random curved paths inside a rectangle (birds,
// balloons and the like). Each path ends where the next begins.
class RandomMover : public engine::Component {
public:
    engine::Handle<engine::Transform> Target;  // its own transform when unset
    engine::Vector2 AreaBounds;                // half-extents
    engine::Vector2 AreaCenter;
    int PointsOnPath = 10;
    engine::EaseType EaseType = engine::EaseType::Linear;
    bool UseStraitLines = false;
    bool Autostart = false;
    float PathLookRotateSpeed = 100;
    // Seconds per path; 0 or less: the path's length at the body's current speed.
    float MoveDuration = 0;
    bool UsePhysics = true;
    bool UseLocalPosition = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RefreshPath();
    void RefreshPath(engine::Vector3 startPoint);
    // n + 2 points: n picked ones, the first and the last repeated so the curve runs through
    // them.
    virtual std::vector<engine::Vector3> BuildPath(int n);
    std::vector<engine::Vector3> BuildPath(int n, engine::Vector3 startFrom);
    virtual engine::Vector3 PickPoint();
    void StartPath(const std::vector<engine::Vector3>& points);
    void Stop();

    const std::shared_ptr<engine::Tween>& pathTween() const { return _pathTween; }
    const engine::Spline& pathSpline() const { return _pathSpline; }

    static void Register();

private:
    // The physical path follower: the body is moved through the physics step to the path's
    // point at the eased progress, so it still collides on the way.
    void FollowPhysically(float eased);

    engine::Handle<engine::Rigidbody2D> _body;
    engine::Spline _pathSpline;
    std::shared_ptr<engine::Tween> _pathTween;
    bool _warnedNoBody = false;
};

}  // namespace Skivra
