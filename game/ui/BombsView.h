#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/foundation/GameEnums.h"

namespace engine {
class UIToggle;
}

namespace Skivra::UI {

// The bomb buttons of the touch controls: the toggle of the selected bomb is on (the base
// bomb's while there are none of the selected kind). The toggles are one group and only
// show the selection: the buttons under them do the switching.
class BombsView : public engine::Component {
public:
    // Indexed by BombType value: the base bomb first.
    std::vector<engine::Handle<engine::UIToggle>> _toggles;

    static void Register();

    // The toggle of the kind, or null.
    engine::UIToggle* ToggleOf(BombType bombType) const;
    void OnBombSwitched(BombType bombType);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Connection _spent;
    engine::Connection _switched;
};

}  // namespace Skivra::UI
