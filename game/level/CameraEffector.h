#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/math/Color.h"
#include "game/foundation/DummyTimer.h"

namespace engine {
class VignetteEffect;
}

namespace Skivra {

class ToneCorrection;

// Blurs and tints the level while an in-level menu is open, fading in and out on real time so
// the fade moves while the game is paused.
class CameraEffector : public engine::Component {
public:
    enum class Direction { Forward = 0, Backward = 1 };

    float Duration = 0.2f;
    float BlurEndValue = 0.9f;
    float IntensityEndValue = 0.25f;
    engine::Color ToneEndValue = engine::Color::white();

    static void Register();

    void Start() override;
    void OnDestroy() override;

    void ShowBlur();
    void HideBlur();

private:
    void OnTick(DummyTimer& timer);
    void OnTimerFinish();
    void EnableEffects(bool enabled);

    Direction _direction = Direction::Forward;
    std::shared_ptr<DummyTimer> _timer;
    engine::Handle<engine::VignetteEffect> _vignette;
    engine::Handle<ToneCorrection> _toneCorrection;
    engine::Connection _menuOpened;
    engine::Connection _menuClosed;
};

}  // namespace Skivra
