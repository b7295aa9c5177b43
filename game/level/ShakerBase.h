#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/elements/BaseObject.h"
#include "game/foundation/DummyTimer.h"

namespace engine {
class Tween;
class UIAnchor;
}  // namespace engine

namespace Skivra {

class CameraController;

// Shakes its object's position for a while, on real time, so a shake plays while the game is
// paused too. A shake asked for while one runs is dropped: shakes do not stack or restart.
class ShakerBase : public BaseObject {
public:
    void Start() override { Subscribe(); }
    void OnDestroy() override;

    virtual bool IsShaking() const;
    virtual void Shake(float magnitude, float duration);

protected:
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() { _shakeRequests.Disconnect(); }
    virtual void OnShakeFinished(engine::Tween& tween) = 0;
    virtual void OnShakeStarted() = 0;

    std::shared_ptr<engine::Tween> _shakeTween;
    // What asks for shakes.
    engine::Connection _shakeRequests;

private:
    std::shared_ptr<DummyTimer> _shakeTimer;
};

// Shakes the level camera when a building dies or a premium bomb lands; the camera stops
// following meanwhile.
class CameraShaker : public ShakerBase {
public:
    float Magnitude = 0.1f;
    float Duration = 1;  // seconds

    static void Register();

    virtual void Shake() { ShakerBase::Shake(Magnitude, Duration); }
    using ShakerBase::Shake;

protected:
    void Subscribe() override;
    void OnShakeFinished(engine::Tween& tween) override;
    void OnShakeStarted() override;

private:
    engine::Handle<CameraController> _controller;
};

// Shakes interface panels when the plane is hit; their anchors let go meanwhile, or they
// would pin the panel back in place. The hit's magnitude is in world units; MagnitudeScale
// turns it into interface units (the HUD is laid out in virtual pixels).
class AnchoredShaker : public ShakerBase {
public:
    std::vector<engine::Handle<engine::UIAnchor>> Anchors;
    float MagnitudeScale = 1;

    static void Register();

protected:
    void Subscribe() override;
    void OnShakeFinished(engine::Tween& tween) override;
    void OnShakeStarted() override;

private:
    void EnableAnchors(bool enabled);
};

}  // namespace Skivra
