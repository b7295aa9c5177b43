#include "game/foundation/TimerManager.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

TimerManager& TimerManager::Instance() {
    return _instance.GetOrCreate();
}

void TimerManager::Awake() {
    _instance.Claim(*this);
}

void TimerManager::OnDestroy() {
    _instance.Release(*this);
}

std::shared_ptr<DummyTimer> TimerManager::Create(std::function<void()> onFinish, float duration,
                                                 bool disposeOnFinish, bool isLooped,
                                                 bool useScaledTime,
                                                 engine::Handle<engine::Object> owner) {
    auto timer = std::make_shared<DummyTimer>(std::move(onFinish), duration, disposeOnFinish,
                                              isLooped, useScaledTime, std::move(owner));
    Instance().TimersToAdd.push_back(timer);
    return timer;
}

std::shared_ptr<DummyTimer> TimerManager::CreateAndStart(std::function<void()> onFinish,
                                                         float duration, bool disposeOnFinish,
                                                         bool isLooped, bool useScaledTime,
                                                         engine::Handle<engine::Object> owner) {
    auto timer = Create(std::move(onFinish), duration, disposeOnFinish, isLooped, useScaledTime,
                        std::move(owner));
    timer->StartTimer(duration);
    return timer;
}

void TimerManager::DisposeAll() {
    Instance().Clear();
}

void TimerManager::Clear() {
    // Holders of a dropped timer see it disposed, so a restart cannot look as if it counted.
    for (const auto& t : Timers) t->Dispose();
    for (const auto& t : TimersToAdd) t->Dispose();
    TimersToAdd.clear();
    if (_walking)
        _clearRequested = true;  // the walk stops and empties the list when it is safe
    else
        Timers.clear();
}

void TimerManager::Update() {
    if (!TimersToAdd.empty()) {
        Timers.insert(Timers.end(), TimersToAdd.begin(), TimersToAdd.end());
        TimersToAdd.clear();
    }
    // Walk by index: callbacks may queue new timers (they go to TimersToAdd) or empty the
    // list (DisposeAll), which must not pull the list out from under the walk.
    _walking = true;
    for (std::size_t i = 0; i < Timers.size() && !_clearRequested; ++i) {
        std::shared_ptr<DummyTimer> timer = Timers[i];  // alive even if its owner lets go
        timer->Advance();
    }
    _walking = false;
    if (_clearRequested) {
        _clearRequested = false;
        Timers.clear();
        return;
    }
    std::erase_if(Timers, [](const std::shared_ptr<DummyTimer>& t) { return t->ShouldBeDisposed; });
}

void TimerManager::Register() {
    engine::Registry::Register<TimerManager>("TimerManager");
}
