#pragma once

#include <vector>

#include "engine/core/Signal.h"
#include "game/foundation/GameEnums.h"

namespace Skivra {

class PlayableElement;

// The game-wide signals through which level, interface and effect code talk. They live for
// the whole run and are never cleared, so every listener removes itself when its owner goes
// (or holds a Connection).
class SignalProvider {
public:
    SignalProvider() = delete;

    static inline engine::Signal<> OnLevelEndedSignal;
    static inline engine::Signal<> OnIngameMenuOpenSignal;
    static inline engine::Signal<> OnIngameMenuCloseSignal;
    // The dying element's kind, experience and money rewards.
    static inline engine::Signal<SceneElementType, int, int> OnElementKilledSignal;
    // Seconds left on the level timer, every frame.
    static inline engine::Signal<float> OnLevelTimerTickSignal;
    // Magnitude and duration of an interface shake.
    static inline engine::Signal<float, float> ShakeUISignal;
    static inline engine::Signal<> ShakeCameraSignal;
    static inline engine::Signal<DifficultyLevel> OnDifficultyChangedSignal;
    static inline engine::Signal<> OnLanguageUpdatedSignal;
    // Targets still to kill.
    static inline engine::Signal<int> UpdateLevelTargersCountSignal;
    // Wrecks to keep within the limits of their kind. The elements are alive for the call.
    static inline engine::Signal<GarbageType, const std::vector<PlayableElement*>&>
        RegisterGarbageSignal;

    // Drops every listener of every signal above: a fresh start, as the tests make between
    // one test and the next.
    static void RemoveAllListeners() {
        OnLevelEndedSignal.Clear();
        OnIngameMenuOpenSignal.Clear();
        OnIngameMenuCloseSignal.Clear();
        OnElementKilledSignal.Clear();
        OnLevelTimerTickSignal.Clear();
        ShakeUISignal.Clear();
        ShakeCameraSignal.Clear();
        OnDifficultyChangedSignal.Clear();
        OnLanguageUpdatedSignal.Clear();
        UpdateLevelTargersCountSignal.Clear();
        RegisterGarbageSignal.Clear();
    }
};

}  // namespace Skivra
