#include <cstdlib>

#include "engine/render/RenderSystem.h"
#include "game/GameTestKit.h"
#include "game/level/GameMaster.h"
#include "game/plane/Airplane.h"

namespace Skivra::testing {
namespace {

class RangeShotTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        app = std::make_unique<engine::Application>(engine::Application::Settings{true, 1.0 / 60});
        engine::HostSettings host;
        host.offscreen = true;
        systems = engine::AddEngineSystems(*app, host);
        systems.render->SetKeepLastFrame(true);
    }
    engine::EngineSystems systems;
};

TEST_F(RangeShotTest, Explore) {
    SaveData::Instance().SelectedPlane = PlaneType::Plane5;
    SaveData::Instance().AddPlaneToCollection(PlaneType::Plane5);
    ASSERT_TRUE(app->scenes().LoadSceneNow("Test Range"));
    Frames(2);
    Airplane* plane = GameMaster::Plane();
    ASSERT_NE(plane, nullptr);
    const char* dir = std::getenv("SHOT_DIR");
    int shot = 0;
    for (int f = 0; f < 60 * 6; ++f) {
        const engine::Vector3 p = plane->transform().position();
        plane->LookAt({p.x + 10, 3.5f});
        if (f == 30) plane->Fire(ShootMode::Gun);
        if (f == 40) plane->Fire(ShootMode::Rocket);
        if (f == 60) plane->DropBomb(BombType::Bomb3);
        if (f == 180) plane->DropBomb(BombType::BombPremium);
        app->Frame();
        if (dir && f % 30 == 29)
            systems.render->SaveScreenshot(std::string(dir) + "/range-" + std::to_string(shot++) +
                                           ".png");
    }
}

}  // namespace
}  // namespace Skivra::testing
