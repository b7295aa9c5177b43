/*
 * Applies the language stored in the user settings, choosing one first if none is set, and looks
 * texts up by key. The language's enum name is what selects it.
 */
#include "game/ui/Localizer.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Localization.h"
#include "game/data/UserSettings.h"
#include "game/foundation/Enum.h"

void Localizer::Register() {
    engine::Registry::Register<Localizer>("Localizer");
}

void Localizer::Initialize() {
    UserSettings& settings = UserSettings::Instance();
    if (settings.Language == Lanuages::Undefined)
        settings.ChooseLanguageOnFirstStart(engine::Localization::SystemLanguage());
    engine::Localization::Main().SetLanguage(
        BrimoLib::Extensions::Enum<Lanuages>::Name(settings.Language));
}

// Lookups use whatever language Initialize set last.
std::string Localizer::Get(std::string_view key) {
    return engine::Localization::Main().Get(key, true);
}
