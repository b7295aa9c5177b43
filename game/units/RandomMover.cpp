/*
 * Keeps a target moving along splines through random points, one tween after another. RefreshPath
 * builds the points and StartPath turns them into a spline and a tween, whose completion calls
 * RefreshPath again from the target's position. The chain runs until Stop pauses the tween or
 * destruction kills it. Awake has to come first, since it finds the body that StartPath requires.
 */
#include "game/units/RandomMover.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/tween/CustomProperty.h"
#include "engine/tween/PathProperty.h"
#include "engine/tween/TweenEngine.h"

namespace Skivra {

void RandomMover::Awake() {
    if (!Target) Target = &transform();
    _body = Target->gameObject().GetComponent<engine::Rigidbody2D>();
}

void RandomMover::Start() {
    if (Autostart) RefreshPath();
}

void RandomMover::OnDestroy() {
    // The tween's callbacks hold a plain pointer to this mover, so the tween must not outlive it.
    if (_pathTween) _pathTween->Kill();
    _pathTween.reset();
}

void RandomMover::RefreshPath() {
    if (!Target) return;
    RefreshPath(Target->position());
}

void RandomMover::RefreshPath(engine::Vector3 startPoint) {
    StartPath(BuildPath(PointsOnPath, startPoint));
}

std::vector<engine::Vector3> RandomMover::BuildPath(int n) {
    // The lines below read points[1] and points[n], which are picked points only if n is at least
    // 1.
    if (n < 1) n = 1;
    std::vector<engine::Vector3> points(static_cast<std::size_t>(n) + 2);
    for (int i = 1; i <= n; ++i) points[static_cast<std::size_t>(i)] = PickPoint();
    points.front() = points[1];
    points.back() = points[static_cast<std::size_t>(n)];
    return points;
}

std::vector<engine::Vector3> RandomMover::BuildPath(int n, engine::Vector3 startFrom) {
    std::vector<engine::Vector3> points = BuildPath(n);
    // The start point takes the place of the first picked one and its repeat: for n = 3 the result
    // is S, S, p2, p3, p3. With n = 1 the picked point survives as the last entry.
    points[0] = points[1] = startFrom;
    return points;
}

engine::Vector3 RandomMover::PickPoint() {
    const float z = Target ? Target->position().z : 0.0f;
    // Bounds reach to both sides of the centre: centre 10 with bound 4 gives 6 to 14.
    return {AreaCenter.x + engine::Random::Range(-AreaBounds.x, AreaBounds.x),
            AreaCenter.y + engine::Random::Range(-AreaBounds.y, AreaBounds.y), z};
}

void RandomMover::StartPath(const std::vector<engine::Vector3>& points) {
    engine::Rigidbody2D* body = _body.get();
    if (!body || !Target) {
        // The wandering needs a body to move; without one the mover stays where it is.
        if (!_warnedNoBody)
            engine::Log::Error("RandomMover " + name() + " has no Rigidbody2D to move");
        _warnedNoBody = true;
        return;
    }
    _pathSpline = engine::Spline(points, UseStraitLines);

    float duration = MoveDuration;
    if (duration <= 0) {
        duration = _pathSpline.length() / body->speed();
        // A body at rest makes the division infinite, or not a number when the path has no length
        // either; both fall back to one second. A length of 12 at speed 3 takes 4 seconds.
        if (!std::isfinite(duration)) duration = 1;
    }

    // Two live tweens would pull the target along different paths, so the old one goes first.
    if (_pathTween) _pathTween->Kill();
    _pathTween = std::make_shared<engine::Tween>(duration);
    _pathTween->SetEase(EaseType);
    // This has to follow the duration step, which reads the body's speed.
    body->SetVelocity(engine::Vector2::zero());

    if (UsePhysics) {
        engine::Handle<RandomMover> self = this;
        _pathTween->Emplace<engine::CustomProperty>(
            [this](float eased) { FollowPhysically(eased); },
            [self] { return static_cast<bool>(self); });
    } else {
        _pathTween->Emplace<engine::PathProperty>(*Target, _pathSpline, UseLocalPosition);
    }
    _pathTween->OnCompleteSignal.Add([this](engine::Tween&) { RefreshPath(); });
    engine::TweenEngine::Main().Start(_pathTween);
}

void RandomMover::FollowPhysically(float eased) {
    engine::Rigidbody2D* body = _body.get();
    if (!body || !Target) return;
    engine::Vector3 p = _pathSpline.PointAt(eased);
    engine::Transform* parent = Target->parent();
    // The point is converted at each update, so a path in local space moves along with its parent.
    if (UseLocalPosition && parent) p = parent->TransformPoint(p);
    body->MovePosition({p.x, p.y});
}

void RandomMover::Stop() {
    // A paused tween doesn't complete, so no next path follows; RefreshPath would replace it with
    // a new one.
    if (_pathTween) _pathTween->Pause();
}

void RandomMover::Register() {
    engine::Registry::Register<RandomMover>("RandomMover", [](engine::Fields<RandomMover>& f) {
        f.Field("Target", &RandomMover::Target);
        f.Field("AreaBounds", &RandomMover::AreaBounds);
        f.Field("AreaCenter", &RandomMover::AreaCenter);
        f.Field("PointsOnPath", &RandomMover::PointsOnPath);
        f.Field("EaseType", &RandomMover::EaseType);
        f.Field("UseStraitLines", &RandomMover::UseStraitLines);
        f.Field("Autostart", &RandomMover::Autostart);
        f.Field("PathLookRotateSpeed", &RandomMover::PathLookRotateSpeed);
        f.Field("MoveDuration", &RandomMover::MoveDuration);
        f.Field("UsePhysics", &RandomMover::UsePhysics);
        f.Field("UseLocalPosition", &RandomMover::UseLocalPosition);
    });
}

}  // namespace Skivra
