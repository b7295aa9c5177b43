#pragma once

#include "engine/core/Component.h"

namespace engine {
class Template;
}

// The main menu's start-up: every time it lets go of assets nothing uses; the first time in
// the run it registers the platform's services and the options dialog.
class Bootstrapper : public engine::Component {
public:
    const engine::Template* StandaloneOptionsPrefab = nullptr;

    static void Register();

    void Awake() override;
    // Forgets that this run registered its services (a fresh run in the same process: tests).
    static void ForgetRun() { _initialized = false; }

private:
    static inline bool _initialized = false;
};
