#include "game/ui/ShopSlotView.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UIButton.h"

namespace Skivra::UI {

void ShopSlotView::Register() {
    engine::Registry::Register<ShopSlotView>("ShopSlotView", [](engine::Fields<ShopSlotView>& f) {
        f.Message("OnSlotClick", &ShopSlotView::OnSlotClick);
    });
}

void ShopSlotView::Awake() {
    if (auto* button = GetComponent<engine::UIButton>())
        button->onClick.Add(this, &ShopSlotView::OnSlotClick);
}

void ShopSlotView::OnSlotClick() {
    OnClickSingal.Dispatch(*this);
}

void PlaneShopSlotView::Register() {
    engine::Registry::Register<PlaneShopSlotView>(
        "PlaneShopSlotView", [](engine::Fields<PlaneShopSlotView>& f) {
            f.Inherit<ShopSlotView>();
            f.Field("TutorHighlight", &PlaneShopSlotView::TutorHighlight);
            f.Field("PType", &PlaneShopSlotView::PType);
        });
}

}  // namespace Skivra::UI
