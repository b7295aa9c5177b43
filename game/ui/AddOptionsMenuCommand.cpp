/*
 * Builds the options screen under a panel from the template held by the service locator, then
 * hands its section to the panel. Each failure returns early and leaves _added as it was.
 */
#include "game/ui/AddOptionsMenuCommand.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/UIButton.h"
#include "game/foundation/ServiceLocator.h"
#include "game/level/OptionsMenuLocator.h"
#include "game/ui/OptionsSection.h"
#include "game/ui/PanelMenuBase.h"

namespace Skivra::UI::Options {

void AddOptionsMenuCommand::Execute() {
    const auto locator = BrimoLib::Services::ServiceLocator::Instance().Get<OptionsMenuLocator>();
    const engine::Template* dialog = locator ? locator->Get() : nullptr;
    // A missing locator and a missing template end alike, without a log line.
    if (!dialog) return;
    engine::GameObject* object =
        engine::World::Current()->Instantiate(*dialog, &_panelMenu.transform());
    OptionsSection* section = object ? object->GetComponent<OptionsSection>() : nullptr;
    if (!section) {
        engine::Log::Error("The options template has no options section");
        // Without this the unusable copy would stay as a child of the panel.
        if (object) engine::Destroy(object);
        return;
    }
    _panelMenu.SetMenu(section, MenuMode::Options);
    if (engine::UIButton* back = section->BackBtn.get()) back->onClick.Set(_onBackClick);
    section->HideImmediate();
    _added = section;
}

}  // namespace Skivra::UI::Options
