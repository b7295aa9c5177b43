#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/input/OnScreenStickCustom.h"

namespace Skivra {

// Makes a stick's object follow another rectangle while tracking (set from the press and
// release events of the control templates), and go back to the middle once when it stops.
class JoyTracker : public engine::Component {
public:
    static void Register();

    engine::Handle<engine::Transform> _target;
    engine::Handle<OnScreenStickCustom> _onScreenStickCustom;
    bool _trackCurrentPosition = false;
    bool _startTracking = false;

    void SetTracking(bool value) { _startTracking = value; }
    // For press and release lists, which call handlers without an argument.
    void StartTracking() { SetTracking(true); }
    void StopTracking() { SetTracking(false); }

    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::Transform> _rectTransform;
    bool _resetPos = false;
};

}  // namespace Skivra
