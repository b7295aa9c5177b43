#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/elements/BaseObject.h"
#include "game/foundation/DummyTimer.h"

namespace Skivra {

class PlayableElement;

// Sits on an object with a renderer and tells its targets when a camera starts or stops
// seeing it, so units run their behaviour only on screen. Going out of view can wait
// DeactivationDelay seconds, and coming back in time cancels it.
class VisualDetector : public BaseObject {
public:
    float DeactivationDelay = 0;
    std::vector<engine::Handle<PlayableElement>> Targets;
    engine::Signal<bool> OnVisibilityChangeSignal;

    void OnEnable() override { DisposeTimer(); }
    void OnDisable() override { DisposeTimer(); }
    void OnDestroy() override { DisposeTimer(); }
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    void Dispatch(bool isVisible);
    void DispatchInvisibility() { Dispatch(false); }
    // Cancels a pending invisibility; the next one makes a fresh timer.
    void DisposeTimer();

    bool HasPendingInvisibility() const { return static_cast<bool>(_deactivationTimer); }

    static void Register();

private:
    std::shared_ptr<DummyTimer> _deactivationTimer;
};

}  // namespace Skivra
