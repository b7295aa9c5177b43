/*
 * Plays the menu's lessons on a small menu built from JSON, with preference flags standing for the
 * levels won. A visit builds the menu anew, and its handler reads the flags, pays the money due
 * and shows a step; clicks are imitated by calling the handler, the slot or the static hooks
 * directly. Flags and money outlast a visit, which is how the tests tell a lesson still running
 * from one that is over.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Prefs.h"
#include "engine/ui/UILocalize.h"
#include "game/GameTestKit.h"
#include "game/data/SaveData.h"
#include "game/tutorial/MenuTutorialHandler.h"
#include "game/ui/MenuTutorialHooks.h"
#include "game/ui/ShopSlotView.h"

namespace Skivra::testing {
namespace {

using Tutorial::MenuTutorialHandler;

// A menu with what the lessons point at: rings by the shop and hangar buttons, a cluster-bomb
// slot and an armour upgrade with their rings, the Plane2 slot with its own, the pointing
// hand, and the handler with the six steps of the game's menu (money 50, 100 and 70).
class MenuTutorialTest : public PlayTest {
protected:
    // Preferences are wiped and the money is set to zero, so no lesson is under way and the
    // balance later equals what the lessons paid.
    void SetUp() override {
        PlayTest::SetUp();
        engine::Prefs::DeleteAll();
        AddTemplate("Test/HintLabel", R"({"name": "HintLabel",
            "components": [{"type": "UILocalize"}]})");
        // A name after # refers to an object of this template, and a part after a colon to a
        // component on it. The steps are counted from 0, so TutorShopMoney is step 0 and
        // TutorUpgradePlane step 5. Step 3, TutorSelectPlane2, has no target of its own; the
        // Plane2 slot brings its ring.
        AddTemplate("Test/Menu", R"({"name": "Menu", "children": [
            {"name": "Hints"},
            {"name": "ShopRing", "active": false}, {"name": "HangarRing", "active": false},
            {"name": "BombRing", "active": false}, {"name": "ArmorRing", "active": false},
            {"name": "Bomb2", "components": [{"type": "ShopSlotView"}]},
            {"name": "Plane2", "components": [{"type": "PlaneShopSlotView", "PType": "Plane2",
               "TutorHighlight": "#Plane2/Ring"}],
             "children": [{"name": "Ring", "active": false}]},
            {"name": "Hand", "active": false, "components": [{"type": "TutorTumbTag"}]}],
          "components": [{"type": "MenuTutorialHandler", "_prefabLabel": "Test/HintLabel",
            "_container": "#Hints", "_clusterBombView": "#Bomb2:ShopSlotView", "_data": [
              {"LocalizeKey": "TutorShopMoney", "HighlightTarget": "#ShopRing", "Money": 50},
              {"LocalizeKey": "TutorBuyClusterBomb", "HighlightTarget": "#BombRing"},
              {"LocalizeKey": "TutorBuyPlaneMoney", "HighlightTarget": "#ShopRing",
               "Money": 100},
              {"LocalizeKey": "TutorSelectPlane2"},
              {"LocalizeKey": "TutorHangarMoney", "HighlightTarget": "#HangarRing",
               "Money": 70},
              {"LocalizeKey": "TutorUpgradePlane", "HighlightTarget": "#ArmorRing"}]}]})");
        SaveData::Instance().Money = 0;
    }
    void TearDown() override {
        // The hooks are static and would otherwise carry a test's callbacks into the next one.
        UI::MenuTutorialHooks::Reset();
        PlayTest::TearDown();
    }

    // A visit of the menu: the scene's handler starts.
    MenuTutorialHandler& Visit() {
        // The old menu is destroyed and a frame played before the new one is made, so two handlers
        // do not overlap. A handler reference from an earlier visit must not be used after this.
        if (root) engine::Destroy(root);
        Frames(1);
        root = engine::Instantiate(Load("Test/Menu"));
        Frames(1);
        return *root->GetComponent<MenuTutorialHandler>();
    }
    void LeaveMenu() {
        engine::Destroy(root);
        root = nullptr;
        Frames(1);
    }
    engine::GameObject& Child(const char* path) {
        return root->transform().Find(path)->gameObject();
    }
    static std::string Key(const MenuTutorialHandler& h) {
        engine::GameObject* label = h.CurrentLabel();
        return label ? label->GetComponent<engine::UILocalize>()->key : "";
    }
    static int Pref(const char* key) { return engine::Prefs::GetInt(key); }
    // What the level flow sets at the first win of "Level 1" and of "Level 2".
    static void WinLevel1() {
        // Two separate flags: one says that the lesson is on, the other that its money is still
        // due. That lets a lesson show again without paying again.
        engine::Prefs::SetInt(MenuTutorialHandler::FirstTutorStarted, 1);
        engine::Prefs::SetInt(MenuTutorialHandler::FirstTutorGainMoney, 1);
    }
    static void WinLevel2() {
        // The upgrade lesson's money is made due here as well, but not its start flag; that one is
        // set when Plane2 is gained.
        engine::Prefs::SetInt(MenuTutorialHandler::SecondTutorStarted, 1);
        engine::Prefs::SetInt(MenuTutorialHandler::SecondTutorGainMoneyPlane, 1);
        engine::Prefs::SetInt(MenuTutorialHandler::UpgradeTutorGainMoney, 1);
    }
    // The stored preferences, as the next run reads them.
    static int StoredPref(const char* key) {
        // A second store opened on the same file sees just what has been written out, not values
        // held in memory. The default of -1 tells a missing key from a stored 0.
        engine::PrefsStore stored(engine::Prefs::Store().file());
        return stored.GetInt(key, -1);
    }

    engine::GameObject* root = nullptr;
};

TEST_F(MenuTutorialTest, NoLessonBeforeTheFirstWin) {
    MenuTutorialHandler& h = Visit();
    EXPECT_EQ(h.CurrentLabel(), nullptr);
    EXPECT_EQ(MenuTutorialHandler::Instance(), &h);
    EXPECT_EQ(SaveData::Instance().Money, 0);
}

TEST_F(MenuTutorialTest, TheFirstLessonPaysOnceAndShowsAgainUntilTheBombSlotIsClicked) {
    WinLevel1();
    MenuTutorialHandler& first = Visit();
    EXPECT_EQ(Key(first), "TutorShopMoney");
    EXPECT_TRUE(Child("ShopRing").activeSelf());
    EXPECT_EQ(SaveData::Instance().Money, 50);
    EXPECT_EQ(StoredPref(MenuTutorialHandler::FirstTutorGainMoney), 0) << "written at once";

    MenuTutorialHandler& again = Visit();
    EXPECT_EQ(Key(again), "TutorShopMoney") << "the lesson is still on";
    EXPECT_EQ(SaveData::Instance().Money, 50) << "paid only once";

    again.TrySetStep_1();  // the shop button
    EXPECT_EQ(Key(again), "TutorBuyClusterBomb");
    EXPECT_FALSE(Child("ShopRing").activeSelf());
    EXPECT_TRUE(Child("BombRing").activeSelf());

    // The click goes through the slot itself, so this also covers the handler listening to its
    // cluster-bomb view. The flag must be on disk before another frame is played.
    Child("Bomb2").GetComponent<UI::ShopSlotView>()->OnSlotClick();
    EXPECT_EQ(again.CurrentLabel(), nullptr);
    EXPECT_FALSE(Child("BombRing").activeSelf());
    EXPECT_EQ(StoredPref(MenuTutorialHandler::FirstTutorStarted), 0);
    Frames(1);
    EXPECT_FALSE(Child("Hand").activeSelf()) << "the hand waits two frames";
    Frames(1);
    EXPECT_TRUE(Child("Hand").activeSelf());

    MenuTutorialHandler& after = Visit();
    EXPECT_EQ(after.CurrentLabel(), nullptr) << "a lesson that is over does not come back";
    after.TrySetStep_1();
    EXPECT_EQ(after.CurrentLabel(), nullptr);
}

TEST_F(MenuTutorialTest, TheSecondLessonLeadsToTheHangarAndTheUpgradeEndsIt) {
    WinLevel2();
    MenuTutorialHandler& h = Visit();
    EXPECT_EQ(Key(h), "TutorBuyPlaneMoney");
    EXPECT_EQ(SaveData::Instance().Money, 100);

    h.TrySetStep_4();  // the shop button: the plane slot lights once the shop is laid out
    Frames(1);
    EXPECT_EQ(Key(h), "TutorBuyPlaneMoney");
    Frames(1);
    EXPECT_EQ(Key(h), "TutorSelectPlane2");
    // The step has no target in its record, so the handler reports no highlight although the
    // slot's own ring is lit.
    EXPECT_EQ(h.CurrentHighlight(), nullptr);
    EXPECT_TRUE(Child("Plane2/Ring").activeSelf());

    // The plane is put into the collection first and the hook called afterwards, by hand, in place
    // of a purchase. The 70 for the upgrade then joins the 100 already paid, which makes 170.
    SaveData::Instance().AddPlaneToCollection(PlaneType::Plane2);
    ASSERT_TRUE(UI::MenuTutorialHooks::PlaneGained);
    UI::MenuTutorialHooks::PlaneGained(*Child("Plane2").GetComponent<UI::PlaneShopSlotView>());
    EXPECT_EQ(Pref(MenuTutorialHandler::SecondTutorStarted), 0);
    EXPECT_EQ(Pref(MenuTutorialHandler::TutorUpgradeStarted), 1);
    EXPECT_EQ(Key(h), "TutorHangarMoney");
    EXPECT_TRUE(Child("HangarRing").activeSelf());
    EXPECT_EQ(SaveData::Instance().Money, 170) << "the upgrade lesson's money";

    h.OnChooseHangar();
    EXPECT_EQ(Key(h), "TutorUpgradePlane");
    EXPECT_TRUE(Child("ArmorRing").activeSelf());

    ASSERT_TRUE(UI::MenuTutorialHooks::PlaneUpgraded);
    UI::MenuTutorialHooks::PlaneUpgraded();
    EXPECT_EQ(h.CurrentLabel(), nullptr);
    EXPECT_FALSE(Child("ArmorRing").activeSelf());
    EXPECT_EQ(StoredPref(MenuTutorialHandler::TutorPlaneUpgraded), 1);
    EXPECT_EQ(StoredPref(MenuTutorialHandler::TutorUpgradeStarted), 0);

    MenuTutorialHandler& after = Visit();
    after.ChooseHangar();
    after.OnChooseHangar();
    EXPECT_EQ(after.CurrentLabel(), nullptr) << "after an upgrade the lesson never shows again";
    EXPECT_EQ(SaveData::Instance().Money, 170);
}

TEST_F(MenuTutorialTest, OwningThePlaneAlreadyGoesStraightToTheUpgrade) {
    SaveData::Instance().AddPlaneToCollection(PlaneType::Plane2);
    WinLevel2();
    MenuTutorialHandler& h = Visit();
    EXPECT_EQ(Key(h), "TutorHangarMoney");
    EXPECT_EQ(SaveData::Instance().Money, 70) << "not the plane money";
    // The plane money is skipped and not paid in secret: its flag stays at 1 and the balance holds
    // just the 70.
    EXPECT_EQ(Pref(MenuTutorialHandler::SecondTutorGainMoneyPlane), 1);
    h.TrySetStep_4();
    // Two frames are what the switch to the plane slot takes in the lesson above, so a late change
    // of step would show by now.
    Frames(2);
    EXPECT_EQ(Key(h), "TutorHangarMoney");
}

TEST_F(MenuTutorialTest, BuyingAnotherPlaneDoesNotEndTheSecondLesson) {
    WinLevel2();
    MenuTutorialHandler& h = Visit();
    AddTemplate("Test/Plane3", R"({"name": "Plane3",
        "components": [{"type": "PlaneShopSlotView", "PType": "Plane3"}]})");
    engine::GameObject* plane3 = engine::Instantiate(Load("Test/Plane3"));
    // The hook receives the slot, and its PType decides: Plane3 leaves the lesson on.
    UI::MenuTutorialHooks::PlaneGained(*plane3->GetComponent<UI::PlaneShopSlotView>());
    EXPECT_EQ(Pref(MenuTutorialHandler::SecondTutorStarted), 1);
    EXPECT_EQ(Key(h), "TutorBuyPlaneMoney");
}

TEST_F(MenuTutorialTest, AStepTheRecordsDoNotHoldIsRefusedWithOneLine) {
    MenuTutorialHandler& h = Visit();
    h.SetStep(1);
    log.Clear();
    // Six steps have the indices 0 to 5, so 6 is the first one too high and -1 the first too low.
    h.SetStep(6);
    h.SetStep(-1);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].Text, "MenuTutorialHandler has no step 6 (it holds 6)");
    EXPECT_EQ(Key(h), "TutorBuyClusterBomb") << "the step shown stays";
    EXPECT_TRUE(Child("BombRing").activeSelf());
}

TEST_F(MenuTutorialTest, LeavingTheMenuStopsListening) {
    WinLevel1();
    Visit();
    UI::ShopSlotView& slot = *Child("Bomb2").GetComponent<UI::ShopSlotView>();
    // Disabling alone must detach the handler, while the menu still exists: the click then leaves
    // the lesson's flag at 1, and the hook is empty. Instance is checked after the menu is
    // destroyed.
    root->GetComponent<MenuTutorialHandler>()->SetEnabled(false);
    slot.OnSlotClick();
    EXPECT_EQ(Pref(MenuTutorialHandler::FirstTutorStarted), 1);
    EXPECT_FALSE(UI::MenuTutorialHooks::PlaneGained);
    LeaveMenu();
    EXPECT_EQ(MenuTutorialHandler::Instance(), nullptr);
}

}  // namespace
}  // namespace Skivra::testing
