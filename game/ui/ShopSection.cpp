/*
 * Scrolls a shop section between its two ends, and fills the planes section with slots that sell
 * planes. Arrows, bumpers and hovering all go through Shift, which stores the direction, signals
 * it and starts a timer whose ticks move the scroll view. A click on a slot opens a confirmation
 * dialog, and its callback leads to GrantPlane, which takes the money and saves the plane.
 */
#include "game/ui/ShopSection.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UIScrollView.h"
#include "game/audio/SoundPlayer.h"
#include "game/data/SaveData.h"
#include "game/foundation/DummyTimer.h"
#include "game/foundation/ServiceLocator.h"
#include "game/foundation/TimerManager.h"
#include "game/input/InputDispatcher.h"
#include "game/ui/BumpersNavigationProcessor.h"
#include "game/ui/DialogsManager.h"
#include "game/ui/MenuTutorialHooks.h"
#include "game/ui/PaymentConfirmationPanelView.h"
#include "game/ui/ShopSlotView.h"

namespace Skivra::UI {

// --- ShopSection ----------------------------------------------------------------------------

ShopSection::ShopSection() = default;
ShopSection::~ShopSection() = default;

void ShopSection::Register() {
    engine::Registry::Enum<Type>("ShopSectionType",
                                 {{"Planes", Type::Planes}, {"Items", Type::Items}});
    engine::Registry::Register<ShopSection>("ShopSection", [](engine::Fields<ShopSection>& f) {
        f.Field("ScrollView", &ShopSection::ScrollView);
        f.Field("ParentGrid", &ShopSection::ParentGrid);
        f.Field("SectionType", &ShopSection::SectionType);
        f.Field("MinElementIdx", &ShopSection::MinElementIdx);
        f.Field("ShiftScale", &ShopSection::ShiftScale);
    });
}

void ShopSection::Initialize() {
    // A repeated Initialize keeps the existing timer; OnDestroy disposes it.
    if (!_scrollTimer) {
        _scrollTimer = TimerManager::Create([this] { OnScrollTick(); }, ScrollDuration, false,
                                            false, true, engine::Handle<engine::Object>(this));
        _scrollTimer->OnTick = [this] { OnScrollTick(); };
    }
    CurrentIdx = MinElementIdx;
    if (engine::UIScrollView* scroll = ScrollView.get()) scroll->SetDragAmount(0, 1, false);
    Shift(-1);
}

void ShopSection::OnDestroy() {
    if (_scrollTimer) _scrollTimer->Dispose();
}

void ShopSection::Shift(int direction) {
    // There are only two directions, so repeating the last one does nothing. The new direction is
    // stored before the signal goes out, so a listener that causes the same Shift again returns
    // here instead of looping.
    if (direction == _shiftDirection) return;
    _shiftDirection = direction;
    OnShiftSignal.Dispatch(direction);
    // A timer already running isn't restarted: its remaining ticks simply use the new direction.
    if (_scrollTimer && !_scrollTimer->IsRunning()) _scrollTimer->Restart();
}

void ShopSection::OnScrollTick() {
    if (!_scrollTimer) return;
    // The step grows with the timer's progress: a scale of 2 at progress 0.25 going left scrolls
    // by -0.5.
    if (engine::UIScrollView* scroll = ScrollView.get())
        scroll->Scroll(ShiftScale * _scrollTimer->Progress() * static_cast<float>(_shiftDirection));
}

void ShopSection::SetVisible(bool isVisible) {
    gameObject().SetActive(isVisible);
    // The layout and the scroll to the start happen only on the first showing; later ones keep the
    // position the player left. Hiding the section doesn't use up that first time.
    if (!isVisible || !_firstTimeActivation) return;
    _firstTimeActivation = false;
    if (engine::UIGrid* grid = ParentGrid.get()) grid->Reposition();
    if (engine::UIScrollView* scroll = ScrollView.get()) scroll->SetDragAmount(0, 1, false);
    Shift(-1);
}

// --- PlanesSection --------------------------------------------------------------------------

PlanesSection::PlanesSection() = default;
PlanesSection::~PlanesSection() = default;

void PlanesSection::Register() {
    engine::Registry::Register<PlanesSection>(
        "PlanesSection", [](engine::Fields<PlanesSection>& f) {
            f.Inherit<ShopSection>();
            f.Field("SlotSample", &PlanesSection::SlotSample);
            f.Message("OnLeftArrowClick", &PlanesSection::OnLeftArrowClick);
            f.Message("OnRightArrowClick", &PlanesSection::OnRightArrowClick);
        });
}

void PlanesSection::Initialize() {
    // The slots come first, because the base Initialize may signal a shift and a listener such as
    // ShopNavigaor then looks for them among the container's children.
    CreateSlots();
    ShopSection::Initialize();
}

void PlanesSection::CreateSlots() {
    engine::GameObject* sample = SlotSample.get();
    engine::UIGrid* grid = ParentGrid.get();
    if (!sample || !grid) {
        engine::Log::Error("The shop has no plane slot sample or grid");
        return;
    }
    // The sample stays hidden; the copies are switched on one by one.
    sample->SetActive(false);
    _slots.clear();
    PlaneShopSlotView* previous = nullptr;
    // Steps through the enum as integers, so the values from Plane2 to Plane11 must stay
    // consecutive and in shop order.
    for (int t = static_cast<int>(PlaneType::Plane2); t <= static_cast<int>(PlaneType::Plane11);
         ++t) {
        engine::GameObject* copy = engine::Instantiate(*sample, &grid->transform());
        copy->SetActive(true);
        copy->SetName(BrimoLib::Extensions::Enum<PlaneType>::ToString(static_cast<PlaneType>(t)));
        auto* slot = copy->GetComponent<PlaneShopSlotView>();
        // A copy without a slot view is left out of the list and the key links; previous stays
        // put, so the next slot links to the last valid one.
        if (!slot) continue;
        slot->Initialize(static_cast<PlaneType>(t));
        slot->OnClickSingal.Add(this, &PlanesSection::OnPlaneClick);
        // Links neighbours in both directions. The first slot gets no left link here and the last
        // no right link.
        if (previous) {
            auto* prevNav = previous->gameObject().GetComponent<engine::UIKeyNavigation>();
            auto* nav = copy->GetComponent<engine::UIKeyNavigation>();
            if (prevNav && nav) {
                prevNav->onRight = engine::Handle<engine::GameObject>(copy);
                nav->onLeft = engine::Handle<engine::GameObject>(&previous->gameObject());
            }
        }
        BindOnHover(*slot);
        _slots.emplace_back(slot);
        previous = slot;
    }
    grid->Reposition();
}

void PlanesSection::BindOnHover(PlaneShopSlotView& slot) {
    auto* button = slot.GetComponent<engine::UIButton>();
    if (!button) return;
    // Plane6 and Plane7 sit on either side of the page border, so hovering over one of them turns
    // to its page. If that page is already showing, Shift ignores the call.
    if (slot.PType == PlaneType::Plane7) button->onHoverOver.Add([this] { Shift(1); });
    if (slot.PType == PlaneType::Plane6) button->onHoverOver.Add([this] { Shift(-1); });
}

PlaneShopSlotView* PlanesSection::SlotOf(PlaneType type) const {
    for (const auto& slot : _slots)
        if (slot && slot->PType == type) return slot.get();
    return nullptr;
}

void PlanesSection::OnPlaneClick(ShopSlotView& view) {
    // The click signal passes the base view, while buying needs the plane type that only the plane
    // slot has.
    auto* slot = dynamic_cast<PlaneShopSlotView*>(&view);
    if (!slot) return;
    auto* dialog =
        DialogsManager::Show<PaymentConfirmationPanelView>(GUIElements::PaymentConfirmationPanel);
    if (!dialog) return;
    // The answer comes later, so the callback keeps a handle and checks it again rather than
    // trusting a raw pointer.
    engine::Handle<PlaneShopSlotView> target(slot);
    dialog->Initialize(
        [this, target] {
            if (PlaneShopSlotView* s = target.get()) GrantPlane(*s);
        },
        slot->Price);
}

void PlanesSection::GrantPlane(PlaneShopSlotView& planeView) {
    SaveData& save = SaveData::Instance();
    // Checked again at confirmation, so confirming a plane that is already owned costs nothing.
    if (save.HasPlane(planeView.PType)) return;
    const int price = planeView.Price;
    // A price of zero or less is refused before any money is touched; past this test the money has
    // been spent.
    if (price <= 0 || !save.SpendMoney(price)) {
        engine::Log::Warning("The purchase of " +
                             BrimoLib::Extensions::Enum<PlaneType>::ToString(planeView.PType) +
                             " was refused: the money could not be spent");
        return;
    }
    SoundPlayer::PlayMoneySound();
    // Selected before the plane is added, because adding it writes the save; a later selection
    // would miss that write.
    save.SelectPlane(planeView.PType);
    // Saves the whole record: the money, the new plane and the selection.
    save.AddPlaneToCollection(planeView.PType);
    // The purchase also goes through without an achievement service. Buying Plane11 sends both
    // reports, any other plane only the first.
    if (auto achiever = BrimoLib::Services::ServiceLocator::Instance().Get<IAchiever>()) {
        achiever->ReportAirplanePurchased();
        if (planeView.PType == PlaneType::Plane11) achiever->ReportBestAirplanePurchase();
    }
    // Runs after the save data has changed, so both the slot and the tutorial hook see the plane
    // as owned.
    planeView.Refresh();
    if (MenuTutorialHooks::PlaneGained) MenuTutorialHooks::PlaneGained(planeView);
}

void PlanesSection::OnEnable() {
    // Made on each enable and dropped in OnDisable, so the bumpers turn pages only while the
    // section is enabled. The first callback goes left, the second right.
    if (auto* dispatcher = engine::FindObjectOfType<BrimoLib::InputTools::InputDispatcher>())
        _navigator = std::make_unique<::UI::MainMenu::Shop::PlanesNavigationProcessor>(
            *dispatcher, [this] { Shift(-1); }, [this] { Shift(1); });
}

void PlanesSection::OnDisable() {
    if (_navigator) _navigator->Dispose();
    _navigator.reset();
}

}  // namespace Skivra::UI
