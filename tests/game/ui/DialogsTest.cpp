/*
 * Checks how dialogs are made, answered and closed, and what an open one does to the screen below
 * it: a level is paused, while a menu loses its navigation until the last dialog closes. SetUp
 * writes two small scenes, Open loads one of them, and ShowYesNo makes a dialog in that scene's
 * container and fills it in. The kind of scene decides the reaction, so a scene has to be open
 * before a dialog is shown. A closed dialog is looked for only after a frame, whereas pause,
 * navigation and selection are checked at once.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "game/GameTestFixture.h"
#include "game/foundation/SignalProvider.h"
#include "game/level/PauseManager.h"
#include "game/ui/DialogsManager.h"
#include "game/ui/SetKeyNavigationActiveCommand.h"
#include "game/ui/YesNoDialogView.h"

namespace {

using namespace Skivra;
using Skivra::UI::DialogsManager;
using Skivra::UI::YesNoDialogView;
using Mode = YesNoDialogView::Mode;

// A menu scene (its name holds "main") with the dialog container and two navigation stops,
// and a level scene with the container only.
class DialogsTest : public Skivra::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // This state is static and outlives a scene, and some tests end with dialogs still open in
        // a menu. Without the reset their effect on navigation could carry over into the next
        // test.
        UI::SetKeyNavigationActiveCommand::Reset();
        // Each stop needs both the collider and the navigation component, because NavigationOn
        // reads the two without checking for null.
        const std::string stop = R"({"type": "UIWidget", "width": 100, "height": 50},
                                    {"type": "UICollider"}, {"type": "UIKeyNavigation"})";
        files["scenes/Dialog Main.json"] =
            R"({"objects": [{"name": "UIDialogs", "tag": "UIDialogs"},
                {"name": "First", "layer": "UI", "components": [)" +
            stop + R"(]},
                {"name": "Second", "layer": "UI", "position": [0, -100, 0], "components": [)" +
            stop + R"(]}]})";
        files["scenes/Level 99.json"] =
            R"({"objects": [{"name": "UIDialogs", "tag": "UIDialogs"}]})";
    }
    void Open(const std::string& scene) {
        ASSERT_TRUE(app->scenes().LoadSceneNow(scene));
        Frames(1);
    }
    // Showing only creates the dialog; Initialize then sets its title, callback and buttons. Null
    // comes back when the dialog could not be made, so callers check before using it.
    YesNoDialogView* ShowYesNo(const std::string& key, std::function<void()> onYes, Mode mode) {
        auto* view = DialogsManager::Show<YesNoDialogView>(GUIElements::YesNoPanel);
        if (view) view->Initialize(key, std::move(onYes), mode);
        return view;
    }
    // On means that both components are enabled, so a stop that was only half restored counts as
    // off. A false result therefore says that at least one of the two is disabled, not necessarily
    // both.
    static bool NavigationOn(const std::string& name) {
        engine::GameObject* go = engine::World::Current()->Find(name);
        return go->GetComponent<engine::UIKeyNavigation>()->enabled() &&
               go->GetComponent<engine::UICollider>()->enabled();
    }
    static std::string Title(YesNoDialogView& view) {
        return view.Title->GetComponent<engine::UILabel>()->text;
    }
};

TEST_F(DialogsTest, AMissingContainerOrTemplateIsAnErrorAndNoDialog) {
    Open("Level 99");
    engine::Destroy(engine::FindWithTag("UIDialogs"));
    // The frame lets the destruction take effect before Show searches for the tag.
    Frames(1);
    EXPECT_EQ(DialogsManager::Show(GUIElements::YesNoPanel), nullptr);
    EXPECT_TRUE(
        log.Contains("Dialog Prefabs/UI/YesNoPanel cannot be shown: no UIDialogs container"));
    // Loading the level again brings the container back, so the second failure can come only from
    // the template.
    Open("Level 99");
    EXPECT_EQ(DialogsManager::Show(GUIElements::OptionsPanel), nullptr);
    EXPECT_TRUE(log.Contains("Dialog Prefabs/UI/OptionsPanel cannot be shown: no such template"));
}

TEST_F(DialogsTest, EveryShowMakesANewDialogAsTheLastChildOfTheContainer) {
    Open("Dialog Main");
    engine::GameObject* first = DialogsManager::Show(GUIElements::YesNoPanel);
    engine::GameObject* second = DialogsManager::Show(GUIElements::YesNoPanel);
    ASSERT_TRUE(first && second);
    // An open dialog is not reused: a second request for the same element adds another object
    // beside the first.
    EXPECT_NE(first, second);
    engine::Transform& container = engine::FindWithTag("UIDialogs")->transform();
    EXPECT_EQ(container.childCount(), 2);
    EXPECT_EQ(&container.GetChild(1)->gameObject(), second);
}

TEST_F(DialogsTest, YesRunsTheCallbackAndClosesNoOnlyCloses) {
    Open("Dialog Main");
    int yes = 0;
    int closed = 0;
    YesNoDialogView* view = ShowYesNo(
        "SaveRemovalConfirmation", [&] { ++yes; }, Mode::YesNo);
    ASSERT_NE(view, nullptr);
    auto connection = view->OnCloseSignal.Connect([&] { ++closed; });
    view->OnYesClick();
    // The closed dialog's object still exists until the frame ends and can receive the click, so
    // the dialog itself has to ignore it. Otherwise the callback and the close signal would both
    // count 2.
    view->OnYesClick();  // a second click in the same frame
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(closed, 1);
    Frames(1);
    EXPECT_EQ(engine::FindObjectOfType<YesNoDialogView>(), nullptr);

    // The same counter is used again and must stay at 1, which shows that No closes the dialog
    // without running the callback.
    view = ShowYesNo(
        "SaveRemovalConfirmation", [&] { ++yes; }, Mode::YesNo);
    view->OnNoClick();
    Frames(1);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(engine::FindObjectOfType<YesNoDialogView>(), nullptr);
}

TEST_F(DialogsTest, YesOnlyHidesNoAndSaysOk) {
    Open("Dialog Main");
    // The null callback becomes an empty std::function, which throws when called, so the dialog
    // has to test it before the click below can run anything.
    YesNoDialogView* view = ShowYesNo("FinancesNotEnoughtLabel", nullptr, Mode::YesOnly);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->NoBtn->activeSelf());
    EXPECT_EQ(view->YesBtnLabel->GetComponent<engine::UILabel>()->text, "OK");
    EXPECT_EQ(Title(*view), "Not enough money");
    view->OnYesClick();  // no callback given: nothing to run
    Frames(1);
    EXPECT_EQ(engine::FindObjectOfType<YesNoDialogView>(), nullptr);
}

TEST_F(DialogsTest, AnEmptyTitleKeyKeepsTheTitleOfTheTemplate) {
    Open("Dialog Main");
    YesNoDialogView* view = ShowYesNo("", nullptr, Mode::YesNo);
    ASSERT_NE(view, nullptr);
    // This key was never passed in; it comes from the prefab, so the empty key has not overwritten
    // it.
    EXPECT_EQ(view->Title->key, "SaveRemovalConfirmation");
    EXPECT_TRUE(view->NoBtn->activeSelf());
}

TEST_F(DialogsTest, InALevelTheDialogPausesWithTheBigTitleAndResumesOnClose) {
    Open("Level 99");
    int opened = 0;
    int closed = 0;
    // Connected before the dialog is shown, because the open signal is sent while it is being set
    // up. Each count must end at exactly 1, so neither opening nor closing may announce itself
    // twice.
    auto a = SignalProvider::OnIngameMenuOpenSignal.Connect([&] { ++opened; });
    auto b = SignalProvider::OnIngameMenuCloseSignal.Connect([&] { ++closed; });
    YesNoDialogView* view = ShowYesNo("LevelNotEnough", nullptr, Mode::YesOnly);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsGameScene());
    EXPECT_TRUE(PauseManager::IsPaused());
    EXPECT_EQ(view->Title->GetComponent<engine::UILabel>()->fontSize,
              YesNoDialogView::GameSceneTitleFontSize);
    view->Close();  // the back key
    // Checked without running a frame: the game resumes inside Close, not when the object is
    // destroyed later.
    EXPECT_FALSE(PauseManager::IsPaused());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(DialogsTest, InAMenuTheDialogSwitchesNavigationOffAndBackWithTheSelection) {
    Open("Dialog Main");
    engine::GameObject* first = engine::World::Current()->Find("First");
    // A selection has to exist beforehand, so that the dialog has something to clear on opening
    // and to give back on closing.
    engine::UICamera::SetControllerNavigationObject(first);
    YesNoDialogView* view = ShowYesNo("SaveRemovalConfirmation", nullptr, Mode::YesNo);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(PauseManager::IsPaused()) << "menus do not pause";
    EXPECT_FALSE(NavigationOn("First"));
    EXPECT_FALSE(NavigationOn("Second"));
    EXPECT_EQ(engine::UICamera::controllerNavigationObject(), nullptr);
    view->OnNoClick();
    EXPECT_TRUE(NavigationOn("First"));
    EXPECT_EQ(engine::UICamera::controllerNavigationObject(), first);
}

TEST_F(DialogsTest, ClosingTheSecondOfTwoDialogsGivesBackTheSelectionOfTheFirst) {
    Open("Dialog Main");
    engine::GameObject* second = engine::World::Current()->Find("Second");
    engine::UICamera::SetControllerNavigationObject(second);
    YesNoDialogView* a = ShowYesNo("SaveRemovalConfirmation", nullptr, Mode::YesNo);
    // The button is reached through its label, whose parent it is.
    engine::GameObject* yesOfA = &a->YesBtnLabel->transform().parent()->gameObject();
    // Each dialog has to remember its own predecessor: the first keeps Second, the second keeps
    // this button. If they shared one remembered object, closing the first would bring back the
    // button of a dialog that is gone. Navigation has to count open dialogs in the same way, since
    // it stays off after the first close and returns only after the last.
    engine::UICamera::SetHoveredObject(yesOfA);  // the pointer on the first dialog's button
    YesNoDialogView* b = ShowYesNo("SaveRemovalConfirmation", nullptr, Mode::YesOnly);
    b->Close();
    EXPECT_EQ(engine::UICamera::hoveredObject(), yesOfA);
    EXPECT_FALSE(NavigationOn("Second")) << "the first dialog is still open";
    a->Close();
    EXPECT_TRUE(NavigationOn("Second"));
    EXPECT_EQ(engine::UICamera::controllerNavigationObject(), second)
        << "the screen's own selection comes back";
}

}  // namespace
