#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/foundation/ICommand.h"

namespace Skivra::UI {

// Switches keyboard and gamepad navigation of the screens off while a modal dialog is open in
// a menu, and back on when it closes. Off remembers what was under the pointer (or selected)
// and clears the selection; on puts it back. The remembered selections form a stack, so with
// a dialog opened over another one, closing the second gives back the selection the first
// had, and the screen's own navigation comes back only when the last dialog closes.
class SetKeyNavigationActiveCommand : public BrimoLib::Commands::ICommand {
public:
    explicit SetKeyNavigationActiveCommand(bool isActive) : _isActive(isActive) {}

    void Execute() override;

    // Dialogs that switched navigation off and have not switched it back on.
    static std::size_t OpenCount() { return _lastHovered.size(); }
    // A menu scene starts with no dialog open (one left open by a scene change is gone).
    static void Reset() { _lastHovered.clear(); }

private:
    static void SetSelection(engine::GameObject* go);
    static void EnableNavigation(bool enabled);

    bool _isActive;
    static inline std::vector<engine::Handle<engine::GameObject>> _lastHovered;
};

}  // namespace Skivra::UI
