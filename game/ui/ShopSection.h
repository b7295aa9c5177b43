#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/foundation/GameEnums.h"

class DummyTimer;

namespace engine {
class GameObject;
class UIGrid;
class UIScrollView;
}  // namespace engine

namespace UI::MainMenu::Shop {
class PlanesNavigationProcessor;
}

namespace Skivra::UI {

class PlaneShopSlotView;
class ShopSlotView;

// A section of the shop that scrolls between two pages: a shift to the other side starts a
// short glide there (each frame a little further than the one before).
class ShopSection : public engine::Component {
public:
    enum class Type { Planes = 0, Items = 1 };
    static constexpr float ScrollDuration = 0.4f;

    engine::Handle<engine::UIScrollView> ScrollView;
    engine::Handle<engine::UIGrid> ParentGrid;
    Type SectionType = Type::Planes;
    int MinElementIdx = 1;
    float ShiftScale = 1;
    engine::Signal<int> OnShiftSignal;
    int CurrentIdx = 0;

    ShopSection();
    ~ShopSection() override;

    static void Register();

    virtual void Initialize();
    void Shift(int direction);
    void OnScrollTick();
    void SetVisible(bool isVisible);

    int ShiftDirection() const { return _shiftDirection; }
    const DummyTimer* ScrollTimer() const { return _scrollTimer.get(); }

    void OnDestroy() override;

private:
    std::shared_ptr<DummyTimer> _scrollTimer;
    int _shiftDirection = 0;
    bool _firstTimeActivation = true;
};

// The planes for sale, Plane2 to Plane11, on two pages of five; the arrows, the bumpers, and
// the selection crossing between Plane6 and Plane7 turn the page.
class PlanesSection : public ShopSection {
public:
    engine::Handle<engine::GameObject> SlotSample;

    PlanesSection();
    ~PlanesSection() override;

    static void Register();

    void Initialize() override;
    void CreateSlots();
    void BindOnHover(PlaneShopSlotView& slot);
    void OnPlaneClick(ShopSlotView& view);
    // The purchase of the slot's plane; nothing is granted unless the money was spent.
    void GrantPlane(PlaneShopSlotView& planeView);
    void OnLeftArrowClick() { Shift(-1); }
    void OnRightArrowClick() { Shift(1); }

    const std::vector<engine::Handle<PlaneShopSlotView>>& Slots() const { return _slots; }
    PlaneShopSlotView* SlotOf(PlaneType type) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Handle<PlaneShopSlotView>> _slots;
    std::unique_ptr<::UI::MainMenu::Shop::PlanesNavigationProcessor> _navigator;
};

}  // namespace Skivra::UI
