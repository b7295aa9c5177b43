#pragma once

#include <functional>

#include "game/foundation/ICommand.h"

namespace Skivra::UI {
class PanelMenuBase;
}

namespace Skivra::UI::Options {

class OptionsSection;

// Adds the shared options screen to a panel menu: the template the bootstrapper published is
// made a child of the panel, takes the panel's Options place and the given back action, and
// stays hidden until the panel shows it. Nothing happens when no template was published.
class AddOptionsMenuCommand : public Core::Managers::Commands::ICommand {
public:
    AddOptionsMenuCommand(PanelMenuBase& panelMenu, std::function<void()> onBackClick)
        : _onBackClick(std::move(onBackClick)), _panelMenu(panelMenu) {}
    void Execute() override;

    // The section added, or null.
    OptionsSection* Added() const { return _added; }

private:
    std::function<void()> _onBackClick;
    PanelMenuBase& _panelMenu;
    OptionsSection* _added = nullptr;
};

}  // namespace Skivra::UI::Options
