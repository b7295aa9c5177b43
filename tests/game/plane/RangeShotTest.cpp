#include <cstdlib>
#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "game/GameTestKit.h"
#include "game/level/GameMaster.h"
#include "game/plane/Airplane.h"
#include "game/plane/BombLash.h"
#include "game/plane/SkinHelper.h"

namespace Skivra::testing {
namespace {

using engine::Image;
using engine::Pixel;

// The weapons range drawn offscreen as a player sees it: one plane in each of its three
// skins, their shots, a bomb on its way down, a blast and napalm burning on the ground.
// SHOT_DIR=<folder> keeps the picture for a person to look at.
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
    // The screen point (pixels, y down) of a world point through the main camera.
    static engine::Vector2 OnScreen(engine::Vector3 world) {
        const engine::Vector3 s =
            engine::Camera::main()->ProjectionFor(1280, 720).WorldToScreenPoint(world);
        return {s.x, 720 - s.y};
    }
    // Pixels in a box around a screen point that pass a test.
    template <class Test>
    static int Count(const Image& shot, engine::Vector2 at, int halfW, int halfH, Test test) {
        int n = 0;
        for (int y = static_cast<int>(at.y) - halfH; y < static_cast<int>(at.y) + halfH; ++y)
            for (int x = static_cast<int>(at.x) - halfW; x < static_cast<int>(at.x) + halfW; ++x)
                if (x >= 0 && y >= 0 && x < shot.width() && y < shot.height())
                    n += test(shot.At(x, y));
        return n;
    }
    engine::EngineSystems systems;
};

bool Sky(Pixel p) {
    return p.b > p.r + 40 && p.b > 180;
}
bool Fire(Pixel p) {
    return p.r > 200 && p.g > 60 && p.g < 200 && p.b < 90;
}

TEST_F(RangeShotTest, TheRangeShowsEachSkinTheirShotsABombABlastAndNapalm) {
    SaveData& save = SaveData::Instance();
    save.AddPlaneToCollection(PlaneType::Plane5);
    save.SelectPlane(PlaneType::Plane5);
    save.BombsAmount[BombType::Bomb3] = 3;
    ASSERT_TRUE(app->scenes().LoadSceneNow("Test Range"));
    Frames(1);
    Airplane* lead = GameMaster::Plane();
    ASSERT_NE(lead, nullptr);
    // The wingmen wear the other two skins: a plane takes the skin chosen when it is made.
    std::vector<Airplane*> planes{lead};
    for (int skin : {1, 2}) {
        save.PlaneSkinIdx = skin;
        const engine::Vector3 p = lead->transform().position();
        engine::GameObject* go = engine::Instantiate(
            Load("Planes/Plane5"), {p.x - 3.5f, p.y + (skin == 1 ? 2.6f : -2.4f), 0});
        planes.push_back(go->GetComponent<Airplane>());
    }
    for (int f = 0; f < 171; ++f) {  // 2.85 s
        for (Airplane* plane : planes) {
            const engine::Vector3 p = plane->transform().position();
            plane->LookAt({p.x + 10, p.y - 0.4f});
        }
        if (f == 40) planes[2]->DropBomb(BombType::Bomb3);
        if (f == 60) {
            for (Airplane* plane : planes) plane->Fire(ShootMode::Gun);
            lead->Fire(ShootMode::Rocket);
        }
        if (f == 100) lead->BombLash->DropBomb(BombType::BombBase);
        if (f == 150) planes[1]->BombLash->DropBomb(BombType::BombBase);
        app->Frame();
    }
    std::filesystem::path file = dataDir() / "range.png";
    if (const char* dir = std::getenv("SHOT_DIR")) file = std::filesystem::path(dir) / "range.png";
    ASSERT_TRUE(systems.render->SaveScreenshot(file.string()));
    const Image shot = Image::LoadPng(file.string());

    // Each plane is drawn where it flies, in the paint of its own skin.
    for (int i = 0; i < 3; ++i) {
        const engine::Vector2 at =
            OnScreen(planes[static_cast<std::size_t>(i)]->transform().position());
        EXPECT_GT(Count(shot, at, 60, 25, [](Pixel p) { return !Sky(p); }), 900)
            << "a plane near " << at.x << ", " << at.y;
        int paint[3];
        for (int skin = 0; skin < 3; ++skin) {
            const engine::Color c = SkinHelper::GetColorForSkin(PlaneType::Plane5, skin);
            paint[skin] = Count(shot, at, 70, 30, [&](Pixel p) {
                return std::abs(p.r - c.r * 255) + std::abs(p.g - c.g * 255) +
                           std::abs(p.b - c.b * 255) <
                       45;
            });
        }
        for (int other = 0; other < 3; ++other) {
            if (other == i) continue;
            EXPECT_GT(paint[i], 3 * paint[other] + 100) << "plane " << i << " in skin " << i;
        }
    }

    // Shots ahead of the lead plane.
    const engine::Vector3 nose = lead->transform().position() + engine::Vector3{4, -0.3f, 0};
    EXPECT_GT(Count(shot, OnScreen(nose), 150, 40,
                    [](Pixel p) { return p.r > 220 && p.g > 170 && p.b < 150; }),
              20)
        << "tracers";
    // The bomb just dropped, on its way down under its plane.
    const engine::Vector3 bay = planes[1]->BombLash->transform().position();
    EXPECT_GT(
        Count(shot, OnScreen({bay.x, bay.y - 0.5f, 0}), 40, 40, [](Pixel p) { return !Sky(p); }),
        60)
        << "the bomb under the plane";
    // A blast and burning napalm on the ground.
    EXPECT_GT(Count(shot, {640, 480}, 640, 120, Fire), 1500) << "fire on the ground";
}

}  // namespace
}  // namespace Skivra::testing
