#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class UILabel;
}

namespace Skivra::UI {

// The menu's toast after a level: a new player level and its money (paid half a second after
// the menu starts, once per level-up), or the end of the campaign. It is the one payer of the
// level-up money: the menu holds no level-up dialog beside it.
class ToastView : public engine::Component {
public:
    engine::Handle<engine::UILabel> Label;
    float MoneyDelay = 0.5f;
    engine::Handle<engine::GameObject> MoneyIcon;

    static void Register();

    engine::Routine AddMoneyRoutined(int value);

    void Start() override;
};

}  // namespace Skivra::UI
