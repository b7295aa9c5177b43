/*
 * Pausing lives entirely in the engine's global time scale: Pause and Resume write it and then
 * signal listeners, and IsPaused reads it back.
 */
#include "game/level/PauseManager.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Skivra {

void PauseManager::Pause() {
    engine::Time::SetTimeScale(0);
    OnPauseStateChangedSignal.Dispatch(true);
}

void PauseManager::Resume() {
    engine::Time::SetTimeScale(1);
    OnPauseStateChangedSignal.Dispatch(false);
}

void PauseManager::SetScale(float value) {
    engine::Time::SetTimeScale(value);
}

bool PauseManager::IsPaused() {
    // Any scale close to 0 counts as paused, including one set through SetScale, which sends no
    // signal.
    return engine::Mathf::Approximately(engine::Time::timeScale(), 0);
}

}  // namespace Skivra
