/*
 * Checks what a press of the back key does through the two processors that listen to it: one
 * closes open dialogs, the other opens the pause dialog. Events queued by a test reach the
 * dispatcher during Frame, and both processors get them from there, so one press can serve both in
 * the same frame. The pause dialog is opened through the replaceable LevelUiHooks::ShowDialog, and
 * the global time scale tells whether the game is paused. The last tests cover how long a
 * processor lives and what happens without a dispatcher.
 */
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/input/EscProcessorBehaviour.h"
#include "game/input/IEscClosable.h"
#include "game/input/InputDispatcher.h"
#include "game/input/PauseProcessor.h"
#include "game/level/LevelUiHooks.h"
#include "tests/game/input/InputTestFixture.h"

namespace Skivra::testing {
namespace {

// A dialog the back key closes: it counts its closings and switches its object off.
class StandInDialog : public engine::Component, public UI::IEscClosable {
public:
    // Leaves the object alive but inactive, so a test can switch it on again and count a second
    // closing.
    void Close() override {
        ++closed;
        gameObject().SetActive(false);
    }
    int closed = 0;
};

// Stands in for the pause dialog until the interface builds it: pauses when it opens,
// ignores a close in the frame it opened (the press that opened it), resumes when closed.
class StandInPauseDialog : public engine::Component, public UI::IEscClosable {
public:
    // Runs while the hook is still building the dialog, so the time scale is already 0 when the
    // hook returns.
    void Awake() override { engine::Time::SetTimeScale(0); }
    void LateUpdate() override { _justOpened = false; }
    // An early call returns before the count, so closed stays 0 for the press that opened the
    // dialog. A later call resumes time at once, while the object itself goes at the end of the
    // frame.
    void Close() override {
        if (_justOpened) return;
        ++closed;
        engine::Time::SetTimeScale(1);
        engine::Destroy(&gameObject());
    }
    int closed = 0;

private:
    // True until the first LateUpdate, that is, for the rest of the frame in which the dialog
    // opened.
    bool _justOpened = true;
};

class EscapeAndPauseTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        dispatcher = &app->world().CreateGameObject("Input")->AddComponent<InputDispatcher>();
        // Kept so that TearDown can put it back; the hook is global and outlives the test.
        _showDialog = LevelUiHooks::ShowDialog;
    }
    // Dialogs shown through the level's hook: the id and what opens.
    void ShowDialogs(std::function<engine::GameObject*()> open) {
        // The id is recorded before the dialog is opened, so a request counts even when open
        // returns null. The lambda holds this fixture's address and must not stay in the hook
        // after the test.
        LevelUiHooks::ShowDialog = [this, open](GUIElements id) {
            shown.push_back(id);
            return open();
        };
    }
    void TearDown() override {
        // Without this the next test could call a lambda that points into a fixture already gone.
        LevelUiHooks::ShowDialog = _showDialog;
        InputTest::TearDown();
    }
    StandInDialog& Dialog(const char* name) {
        return app->world().CreateGameObject(name)->AddComponent<StandInDialog>();
    }

    InputDispatcher* dispatcher = nullptr;
    std::vector<GUIElements> shown;

private:
    std::function<engine::GameObject*(GUIElements)> _showDialog;
};

TEST_F(EscapeAndPauseTest, OneBackPressClosesEveryOpenClosable) {
    // The processor exists before any dialog does, so it has to find closables at the time of the
    // press.
    EscapeProcessor escape(*dispatcher);
    StandInDialog& options = Dialog("Options");
    StandInDialog& yesNo = Dialog("YesNo");
    StandInDialog& disabled = Dialog("Disabled");
    disabled.SetEnabled(false);
    Frame();
    EXPECT_EQ(options.closed + yesNo.closed, 0);

    Down(KeyCode::Escape);
    Frame();
    EXPECT_EQ(options.closed, 1);
    EXPECT_EQ(yesNo.closed, 1);
    EXPECT_EQ(disabled.closed, 0) << "a disabled component is no open closable";

    // The key is still down, which reports it as held but not as newly pressed.
    Frame();  // held: no second press
    Up(KeyCode::Escape);
    Frame();
    // Only this dialog is opened again. The other one stays inactive, so its count must remain 1.
    options.gameObject().SetActive(true);
    Tap(KeyCode::Escape);
    EXPECT_EQ(options.closed, 2);
    EXPECT_EQ(yesNo.closed, 1) << "closed (inactive) closables are left alone";
}

TEST_F(EscapeAndPauseTest, TheGamepadStartButtonIsTheBackKey) {
    EscapeProcessor escape(*dispatcher);
    StandInDialog& dialog = Dialog("Options");
    Queue(DeviceEvent::ControllerPlugged(1, "Pad"));
    Queue(DeviceEvent::ControllerButtonChange(1, 7, true));  // Start of the second pad
    Frame();
    EXPECT_EQ(dialog.closed, 1);
    Queue(DeviceEvent::ControllerButtonChange(1, 7, false));
    Frame();
    // Close switched the dialog off. It has to be open again, or the two keys below would have
    // nothing to close and the check would prove nothing.
    dialog.gameObject().SetActive(true);
    Tap(KeyCode::Return);
    Tap(KeyCode::JoystickButton1);  // B is not the back key
    EXPECT_EQ(dialog.closed, 1);
}

TEST_F(EscapeAndPauseTest, ThePauseKeyOpensOneDialogAndTheBackKeyClosesItLater) {
    // The level's two processors on the one key, as a level sets them up.
    PauseProcessor pause(*dispatcher);
    EscapeProcessor escape(*dispatcher);
    // A handle turns empty when its object is destroyed, so the test can ask whether the dialog is
    // gone without touching freed memory.
    engine::Handle<StandInPauseDialog> dialog;
    ShowDialogs([&] {
        engine::GameObject* go = app->world().CreateGameObject("Pause");
        dialog = &go->AddComponent<StandInPauseDialog>();
        return go;
    });

    Down(KeyCode::Escape);
    // Both processors see this one press, so Close can reach the dialog in the very frame it
    // opened; _justOpened turns that call away.
    Frame();
    EXPECT_EQ(shown, std::vector{GUIElements::PauseDialogPanel});
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->closed, 0) << "the press that opened it does not close it";
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Up(KeyCode::Escape);
    Frame();

    // Paused: the pause key opens nothing more; the back key closes the dialog.
    Queue(DeviceEvent::ControllerPlugged(0, "Pad"));
    Queue(DeviceEvent::ControllerButtonChange(0, 7, true));
    // Processors still run with the time scale at 0; otherwise no key could end the pause. This
    // press closes the dialog and resumes time within the frame.
    Frame();
    EXPECT_EQ(shown.size(), 1u) << "a second pause request while paused is ignored";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(dialog) << "closed and gone";
    Queue(DeviceEvent::ControllerButtonChange(0, 7, false));
    Frame();

    Tap(KeyCode::Escape);
    EXPECT_EQ(shown.size(), 2u) << "running again: the next press pauses again";
}

TEST_F(EscapeAndPauseTest, WithoutDialogsThePressIsLogged) {
    PauseProcessor pause(*dispatcher);
    LevelUiHooks::ShowDialog = nullptr;
    engine::LogCapture log;
    Tap(KeyCode::Escape);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(EscapeAndPauseTest, ALevelsPauseKeyLastsUntilItIsDisposed) {
    // Opens nothing and so never stops time. After dispose, an unchanged count therefore cannot
    // come from the game being paused.
    ShowDialogs([] { return nullptr; });
    // Takes no dispatcher: it looks one up itself and hands back the function that ends the
    // processor, or an empty one when there is none.
    std::function<void()> dispose = PauseProcessor::CreateForLevel();
    ASSERT_TRUE(dispose);
    Tap(KeyCode::Escape);
    EXPECT_EQ(shown.size(), 1u);
    dispose();
    Tap(KeyCode::Escape);
    EXPECT_EQ(shown.size(), 1u);

    engine::Destroy(&dispatcher->gameObject());
    Frame();
    engine::LogCapture log;
    EXPECT_FALSE(PauseProcessor::CreateForLevel()) << "no dispatcher: nothing to dispose";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(EscapeAndPauseTest, TheEscapeBehaviourOwnsItsProcessor) {
    engine::GameObject* go = app->world().CreateGameObject("Esc");
    auto& behaviour = go->AddComponent<EscProcessorBehaviour>();
    StandInDialog& dialog = Dialog("Options");
    // The behaviour has its processor only after a frame has run.
    Frame();
    ASSERT_NE(behaviour.processor(), nullptr);
    Tap(KeyCode::Escape);
    EXPECT_EQ(dialog.closed, 1);

    engine::Destroy(go);
    Frame();
    dialog.gameObject().SetActive(true);
    engine::LogCapture log;
    Tap(KeyCode::Escape);
    EXPECT_EQ(dialog.closed, 1) << "disposed with its owner";
    // The dispatcher is still there, and a processor ended by its owner leaves without a warning.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EscapeAndPauseTest, TheEscapeBehaviourWithoutADispatcherSaysSo) {
    engine::Destroy(&dispatcher->gameObject());
    Frame();
    auto& behaviour = app->world().CreateGameObject("Esc")->AddComponent<EscProcessorBehaviour>();
    engine::LogCapture log;
    // The capture starts after the component was added, so the one warning counted comes from this
    // frame.
    Frame();
    EXPECT_EQ(behaviour.processor(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace Skivra::testing
