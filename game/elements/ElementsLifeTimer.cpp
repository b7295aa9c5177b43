/*
 * Gives each target its own timer on enabling and kills the target when that runs out. A target's
 * kill signal disposes of its timer, and disabling disposes of all timers, so the two ways of
 * ending a life meet in the stored list.
 */
#include "game/elements/ElementsLifeTimer.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "game/foundation/TimerManager.h"

namespace Skivra {

void ElementsLifeTimer::OnEnable() {
    if (LifeTime <= 0) return;
    // Missing entries must be gone before the loop, which dereferences each target to connect to
    // its signal.
    ValidateTargets();
    for (const engine::Handle<PlayableElement>& target : Targets) {
        // With LifeTime 2 and LifeTimeRandomOffset 1, a roll of 0 gives 90 seconds and a roll of 1
        // gives 150.
        const float seconds =
            (LifeTime + LifeTimeRandomOffset * (engine::Random::value() - 0.5f)) * 60;
        Life life;
        life.target = target;
        life.timer = TimerManager::CreateAndStart([this, target] { KillIfStillThere(target); },
                                                  seconds, true, false, true, this);
        life.death = target->OnKillSignal.Connect(
            [timer = life.timer](PlayableElement&) { timer->Dispose(); });
        _lives.push_back(std::move(life));
    }
}

void ElementsLifeTimer::OnDisable() {
    // The timers' callbacks hold a bare this, so they are disposed of before the list is dropped.
    for (Life& life : _lives) life.timer->Dispose();
    _lives.clear();
}

void ElementsLifeTimer::KillIfStillThere(const engine::Handle<PlayableElement>& target) {
    PlayableElement* element = target.get();
    if (element && element->IsAlive() && element->gameObject().activeInHierarchy()) element->Kill();
}

void ElementsLifeTimer::Register() {
    engine::Registry::Register<ElementsLifeTimer>(
        "ElementsLifeTimer", [](engine::Fields<ElementsLifeTimer>& f) {
            f.Inherit<ElementsProcessor>();
            f.Field("LifeTime", &ElementsLifeTimer::LifeTime);
            f.Field("LifeTimeRandomOffset", &ElementsLifeTimer::LifeTimeRandomOffset);
        });
}

}  // namespace Skivra
