#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace Skivra {

// A level's start-up: it builds the pause-key processor (Escape and gamepad Start) on the
// level's input dispatcher and disposes of it with the level. In debug mode the level counts
// as passed as soon as it starts.
class LevelBootstrapper : public engine::Component {
public:
    // Filled by the input layer: builds the pause-key processor and returns what disposes of
    // it.
    static inline std::function<std::function<void()>()> CreatePauseKeyProcessor;

    static void Register();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::function<void()> _disposePauseKeys;
};

}  // namespace Skivra
