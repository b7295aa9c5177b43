/*
 * Keeps the debug-mode flag and the debugger object that Instance() returns. Awake claims that
 * slot and OnDestroy releases it.
 */
#include "game/level/Debugger.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace Skivra::Debugo {

void Debugger::Register() {
    engine::Registry::Register<Debugger>("Debugger");
}

void Debugger::IsDebugMode(bool value) {
    // Switching off is accepted in every build; a refused request leaves the flag unchanged.
    if (value && !DebugModeAvailable) {
        engine::Log::Warning("Debug mode is not available in this build");
        return;
    }
    _isDebugMode = value;
}

void Debugger::Awake() {
    _instance.Claim(*this);
}

void Debugger::Start() {
    if (_isDebugMode)
        engine::Log::Warning("Debug mode is ON! For release OFF it. Scene Main->Debug");
}

void Debugger::OnDestroy() {
    _instance.Release(*this);
}

}  // namespace Skivra::Debugo
