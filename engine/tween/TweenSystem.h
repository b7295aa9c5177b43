#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenEngine.h"

namespace engine {

// Puts the tween engine into the frame: after the components' Update, the game's tweens move
// by the frame's scaled time and the real-time ones by its real time. Shutting down kills what
// is left, so no tween outlives the objects it moves.
class TweenSystem : public EngineSystem {
public:
    explicit TweenSystem(TweenEngine& engine = TweenEngine::Main()) : _engine(engine) {}

    void AfterUpdate() override { _engine.Update(Time::deltaTime(), Time::unscaledDeltaTime()); }
    void Shutdown() override { _engine.KillAll(); }

    TweenEngine& engine() { return _engine; }

private:
    TweenEngine& _engine;
};

}  // namespace engine
