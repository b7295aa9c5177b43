#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/foundation/GameEnums.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Skivra::UI {

// A slot of the shop: its button's click runs OnSlotClick, which by default announces the
// click on OnClickSingal.
class ShopSlotView : public engine::Component {
public:
    engine::Signal<ShopSlotView&> OnClickSingal;

    static void Register();

    virtual void OnSlotClick();

    void Awake() override;
};

// A plane for sale, with the ring the tutorial lights on it.
class PlaneShopSlotView : public ShopSlotView {
public:
    engine::Handle<engine::GameObject> TutorHighlight;
    PlaneType PType = PlaneType::Plane2;

    static void Register();
};

}  // namespace Skivra::UI
