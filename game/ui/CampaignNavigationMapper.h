#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class UIKeyNavigation;
}

namespace Skivra::UI {

// Points the "up" of a set of navigation stops (the campaign panel's buttons) at one object
// each time it becomes active.
class CampaignNavigationMapper : public engine::Component {
public:
    std::vector<engine::Handle<engine::UIKeyNavigation>> _navigationKeys;
    engine::Handle<engine::GameObject> _upTarget;

    static void Register();

    void OnEnable() override;
};

}  // namespace Skivra::UI
