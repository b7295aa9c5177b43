#include <gtest/gtest.h>

#include "engine/input/InputAction.h"
#include "engine/input/OnScreenControl.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UIPanel.h"
#include "tests/engine/ui/UITestFixture.h"

namespace engine::testing {
namespace {

using Strings = std::vector<std::string>;

class UITouchAndRepeatTest : public UITest {
protected:
    void Touch(PointerPhase phase, int finger, float x, float y) {
        input->pending.push_back(DeviceEvent::PointerAt(phase, finger, Screen(x, y)));
    }
    void Frame() { app->Frame(1.0 / 60); }
    // A 100 × 100 on-screen button drawn by a sprite of the interface at UI point (x, y).
    OnScreenButton& ControlAt(float x, float y, GameObject* parent = nullptr) {
        GameObject* go = Child("Fire", x, y, parent);
        go->SetActive(false);
        UIWidget& w = go->AddComponent<UIWidget>();
        w.width = 100;
        w.height = 100;
        auto& button = go->AddComponent<OnScreenButton>();
        button.ControlPath = "<OnScreen>/Fire";
        button.ScreenRect = Rect(0, 0, 1280, 720);  // not used: the widget says where it is
        go->SetActive(true);
        return button;
    }
    InputActionSet actions = InputActionSet::TouchDefaults();
};

TEST_F(UITouchAndRepeatTest, AFingerPressesAndClicksLikeTheMouse) {
    GameObject* ok = Target("Ok", 200, 100, 80, 40);
    int clicks = 0;
    ok->AddComponent<UIButton>().onClick.Add([&] { ++clicks; });
    Touch(PointerPhase::Down, 0, 200, 100);
    Frame();
    Touch(PointerPhase::Drag, 0, 203, 101);
    Frame();
    Touch(PointerPhase::Up, 0, 203, 101);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(TakeJournal(),
              (Strings{"Ok:HoverOver", "Ok:Select", "Ok:Press", "Ok:Release", "Ok:Click"}));
    Frame();
    EXPECT_EQ(UICamera::hoveredObject(), ok) << "a lifted finger points where it was";
    PointerFrame(-500, -300, false);  // until the mouse moves
    EXPECT_EQ(UICamera::hoveredObject(), nullptr);
}

TEST_F(UITouchAndRepeatTest, AFingerOnAnOnScreenControlDoesNotPressTheInterface) {
    Target("Behind", -400, -200, 300, 300);
    ControlAt(-400, -200);
    Touch(PointerPhase::Down, 0, -400, -200);
    Frame();
    EXPECT_TRUE(actions["Fire"].IsPressed());
    EXPECT_EQ(TakeJournal(), Strings{}) << "the control holds the finger";
    // A second finger elsewhere still works the interface.
    Touch(PointerPhase::Down, 1, -300, -100);
    Frame();
    EXPECT_EQ(TakeJournal(), (Strings{"Behind:HoverOver", "Behind:Select", "Behind:Press"}));
}

TEST_F(UITouchAndRepeatTest, AnOnScreenControlTakesPointersWhereItsWidgetIsDrawn) {
    GameObject* panel = Child("Controls", 0, 0);
    OnScreenButton& fire = ControlAt(400, -200, panel);
    Touch(PointerPhase::Down, 0, 440, -240);
    Frame();
    EXPECT_TRUE(actions["Fire"].IsPressed());
    Touch(PointerPhase::Up, 0, 440, -240);
    Frame();

    // The layout moves it (an anchor at another window size) and scales it: the press follows.
    panel->transform().SetLocalPosition({-100, 50, 0});
    panel->transform().SetLocalScale({2, 2, 1});
    Touch(PointerPhase::Down, 0, 440, -240);  // where it was: now nothing
    Frame();
    EXPECT_FALSE(actions["Fire"].IsPressed());
    Touch(PointerPhase::Up, 0, 440, -240);
    Frame();
    Touch(PointerPhase::Down, 1, 2 * 400 - 100 + 90, 2 * -200 + 50 - 90);
    Frame();
    EXPECT_TRUE(actions["Fire"].IsPressed());
    Touch(PointerPhase::Up, 1, 0, 0);
    Frame();
    // Travel is measured in the parent's units: 20 pixels are 10 units of the scaled panel.
    const Vector2 a = fire.ScreenToLocal(Screen(-100, 50));
    const Vector2 b = fire.ScreenToLocal(Screen(-80, 50));
    EXPECT_NEAR(a.x, 0, 1e-4f);
    EXPECT_NEAR(a.y, 0, 1e-4f);
    EXPECT_NEAR(b.x - a.x, 10, 1e-4f);
    EXPECT_NEAR(b.y - a.y, 0, 1e-4f);

    // Faded out with its group (an in-level menu is open): it takes no new presses.
    auto& group = panel->AddComponent<UICanvasGroup>();
    group.interactable = false;
    group.blocksRaycasts = false;
    Touch(PointerPhase::Down, 2, 700, -350);
    Frame();
    EXPECT_FALSE(actions["Fire"].IsPressed());
    Touch(PointerPhase::Up, 2, 700, -350);
    group.interactable = true;
    group.blocksRaycasts = true;
    Frame();
    Touch(PointerPhase::Down, 2, 700, -350);
    Frame();
    EXPECT_TRUE(actions["Fire"].IsPressed());
}

TEST_F(UITouchAndRepeatTest, ConfirmClicksWhatThePointerLastPointedAtOrTheSelection) {
    GameObject* a = Target("A", -200, 0, 80, 40);
    GameObject* b = Target("B", 200, 0, 80, 40);
    a->AddComponent<UIKeyNavigation>();
    b->AddComponent<UIKeyNavigation>();
    a->GetComponent<UIKeyNavigation>()->Select();
    PointerFrame(200, 0, false);  // the pointer moves onto B
    TakeJournal();
    KeyFrame(KeyCode::Return);
    EXPECT_EQ(TakeJournal(), (Strings{"B:Press", "B:Release", "B:Click"}));
    KeyFrame(KeyCode::LeftArrow);  // the keys move the selection: B to A
    TakeJournal();
    KeyFrame(KeyCode::Return);
    EXPECT_EQ(TakeJournal(), (Strings{"A:Press", "A:Release", "A:Click"}));
}

TEST_F(UITouchAndRepeatTest, AHeldDirectionRepeatsAfterADelay) {
    std::vector<UIKeyNavigation*> stops;
    for (int i = 0; i < 12; ++i) {
        GameObject* go = Target("S" + std::to_string(i), -600.0f + 100 * i, 0, 40, 40);
        stops.push_back(&go->AddComponent<UIKeyNavigation>());
    }
    stops[0]->Select();
    const auto index = [&] {
        for (std::size_t i = 0; i < stops.size(); ++i)
            if (UICamera::controllerNavigationObject() == &stops[i]->gameObject())
                return static_cast<int>(i);
        return -1;
    };
    // Paused: menus over a paused game repeat on real time.
    Time::SetTimeScale(0);
    input->pending.push_back(DeviceEvent::KeyChange(KeyCode::RightArrow, true));
    Frame();
    EXPECT_EQ(index(), 1) << "at once";
    for (int i = 0; i < 22; ++i) Frame();  // 0.38 s held
    EXPECT_EQ(index(), 1);
    for (int i = 0; i < 3; ++i) Frame();  // past 0.4 s
    EXPECT_EQ(index(), 2);
    for (int i = 0; i < 15; ++i) Frame();  // 0.25 s more: two repeats of 0.12 s
    EXPECT_EQ(index(), 4);
    input->pending.push_back(DeviceEvent::KeyChange(KeyCode::RightArrow, false));
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(index(), 4) << "released: no more";

    uiCamera->navigationRepeatInterval = 0;
    input->pending.push_back(DeviceEvent::KeyChange(KeyCode::RightArrow, true));
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(index(), 5) << "an interval of 0 never repeats";
}

}  // namespace
}  // namespace engine::testing
