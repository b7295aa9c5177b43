#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

TEST(ScreenTest, FollowsTheRenderSystemsDevice) {
    EXPECT_EQ(Screen::device(), nullptr);
    EXPECT_EQ(Screen::width(), 1280);  // nominal size with no device at all
    EXPECT_EQ(Screen::height(), 720);
    {
        RenderSystem render(std::make_unique<NullDevice>(800, 600));
        EXPECT_EQ(Screen::width(), 800);
        EXPECT_EQ(Screen::height(), 600);
        EXPECT_FALSE(Screen::fullScreen());
        ASSERT_EQ(Screen::resolutions().size(), 1u);
        EXPECT_EQ(Screen::resolutions()[0], (Resolution{800, 600, 60}));
        // Headless, the screen keeps its size whatever the settings ask for.
        Screen::SetResolution(1920, 1080, true);
        EXPECT_EQ(Screen::width(), 800);
        EXPECT_FALSE(Screen::fullScreen());
        Cursor::SetVisible(false);
        Cursor::SetLockState(CursorLockMode::Confined);
        EXPECT_FALSE(Cursor::visible());
        EXPECT_EQ(Cursor::lockState(), CursorLockMode::Confined);
        Cursor::SetVisible(true);
        Cursor::SetLockState(CursorLockMode::None);
    }
    EXPECT_EQ(Screen::device(), nullptr);  // the system took its device away with it
    EXPECT_EQ(RenderSystem::Current(), nullptr);
}

TEST(ScreenTest, WindowThatCannotOpenFallsBackToTheNullDevice) {
    // The dummy video driver opens windows, so ask for an impossible driver instead.
    SDL_setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    RenderSettings settings;
    settings.backend = RenderBackend::Window;
    {
        RenderSystem render(settings);
        EXPECT_EQ(render.device().kind(), DeviceKind::Null);
        EXPECT_EQ(render.window(), nullptr);
        EXPECT_EQ(Screen::width(), 1280);
    }
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace engine
