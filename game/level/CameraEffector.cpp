/*
 * Fades a vignette blur and a colour tint in when the in-level menu opens and out when it closes.
 * Start connects the two menu signals and makes one timer that serves both fades; _direction tells
 * OnTick which way to run, so it is set before each restart. The effects are switched on as a show
 * begins and off when a hide finishes.
 */
#include "game/level/CameraEffector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "game/foundation/SignalProvider.h"
#include "game/foundation/TimerManager.h"
#include "game/level/ToneCorrection.h"

namespace Skivra {

void CameraEffector::Register() {
    engine::Registry::Register<CameraEffector>(
        "CameraEffector", [](engine::Fields<CameraEffector>& f) {
            f.Field("Duration", &CameraEffector::Duration);
            f.Field("BlurEndValue", &CameraEffector::BlurEndValue);
            f.Field("IntensityEndValue", &CameraEffector::IntensityEndValue);
            f.Field("ToneEndValue", &CameraEffector::ToneEndValue);
        });
}

void CameraEffector::Start() {
    _vignette = GetComponent<engine::VignetteEffect>();
    _toneCorrection = GetComponent<ToneCorrection>();
    _menuOpened = SignalProvider::OnIngameMenuOpenSignal.Connect(this, &CameraEffector::ShowBlur);
    _menuClosed = SignalProvider::OnIngameMenuCloseSignal.Connect(this, &CameraEffector::HideBlur);
    _timer = TimerManager::Create([this] { OnTimerFinish(); }, Duration, false, false, false, this);
    _timer->OnTickTimer = [this](DummyTimer& timer) { OnTick(timer); };
}

// The timer is null if Start never ran.
void CameraEffector::OnDestroy() {
    if (_timer) _timer->Dispose();
}

void CameraEffector::ShowBlur() {
    _direction = Direction::Forward;
    _timer->Restart();
    EnableEffects(true);
}

// The effects stay enabled here so that the fade-out can be seen; OnTimerFinish turns them off.
void CameraEffector::HideBlur() {
    _direction = Direction::Backward;
    _timer->Restart();
}

// The enum's values 0 and 1 take part in the sum: at progress 0.25 the strength is 0.25 while
// showing and 0.75 while hiding.
void CameraEffector::OnTick(DummyTimer& timer) {
    // Rises from 0 to 1 while showing, falls from 1 to 0 while hiding.
    const float k = std::min(std::fabs(static_cast<float>(_direction) - timer.Progress()), 1.0f);
    if (auto* vignette = _vignette.get()) {
        vignette->blur = BlurEndValue * k;
        vignette->intensity = IntensityEndValue * k;
    }
    if (auto* tone = _toneCorrection.get()) {
        const engine::Color white = engine::Color::white();
        // At strength 0 the tint is plain white and at 1 it is ToneEndValue, each channel blended
        // on its own.
        tone->Tint = {
            white.r + (ToneEndValue.r - white.r) * k, white.g + (ToneEndValue.g - white.g) * k,
            white.b + (ToneEndValue.b - white.b) * k, white.a + (ToneEndValue.a - white.a) * k};
    }
}

void CameraEffector::OnTimerFinish() {
    if (_direction == Direction::Backward) EnableEffects(false);
}

void CameraEffector::EnableEffects(bool enabled) {
    if (auto* vignette = _vignette.get()) vignette->SetEnabled(enabled);
    if (auto* tone = _toneCorrection.get()) tone->SetEnabled(enabled);
}

}  // namespace Skivra
