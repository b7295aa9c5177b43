/*
 * Overwrites the up link of every listed navigation stop on each enable, so links changed in the
 * meantime are set back.
 */
#include "game/ui/CampaignNavigationMapper.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIKeyNavigation.h"

namespace Skivra::UI {

void CampaignNavigationMapper::Register() {
    engine::Registry::Register<CampaignNavigationMapper>(
        "CampaignNavigationMapper", [](engine::Fields<CampaignNavigationMapper>& f) {
            f.Field("_navigationKeys", &CampaignNavigationMapper::_navigationKeys);
            f.Field("_upTarget", &CampaignNavigationMapper::_upTarget);
        });
}

void CampaignNavigationMapper::OnEnable() {
    // Empty entries in the list are skipped.
    for (auto& key : _navigationKeys)
        if (key) key->onUp = _upTarget;
}

}  // namespace Skivra::UI
