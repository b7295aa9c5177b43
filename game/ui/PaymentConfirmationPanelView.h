#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "game/input/IEscClosable.h"
#include "game/ui/DialogBase.h"

namespace engine {
class UILabel;
}

namespace Skivra::UI {

// Asks whether to pay the price shown. "Yes" runs the purchase, "no" and the back key only
// close. While it is open the screen's key navigation is off.
class PaymentConfirmationPanelView : public DialogBase, public IEscClosable {
public:
    engine::Handle<engine::UILabel> PriceLabel;
    std::function<void()> OnSuccess;

    static void Register();

    void Initialize(std::function<void()> onSuccess, int price);
    void OnYesClick();
    void OnNoClick();
    // Once; the back key too.
    void Close() override;

private:
    bool _initialized = false;
    bool _closed = false;
};

}  // namespace Skivra::UI
