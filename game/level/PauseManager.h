#pragma once

#include "engine/core/Signal.h"

namespace Skivra {

// The game's pause switch: paused is the global time scale 0. Game time, game-time timers,
// routines and physics stop; menus, shakes and counters run on real time.
class PauseManager {
public:
    PauseManager() = delete;

    // True when paused.
    static inline engine::Signal<bool> OnPauseStateChangedSignal;

    static void Pause();
    static void Resume();
    // Sets the time scale without a signal.
    static void SetScale(float value);
    static bool IsPaused();
};

}  // namespace Skivra
