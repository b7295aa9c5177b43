#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/foundation/DummyTimer.h"
#include "game/foundation/PersistentInstance.h"

// The one persistent component that advances every timer once per frame and drops the
// disposed ones. Timers created during a frame first advance in the next one.
class TimerManager : public engine::Component {
public:
    // Runs before ordinary components, so timers see a whole frame before level code reads
    // them.
    static constexpr int ExecutionOrder = -1000;
    static constexpr const char* TypeName = "TimerManager";

    // The manager; created on a new object "TimerManager", kept across scene loads, when
    // there is none.
    static TimerManager& Instance();

    // A timer, not started, queued to join the manager at the next frame.
    static std::shared_ptr<DummyTimer> Create(std::function<void()> onFinish, float duration,
                                              bool disposeOnFinish, bool isLooped,
                                              bool useScaledTime);
    static std::shared_ptr<DummyTimer> CreateAndStart(std::function<void()> onFinish,
                                                      float duration, bool disposeOnFinish,
                                                      bool isLooped, bool useScaledTime);
    // Drops every active timer (scene changes). Timers still waiting to join are kept. Safe
    // inside a timer callback: the timers after the current one are not advanced.
    static void DisposeAll();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static void Register();

    std::vector<std::shared_ptr<DummyTimer>> Timers;
    std::vector<std::shared_ptr<DummyTimer>> TimersToAdd;

private:
    void Clear();

    static inline Skivra::PersistentInstance<TimerManager> _instance;
    bool _walking = false;
    bool _clearRequested = false;
};
