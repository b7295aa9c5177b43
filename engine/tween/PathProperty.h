#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Spline.h"
#include "engine/tween/Tween.h"

namespace engine {

// Moves a transform along a spline: at eased progress e it stands on the path's point at e
// (the path is walked at constant speed). A curved spline steers its ends with its first and
// last points, so callers that want to pass through their end points repeat them. In local
// space the path is taken in the parent's frame. Stops quietly once the object is destroyed.
class PathProperty : public TweenProperty {
public:
    PathProperty(Transform& target, Spline path, bool localSpace = false)
        : _target(&target), _path(std::move(path)), _localSpace(localSpace) {}

    void Apply(float eased) override {
        Transform* t = _target.get();
        if (!t || _path.empty()) return;
        const Vector3 p = _path.PointAt(eased);
        if (_localSpace)
            t->SetLocalPosition(p);
        else
            t->SetPosition(p);
    }
    bool Valid() const override { return static_cast<bool>(_target); }

    const Spline& path() const { return _path; }
    bool localSpace() const { return _localSpace; }

private:
    Handle<Transform> _target;
    Spline _path;
    bool _localSpace;
};

// A tween of target along path over duration with ease; not yet started.
inline std::shared_ptr<Tween> MakePathTween(Transform& target, Spline path, float duration,
                                            EaseType ease = EaseType::Linear,
                                            bool localSpace = false) {
    auto tween = std::make_shared<Tween>(duration);
    tween->Emplace<PathProperty>(target, std::move(path), localSpace);
    tween->SetEase(ease);
    return tween;
}

}  // namespace engine
