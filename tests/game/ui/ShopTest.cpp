/*
 * Drives the shop of the menu scene by clicking its slots and dialogs, then compares the live save
 * with a copy loaded afresh. A test puts level and money into SaveData::Instance(), calls
 * OpenShop(), clicks a slot and then searches the world for the dialog or reads the key of the
 * refusal. OpenShop() fills the planes pointer that Slot() and the page tests go through, so it
 * comes before them. A test with gamepad input gives its script before OpenShop(), because
 * Script() replaces the whole application and with it the loaded scene.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveData.h"
#include "game/ui/CampaignPanelView.h"
#include "game/ui/CampaignScreenTest.h"
#include "game/ui/ItemsSection.h"
#include "game/ui/MainMenuPanelView.h"
#include "game/ui/MenuTutorialHooks.h"
#include "game/ui/PaymentConfirmationPanelView.h"
#include "game/ui/PurchaseAmountConfirmationView.h"
#include "game/ui/ShopSection.h"
#include "game/ui/ShopSlotView.h"
#include "game/ui/ShopView.h"
#include "game/ui/TweenProgressBar.h"
#include "game/ui/YesNoDialogView.h"

namespace {

using namespace Skivra;
using Skivra::UI::ConsumableSlotView;
using Skivra::UI::PaymentConfirmationPanelView;
using Skivra::UI::PlaneShopSlotView;
using Skivra::UI::PurchaseAmountConfirmationView;

// The shop of the real menu scene, opened from the campaign as a player opens it.
class ShopTest : public Skivra::testing::CampaignScreenTest {
protected:
    // Must run before Slot() or any use of planes. The ten slots are Plane2 to Plane11: Plane1 has
    // none, being the plane a player starts with.
    void OpenShop() {
        OpenCampaignScreen(MenuMode::Shop);
        planes = engine::FindObjectOfType<Skivra::UI::PlanesSection>();
        ASSERT_NE(planes, nullptr);
        ASSERT_EQ(planes->Slots().size(), 10u);
    }
    PlaneShopSlotView& Slot(PlaneType type) { return *planes->SlotOf(type); }
    // Looks the slot up by the name of its game object. It returns a reference, so an unknown name
    // has no value to give back and throws instead, which GoogleTest reports as a failure of the
    // running test.
    static ConsumableSlotView& Item(const std::string& name) {
        for (auto* slot : engine::FindObjectsOfType<ConsumableSlotView>())
            if (slot->gameObject().name() == name) return *slot;
        throw std::runtime_error("no item slot " + name);
    }
    template <class T>
    static std::size_t Open() {
        // Searches skip what is being destroyed: a closed dialog no longer counts.
        return engine::FindObjectsOfType<T>().size();
    }
    // Runs a frame after closing, so that the next click in the test starts from a screen without
    // the old message.
    void CloseAll() {
        for (auto* d : engine::FindObjectsOfType<Skivra::UI::YesNoDialogView>()) d->Close();
        Frames(1);
    }

    // Borrowed from the loaded scene, which owns it; null until OpenShop() has found it.
    Skivra::UI::PlanesSection* planes = nullptr;
};

// Level and money are refused separately, each with its own message, and in neither case may the
// payment dialog open.
TEST_F(ShopTest, AtLevel5PlanesAboveTheLevelAreGreyAndRefusedWithTheLevelMessage) {
    SaveData& save = SaveData::Instance();
    save.PlayerLevel = 5;
    save.Money = 1000;
    OpenShop();
    EXPECT_EQ(Slot(PlaneType::Plane2).Icon->spriteName, "Plane2");
    // The enum value is one less than the number in the picture's name: 2 is Plane3 and shows
    // "Plane3Gray", 10 is Plane11 and shows "Plane11Gray". Plane2, value 1, is within level 5 and
    // keeps its coloured picture.
    for (int t = 2; t <= 10; ++t)
        EXPECT_EQ(Slot(static_cast<PlaneType>(t)).Icon->spriteName,
                  "Plane" + std::to_string(t + 1) + "Gray");
    EXPECT_EQ(Slot(PlaneType::Plane2).PriceLabel->text, "250");
    EXPECT_EQ(Slot(PlaneType::Plane3).LevelLabel->text, "Level 6");
    EXPECT_EQ(Slot(PlaneType::Plane11).Price, 5000);

    // Plane3 asks for level 6 and the player has 5, so the click ends in the level message.
    Slot(PlaneType::Plane3).OnSlotClick();
    EXPECT_EQ(DialogKey(), "LevelNotEnough");
    EXPECT_EQ(Open<PaymentConfirmationPanelView>(), 0u) << "no purchase offered";
    CloseAll();

    // Money too short, level enough: the money message.
    save.PlayerLevel = 30;
    // The price is 5000 against 1000 in hand. The balance is compared afterwards as well, since a
    // refusal must take nothing.
    Slot(PlaneType::Plane11).OnSlotClick();
    EXPECT_EQ(DialogKey(), "FinancesNotEnoughtLabel");
    EXPECT_EQ(Open<PaymentConfirmationPanelView>(), 0u);
    EXPECT_EQ(save.Money, 1000);
}

// Follows one purchase from the click to the stored save. The order matters as much as the result:
// the plane has to be stored before the hook tells anyone about it.
TEST_F(ShopTest, BuyingPlane2PaysSavesSelectsAndIgnoresASecondClick) {
    SaveData& save = SaveData::Instance();
    save.PlayerLevel = 5;
    save.Money = 1000;
    int gained = 0;
    OpenShop();
    // In place of the menu's own lesson handler, which fills the hook when it starts.
    Skivra::UI::MenuTutorialHooks::PlaneGained = [&](PlaneShopSlotView& slot) {
        // Counted so that the test can tell one call from none or two. Loading the save inside the
        // hook checks the state at this very moment; a check after the purchase could not show
        // which came first.
        ++gained;
        EXPECT_EQ(slot.PType, PlaneType::Plane2);
        EXPECT_TRUE(SaveData::Load(true).HasPlane(PlaneType::Plane2))
            << "saved before the tutorial and the screen show it";
    };
    Slot(PlaneType::Plane2).OnSlotClick();
    auto* pay = engine::FindObjectOfType<PaymentConfirmationPanelView>();
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->PriceLabel->text, "250");
    // Accepting takes 250 from 1000, adds the plane and makes it the selected one. The price label
    // goes away because an owned plane has nothing left to pay.
    pay->OnYesClick();
    Frames(1);
    EXPECT_EQ(save.Money, 750);
    EXPECT_TRUE(save.HasPlane(PlaneType::Plane2));
    EXPECT_EQ(save.SelectedPlane, PlaneType::Plane2);
    EXPECT_FALSE(Slot(PlaneType::Plane2).PriceLabel->gameObject().activeSelf());
    EXPECT_EQ(gained, 1);

    // A click on an owned plane must not offer it again. Two entries are Plane1 and Plane2; a
    // duplicate purchase would make three.
    Slot(PlaneType::Plane2).OnSlotClick();
    EXPECT_EQ(Open<PaymentConfirmationPanelView>(), 0u);
    EXPECT_EQ(save.Planes.size(), 2u);

    // Compares the stored copy too, since changes that lived only in Instance() would pass the
    // checks above.
    const SaveData saved = SaveData::Load(true);
    EXPECT_EQ(saved.Money, 750);
    EXPECT_EQ(saved.SelectedPlane, PlaneType::Plane2);
    EXPECT_EQ(saved.Planes.size(), 2u);
}

// The balance has to be checked again at Yes, not only when the dialog opens. With 300 the price
// of 250 is covered and the dialog appears; at Yes only 100 is left, and paying regardless would
// end at -150.
TEST_F(ShopTest, NoPlaneIsGrantedWhenTheMoneyIsGoneBeforeYes) {
    SaveData& save = SaveData::Instance();
    save.PlayerLevel = 5;
    save.Money = 300;
    OpenShop();
    Slot(PlaneType::Plane2).OnSlotClick();
    auto* pay = engine::FindObjectOfType<PaymentConfirmationPanelView>();
    ASSERT_NE(pay, nullptr);
    save.Money = 100;  // spent elsewhere while the dialog was open
    pay->OnYesClick();
    EXPECT_EQ(save.Money, 100);
    EXPECT_FALSE(save.HasPlane(PlaneType::Plane2));
    // A purchase that falls through leaves everything as it was: the selection stays on Plane1 and
    // the price label stays visible, so the plane can still be bought.
    EXPECT_EQ(save.SelectedPlane, PlaneType::Plane1);
    EXPECT_TRUE(Slot(PlaneType::Plane2).PriceLabel->gameObject().activeSelf());
}

// Fuel costs 20, so 95 buys four refills for 80; a fifth would need 100. The dialog therefore runs
// from 1 to 4 and opens at 1.
TEST_F(ShopTest, TheQuantityDialogOffersWhatTheMoneyBuysAndRoundsHalvesToEven) {
    SaveData& save = SaveData::Instance();
    save.Money = 95;
    OpenShop();
    Item("Fuel").OnSlotClick();
    auto* dialog = engine::FindObjectOfType<PurchaseAmountConfirmationView>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->MinValue(), 1);
    EXPECT_EQ(dialog->MaxValue(), 4);
    EXPECT_EQ(dialog->CurrentValue(), 1);
    EXPECT_EQ(dialog->PriceLabel->text, "20");
    EXPECT_EQ(dialog->IconSprite->spriteName, "ItemFuel");

    // A slider position from 0 to 1 and the count it must give.
    struct Case {
        float slider;
        int count;
    };
    // 4 x f: 0 -> the minimum 1, 0.375 -> 1.5 -> 2, 0.625 -> 2.5 -> 2, 0.875 -> 3.5 -> 4.
    for (const Case& c : {Case{0, 1}, Case{1, 4}, Case{0.375f, 2}, Case{0.625f, 2}, Case{0.875f, 4},
                          Case{0.3f, 1}, Case{0.7f, 3}}) {
        // The slider is a share of the maximum, rounded and then kept at 1 or more: 0.3 gives 1.2
        // and so 1, 0.7 gives 2.8 and so 3. The shares 0.375, 0.625 and 0.875 are exact in binary,
        // so they land precisely on a half and really test the tie rule.
        dialog->OnBarChange(c.slider);
        EXPECT_EQ(dialog->CurrentValue(), c.count) << c.slider;
        // Price and count labels have to follow each change, as they tell the player what
        // accepting will cost: 2 refills show "40".
        EXPECT_EQ(dialog->PriceLabel->text, std::to_string(20 * c.count));
        EXPECT_EQ(dialog->ItemsCount->text, std::to_string(c.count));
    }
    // The last slider case left the count at 3, so this click brings it to the upper limit of 4.
    dialog->OnPlusClick();
    EXPECT_EQ(dialog->CurrentValue(), 4) << "the maximum holds";
    // 4 - 10 would be -6; the count stops at 1, so a large step cannot produce a zero or negative
    // purchase.
    dialog->Shift(-10);
    EXPECT_EQ(dialog->CurrentValue(), 1) << "the minimum holds";
    // Two clicks from 1 give 3. The slider is eased towards its new place instead of jumping,
    // hence the 20 frames before it is compared with 3/4.
    dialog->OnPlusClick();
    dialog->OnPlusClick();
    Frames(20);
    EXPECT_NEAR(dialog->SliderTweener->Value(), 3.0f / 4, 1e-4f) << "the slider follows";

    // Remembered because the starting stock is not fixed by this test; only the gain of 3 counts.
    const int fuel = save.Fuel;
    // Accepting charges for the count shown at that moment: 3 x 20 = 60, which leaves 35 of the
    // 95.
    dialog->OnAccept();
    Frames(1);
    EXPECT_EQ(save.Money, 95 - 60);
    EXPECT_EQ(save.Fuel, fuel + 3);
    EXPECT_EQ(Open<PurchaseAmountConfirmationView>(), 0u);
    const SaveData saved = SaveData::Load(true);
    EXPECT_EQ(saved.Money, 35);
    EXPECT_EQ(saved.Fuel, fuel + 3);
}

// Checks the rounding rule on its own. Only an exact half looks for the even neighbour: 0.5 goes
// down to 0 and 1.5 up to 2, while 2.49 and 2.51 go to the nearer number, and whole numbers stay
// as they are.
TEST_F(ShopTest, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float value;
        int rounded;
    };
    for (const Case& c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4},
                          Case{2.49f, 2}, Case{2.51f, 3}, Case{0, 0}, Case{7, 7}})
        EXPECT_EQ(PurchaseAmountConfirmationView::RoundHalfToEven(c.value), c.rounded) << c.value;
}

// Buys three of each kind through the same dialog, so a slot wired to another item's price, name
// or stock shows up in the case that uses it.
TEST_F(ShopTest, EachItemSlotBuysItsOwnKindAtItsPriceAndLevel) {
    SaveData& save = SaveData::Instance();
    save.Money = 1000;
    OpenShop();
    // The level is left at its starting value here, which is below the 2 this bomb asks for. Money
    // is plentiful, so only the level can refuse.
    Item("Bomb2").OnSlotClick();
    EXPECT_EQ(DialogKey(), "LevelNotEnough") << "cluster bombs from level 2";
    EXPECT_EQ(Open<PurchaseAmountConfirmationView>(), 0u);
    CloseAll();

    save.PlayerLevel = 2;
    struct Case {
        const char* slot;
        int price;
        // A function rather than a number, because the stock is read twice, before and after the
        // purchase.
        std::function<int()> count;
        const char* name;
    };
    const std::vector<Case> cases = {
        {"Fuel", 20, [&] { return save.Fuel; }, "Fuel refill"},
        {"Repairs", 30, [&] { return save.Repairs; }, "Repair kit"},
        {"Bomb1", 3, [&] { return save.BombsAmount[BombType::Bomb1]; }, "Heavy bomb"},
        {"Bomb2", 8, [&] { return save.BombsAmount[BombType::Bomb2]; }, "Cluster bomb"},
    };
    // The four purchases cost 60 + 90 + 9 + 24 = 183 together, so the 1000 never limits the
    // quantity.
    for (const Case& c : cases) {
        EXPECT_EQ(Item(c.slot).Price, c.price) << c.slot;
        EXPECT_EQ(Item(c.slot).PriceLabel->text, std::to_string(c.price));
        const int before = c.count();
        const int money = save.Money;
        Item(c.slot).OnSlotClick();
        auto* dialog = engine::FindObjectOfType<PurchaseAmountConfirmationView>();
        ASSERT_NE(dialog, nullptr) << c.slot;
        ASSERT_TRUE(dialog->ItemName);
        EXPECT_EQ(dialog->ItemName->GetComponent<engine::UILabel>()->text, c.name)
            << "the dialog names what it sells";
        // The dialog opens at 1, and a shift by 2 makes it 3.
        dialog->Shift(2);
        dialog->OnAccept();
        Frames(1);
        EXPECT_EQ(c.count(), before + 3) << c.slot;
        EXPECT_EQ(save.Money, money - 3 * c.price) << c.slot;
        EXPECT_EQ(SaveData::Load(true).Money, save.Money) << c.slot;
    }
    // At level 2 these two are still locked and name the level they need. Fuel has no level to
    // wait for, so its label is hidden.
    EXPECT_EQ(Item("Bomb3").LevelLabel->text, "Level 6");
    EXPECT_EQ(Item("BombPremium").LevelLabel->text, "Level 12");
    EXPECT_FALSE(Item("Fuel").LevelLabel->gameObject().activeSelf());
}

// The upper end of the range is how often the price fits into the money, which has no answer for a
// price of 0. Such an item must be turned away before any dialog opens.
TEST_F(ShopTest, AnItemWithoutAPriceIsNotSold) {
    // Started at -1 so that the 1 and 4 checked below can only have been written by the call.
    int min = -1, max = -1;
    EXPECT_FALSE(Skivra::UI::ItemsSection::AmountRange(0, 100, min, max));
    EXPECT_TRUE(Skivra::UI::ItemsSection::AmountRange(20, 95, min, max));
    EXPECT_EQ(min, 1);
    EXPECT_EQ(max, 4);

    SaveData::Instance().Money = 100;
    OpenShop();
    ConsumableSlotView& fuel = Item("Fuel");
    // Changed after the shop has opened, so it is the click that has to notice the missing price.
    fuel.Price = 0;
    fuel.OnSlotClick();
    EXPECT_EQ(Open<PurchaseAmountConfirmationView>(), 0u);
    EXPECT_TRUE(log.Contains("A shop item without a price is not sold"));
    EXPECT_EQ(SaveData::Instance().Money, 100);
}

// There is only one page to the right. The script presses the bumper twice, and the signal may
// still come only once: a press at the last page does nothing.
TEST_F(ShopTest, TheRightBumperTurnsToTheRightPageOnceAndMovesTheSelection) {
    Script(
        "frame 0\npad add 0\nframe 10\npad 0 down RB\nframe 12\npad 0 up RB\n"
        "frame 20\npad 0 down RB\nframe 22\npad 0 up RB\n");
    OpenShop();
    int shifts = 0;
    planes->OnShiftSignal.Add([&](int) { ++shifts; });
    Frames(40);
    EXPECT_EQ(shifts, 1);
    EXPECT_EQ(planes->ShiftDirection(), 1);
    EXPECT_NEAR(planes->ScrollView->dragAmount().x, 1, 1e-3f) << "at the right page";
    EXPECT_EQ(engine::UICamera::controllerNavigationObject(),
              &Slot(PlaneType::Plane7).gameObject());
    // The selection is compared straight after the call, as it moves at once, while the scrolling
    // needs the frames that follow. Plane6 and Plane7 are neighbours on either side of the page
    // break.
    planes->OnLeftArrowClick();
    EXPECT_EQ(engine::UICamera::controllerNavigationObject(),
              &Slot(PlaneType::Plane6).gameObject());
    Frames(30);
    EXPECT_NEAR(planes->ScrollView->dragAmount().x, 0, 1e-3f);
}

// The bumper is pressed at frame 20, when the dialog already covers the shop. A direction of -1 is
// the left page, where the shop opens; a turn would have made it 1.
TEST_F(ShopTest, TheBumpersDoNotTurnThePageWhileThePaymentDialogIsOpen) {
    Script("frame 0\npad add 0\nframe 20\npad 0 down RB\nframe 22\npad 0 up RB\n");
    // Enough level and money for Plane2, as otherwise the click would bring up a refusal instead
    // of the payment dialog.
    SaveData::Instance().PlayerLevel = 5;
    SaveData::Instance().Money = 1000;
    OpenShop();
    Slot(PlaneType::Plane2).OnSlotClick();
    ASSERT_EQ(Open<PaymentConfirmationPanelView>(), 1u);
    Frames(30);
    EXPECT_EQ(planes->ShiftDirection(), -1);
}

// The stick is held from frame 20 to 80, one second at 60 frames a second. The maximum of 50 is
// far enough away not to cut the count short.
TEST_F(ShopTest, TheHeldStickStepsTheQuantityEveryTwelfthOfASecond) {
    SaveData::Instance().Money = 1000;  // up to 50 fuel refills
    Script("frame 0\npad add 0\nframe 20\npad 0 axis RightX 1\nframe 80\npad 0 axis RightX 0\n");
    OpenShop();
    Item("Fuel").OnSlotClick();
    auto* dialog = engine::FindObjectOfType<PurchaseAmountConfirmationView>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->Navigator(), nullptr);
    // Runs past frame 80, so the stick has been released by the time the count is read.
    Frames(100);
    // Held for one second: about 1 / 0.12 steps, not one a frame.
    EXPECT_GE(dialog->CurrentValue(), 1 + 7);
    EXPECT_LE(dialog->CurrentValue(), 1 + 9);
    const int held = dialog->CurrentValue();
    // Half a second more would add about four steps if the repeat were still running.
    Frames(30);
    EXPECT_EQ(dialog->CurrentValue(), held) << "let go: no more steps";
}

}  // namespace

namespace {

// The places the menu tutorial points at and lights (its scene data names them by path).
TEST_F(ShopTest, TheControlsTheTutorialPointsAtAreWhereItLooks) {
    OpenShop();
    auto* uiRoot = engine::FindObjectOfType<engine::UIRoot>();
    ASSERT_NE(uiRoot, nullptr);
    engine::GameObject* root = &uiRoot->gameObject();
    // Gives null for a path that leads nowhere, so a renamed or moved object is reported with its
    // path.
    const auto at = [&](const char* path) {
        engine::Transform* t = root->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    for (const char* path :
         {"Campaign/ShopBtn", "Campaign/HangarBtn", "Campaign/Shop/Items/Bomb2/TutorHighlight",
          "Campaign/Hangar/Properties/ArmorView/Button",
          "Campaign/Hangar/Properties/ArmorView/TutorHighlight"})
        EXPECT_NE(at(path), nullptr) << path;
    EXPECT_NE(at("Campaign/Shop/Items/Bomb2")->GetComponent<ConsumableSlotView>(), nullptr);
    engine::GameObject* plane2 = at("Campaign/Shop/Planes/Scroll/Grid/Plane2");
    ASSERT_NE(plane2, nullptr);
    // The slot's own reference and the path have to lead to the same object, or the slot and the
    // tutorial would light different things.
    EXPECT_EQ(plane2->GetComponent<PlaneShopSlotView>()->TutorHighlight.get(),
              at("Campaign/Shop/Planes/Scroll/Grid/Plane2/TutorHighlight"));
    EXPECT_EQ(plane2->transform().GetSiblingIndex(), 0);
}

}  // namespace
