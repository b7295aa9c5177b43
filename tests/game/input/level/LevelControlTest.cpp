// The game's own level skeleton and plane templates flown by scripted input, as a headless
// run with --input flies them. Its own program: the kit clears the templates between tests.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "game/data/SaveData.h"
#include "game/input/AirplaneController.h"
#include "game/input/CustomCursorController.h"
#include "game/level/GameMaster.h"
#include "game/plane/Airplane.h"
#include "game/weapons/Gun.h"
#include "tests/game/GameTestFixture.h"

namespace Skivra::testing {
namespace {

class LevelControlTest : public GameTest {
protected:
    // The assertion returns from this helper alone, so a script that does not parse leaves the
    // calling test running with no source added.
    void Script(const std::string& text) {
        auto script = engine::ScriptedInput::Parse(text, "test script");
        ASSERT_TRUE(script);
        app->GetSystem<engine::InputSystem>()->AddSource(
            std::make_unique<engine::ScriptedInputSource>(*script));
    }
};

// The heading before the script is kept, so the turn is measured against wherever the level put
// the plane.
TEST_F(LevelControlTest, TheKeyboardAndMouseFlyTheRealPlane) {
    ASSERT_TRUE(app->scenes().LoadSceneNow("Test Flight"));
    Frames(1);
    Airplane* plane = GameMaster::Plane();
    ASSERT_NE(plane, nullptr);
    auto* controller = plane->GetComponent<AirplaneController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->cursor(), nullptr) << "the level has its cursor panel";
    const float start = plane->transform().rotationZ();

    // Both releases come at script frame 60, so the checks after 40 frames find Space and the
    // button held, and those after 65 find them let go.
    Script("mouse by 0 250\nkey down Space\nmouse down 1\nframe 60\nmouse up 1\nkey up Space\n");
    Frames(40);
    EXPECT_TRUE(plane->IsAccelerationActive());
    EXPECT_TRUE(plane->MachineGun->IsActive);
    const float heading = plane->transform().rotationZ();
    // The added 360 keeps the turn positive when the heading wraps: from 350 to 30 gives -320 +
    // 360 = 40.
    EXPECT_GT(std::fmod(heading - start + 360, 360), 30) << "turned up towards the cursor";
    Frames(25);
    EXPECT_FALSE(plane->IsAccelerationActive());
    EXPECT_FALSE(plane->MachineGun->IsActive);
}

TEST_F(LevelControlTest, TheLevelsPauseKeyAsksForThePauseDialog) {
    ASSERT_TRUE(app->scenes().LoadSceneNow("Test Flight"));
    Frames(1);
    // Escape is down for a single frame, and the three frames run below cover both the press and
    // the release.
    Script("key down Escape\nframe 1\nkey up Escape\n");
    Frames(3);
    bool asked = false;
    // The request is looked for in the log, in whichever line names the panel.
    for (const auto& line : log.Lines())
        asked |= line.Text.find("PauseDialogPanel") != std::string::npos;
    EXPECT_TRUE(asked) << "the dialog manager was asked (the dialog comes with the screens)";
}

}  // namespace
}  // namespace Skivra::testing
