#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "game/foundation/MenuEnums.h"

namespace Skivra::UI {

// A hint's key badge: the label on its object shows the key that the current input profile
// binds to repairing or refuelling, again whenever the in-level menu closes (the keys may have
// been remapped there). The touch controls have no keys (their hints ring the buttons
// instead), and neither has an unbound action: the badge then hides.
class TooltipKey : public engine::Component {
public:
    enum class TooltipMode { Repairs = 0, Fuel = 1 };

    TooltipMode Mode = TooltipMode::Repairs;

    static void Register();

    // The key's name for the badge ("Z", "LB"); empty when nothing is bound or no profile is
    // published.
    static std::string KeyText(TooltipMode mode);

    void Start() override;
    void OnDestroy() override;

private:
    void ShowKey();

    engine::Connection _menuClosed;
};

}  // namespace Skivra::UI
