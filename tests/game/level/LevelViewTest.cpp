#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/host/EngineSystems.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "game/level/CameraController.h"
#include "game/level/LevelTestFixture.h"

namespace {

using namespace Skivra;

// The campaign's levels drawn from the corners of their camera's limits at the widest field
// of view, in windows of every shape from 4:3 to wider than 21:9: the backdrop, the hills and
// the ground cover every pixel (none is left in the camera's clear colour).
class LevelViewTest : public Skivra::testing::LevelTest {
protected:
    // Pixels still in the clear colour, over a frame of the level at the camera's corner.
    int UncoveredPixels(const std::string& level, int width, int height) {
        app.reset();
        app = std::make_unique<engine::Application>(engine::Application::Settings{true, 1.0 / 60});
        engine::HostSettings host;
        host.offscreen = true;
        host.width = width;
        host.height = height;
        const engine::EngineSystems systems = engine::AddEngineSystems(*app, host);
        systems.render->SetKeepLastFrame(true);
        if (!app->scenes().LoadSceneNow(level)) return -1;
        Frames(1);
        auto* controller = engine::FindObjectOfType<CameraController>();
        engine::Camera* camera = engine::Camera::main();
        if (!controller || !camera) return -1;
        controller->SetEnabled(false);  // the test holds the camera
        camera->fieldOfView = controller->MaxFoV;
        camera->backgroundColor = kClear;
        const engine::Rect limits = controller->Limits;
        int uncovered = 0;
        for (float x : {limits.xMin(), limits.xMax()})
            for (float y : {limits.yMin(), limits.yMax()}) {
                const float z = camera->transform().position().z;
                camera->transform().SetPosition({x, y, z});
                Frames(1);
                const engine::Image& frame = systems.render->lastFrame();
                for (int py = 0; py < frame.height(); ++py)
                    for (int px = 0; px < frame.width(); ++px) {
                        const engine::Pixel p = frame.At(px, py);
                        if (p.r == 1 && p.g == 254 && p.b == 3) ++uncovered;
                    }
            }
        return uncovered;
    }

    static constexpr engine::Color kClear{1 / 255.0f, 254 / 255.0f, 3 / 255.0f, 1};
};

TEST_F(LevelViewTest, EveryLevelFillsWindowsOfEveryShape) {
    struct Size {
        int Width, Height;
    };
    // 4:3, 16:9, 21:9, and wider still (1280 x 400), at small and large sizes.
    const Size sizes[] = {{320, 240}, {1280, 720}, {840, 360}, {640, 200}};
    for (int level = 1; level <= 20; ++level) {
        const std::string name = "Level " + std::to_string(level);
        for (const Size& s : sizes)
            EXPECT_EQ(UncoveredPixels(name, s.Width, s.Height), 0)
                << name << " at " << s.Width << " x " << s.Height;
    }
}

}  // namespace
