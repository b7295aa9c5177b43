#pragma once

#include <memory>
#include <vector>

#include "engine/core/Signal.h"
#include "game/elements/ElementsProcessor.h"
#include "game/foundation/DummyTimer.h"

namespace Skivra {

// Kills its targets after a lifetime, rolled for each target every time the component is
// enabled: (LifeTime + LifeTimeRandomOffset x (r - 0.5)) minutes of game time. A LifeTime of
// 0 lets them live for ever. A target that dies first needs no timer any more.
class ElementsLifeTimer : public ElementsProcessor {
public:
    float LifeTime = 0;              // minutes
    float LifeTimeRandomOffset = 0;  // minutes

    static void Register();

    void Start() override {}
    void OnEnable() override;
    // Enabling again rolls new lifetimes, so the old timers and subscriptions go here.
    void OnDisable() override;

private:
    struct Life {
        engine::Handle<PlayableElement> target;
        std::shared_ptr<DummyTimer> timer;
        engine::Connection death;
    };

    void KillIfStillThere(const engine::Handle<PlayableElement>& target);

    std::vector<Life> _lives;
};

}  // namespace Skivra
