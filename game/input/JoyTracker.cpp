/*
 * Copies a target's local x and y to this object on each Update while tracking is on, and
 * recentres it once when tracking ends. If asked to, it also has the stick turn the new position
 * into a control value.
 */
#include "game/input/JoyTracker.h"

#include "engine/core/Reflection.h"

namespace Skivra {

using engine::Vector3;

void JoyTracker::Register() {
    engine::Registry::Register<JoyTracker>("JoyTracker", [](engine::Fields<JoyTracker>& f) {
        f.Field("_target", &JoyTracker::_target);
        f.Field("_onScreenStickCustom", &JoyTracker::_onScreenStickCustom);
        f.Field("_trackCurrentPosition", &JoyTracker::_trackCurrentPosition);
        f.Field("_startTracking", &JoyTracker::_startTracking);
        f.Message("SetTracking", &JoyTracker::SetTracking);
        f.Message("StartTracking", &JoyTracker::StartTracking);
        f.Message("StopTracking", &JoyTracker::StopTracking);
    });
}

void JoyTracker::Awake() {
    _rectTransform = &transform();
}

void JoyTracker::Update() {
    engine::Transform* own = _rectTransform.get();
    if (!own) return;
    OnScreenStickCustom* stick = _onScreenStickCustom.get();
    if (_startTracking) {
        // Arms the single reset that follows the end of tracking.
        _resetPos = false;
        if (const engine::Transform* target = _target.get()) {
            const Vector3 p = target->localPosition();
            own->SetLocalPosition({p.x, p.y, own->localPosition().z});
        }
        // Comes after the move, so a stick on this object reads the new position.
        if (_trackCurrentPosition && stick) stick->TrackCurrentPosition();
    } else if (!_resetPos) {
        // The flag starts false, so an object that is not tracking is also centred on its first
        // Update.
        _resetPos = true;
        own->SetLocalPosition({0, 0, own->localPosition().z});
        if (_trackCurrentPosition && stick) stick->ResetControlPos();
    }
}

}  // namespace Skivra
