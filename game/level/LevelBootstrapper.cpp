/*
 * Ties the pause-key processor to this component's life: Awake keeps the disposer that the builder
 * returns, and OnDestroy calls and clears it. Both are tested first, since calling an empty
 * std::function throws.
 */
#include "game/level/LevelBootstrapper.h"

#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "game/data/SaveData.h"
#include "game/level/Debugger.h"

namespace Skivra {

void LevelBootstrapper::Register() {
    engine::Registry::Register<LevelBootstrapper>("LevelBootstrapper");
}

void LevelBootstrapper::Awake() {
    if (CreatePauseKeyProcessor) _disposePauseKeys = CreatePauseKeyProcessor();
}

void LevelBootstrapper::Start() {
    if (Debugo::Debugger::IsDebugMode())
        SaveData::Instance().MarkLevelPassed(gameObject().scene()->name());
}

void LevelBootstrapper::OnDestroy() {
    if (_disposePauseKeys) _disposePauseKeys();
    _disposePauseKeys = nullptr;
}

}  // namespace Skivra
