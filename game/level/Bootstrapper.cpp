/*
 * Frees unused assets on every Awake, then does the platform setup and publishes the options menu
 * locator unless that is already done.
 */
#include "game/level/Bootstrapper.h"

#include <memory>

#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "game/foundation/ServiceLocator.h"
#include "game/level/OptionsMenuLocator.h"
#include "game/level/SetupPlatformSpecificCommand.h"

void Bootstrapper::Register() {
    engine::Registry::Register<Bootstrapper>("Bootstrapper", [](engine::Fields<Bootstrapper>& f) {
        f.Field("StandaloneOptionsPrefab", &Bootstrapper::StandaloneOptionsPrefab);
    });
}

void Bootstrapper::Awake() {
    engine::Resources::UnloadUnusedAssets();
    if (_initialized) return;
    Skivra::UI::SetupPlatformSpecificCommand().Execute();
    BrimoLib::Services::ServiceLocator::Instance().Provide<OptionsMenuLocator>(
        std::make_shared<OptionsMenuLocator>(StandaloneOptionsPrefab));
    // Set last, so a step that throws leaves the setup marked as not done.
    _initialized = true;
}
