#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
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

    // The manager; when there is none, one placed in a scene, or else one created on a new
    // object "TimerManager"; kept across scene loads. A second manager destroys itself.
    static TimerManager& Instance();

    // A timer, not started, queued to join the manager at the next frame. With an owner (pass
    // `this` from a component) the timer calls nothing once the owner is destroyed and then
    // leaves the manager.
    static std::shared_ptr<DummyTimer> Create(std::function<void()> onFinish, float duration,
                                              bool disposeOnFinish, bool isLooped,
                                              bool useScaledTime,
                                              engine::Handle<engine::Object> owner = {});
    static std::shared_ptr<DummyTimer> CreateAndStart(std::function<void()> onFinish,
                                                      float duration, bool disposeOnFinish,
                                                      bool isLooped, bool useScaledTime,
                                                      engine::Handle<engine::Object> owner = {});
    // Disposes every timer (scene changes), those still waiting to join as well, so a timer
    // made in the frame of a scene change cannot fire in the next scene. Safe inside a timer
    // callback: the timers after the current one are not advanced.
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
