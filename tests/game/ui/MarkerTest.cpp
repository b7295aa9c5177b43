#include "game/ui/Marker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/GameTestFixture.h"
#include "game/foundation/Constants.h"
#include "game/level/GameMaster.h"
#include "game/level/ProjectUtils.h"
#include "game/plane/Airplane.h"

namespace {

using namespace Skivra;
using UI::Marker;

float DegreesOf(float x, float y) {
    return std::atan2(y, x) * 180.0f / std::numbers::pi_v<float>;
}

// Screen 800 x 600, centre (400, 300); arrows riding the edge keep 24 px inside it.
TEST(MarkerPlacement, OverTheTargetOnScreenAndAtTheEdgePointingAtItOffScreen) {
    struct Case {
        const char* what;
        engine::Vector3 screen;
        bool strict;
        engine::Vector2 placed;
        float angle;
    };
    const Case cases[] = {
        {"on screen, seen: straight down", {500, 300, 5}, true, {500, 300}, -90},
        {"on screen at the very edge, seen", {800, 0, 5}, true, {800, 0}, -90},
        {"on screen without a detector: outward", {600, 300, 5}, false, {600, 300}, 0},
        {"off to the right, level with the centre", {1200, 300, 5}, false, {776, 300}, 0},
        // From the centre the arrow would point 26.6 degrees down, beside the target.
        {"far off to the right, under the centre", {5000, 100, 5}, false, {776, 100}, 0},
        {"above", {400, 900, 5}, false, {400, 576}, 90},
        {"below left", {-50, -80, 5}, false, {24, 24}, DegreesOf(-74, -104)},
        // The detector waits a moment before it reports the target gone: the arrow points
        // at the target meanwhile, not down at the ground beside it.
        {"just gone, still counted as seen", {2000, -10, 5}, true, {776, 24}, DegreesOf(1224, -34)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UI::MarkerPlacement p = Marker::Place(c.screen, 800, 600, c.strict, 24);
        EXPECT_FLOAT_EQ(p.Screen.x, c.placed.x);
        EXPECT_FLOAT_EQ(p.Screen.y, c.placed.y);
        EXPECT_NEAR(p.Angle, c.angle, 0.01f);
    }
    // A screen narrower than the arrow holds it in its middle.
    const UI::MarkerPlacement narrow = Marker::Place({-100, 10, 5}, 30, 600, false, 24);
    EXPECT_FLOAT_EQ(narrow.Screen.x, 15);
    EXPECT_FLOAT_EQ(narrow.Screen.y, 24);
}

// The arrows of "Level 4" over its two marked tanks, as the player sees them.
class MarkerTest : public Skivra::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ProjectUtils::LoadLevel("Level 4");
        for (int i = 0; i < 30 && !GameMaster::Plane(); ++i) Frames(1);
        ASSERT_NE(GameMaster::Plane(), nullptr);
        Frames(2);
        for (Marker* marker : engine::FindObjectsOfType<Marker>())
            if (!dynamic_cast<UI::PlaneMarker*>(marker)) markers.push_back(marker);
        ASSERT_EQ(markers.size(), 2u);
        engine::GameObject* north = engine::World::Current()->Find("TankNorth");
        ASSERT_NE(north, nullptr);
        tank = &north->transform();
    }

    // Where the tank's marked point (its offset of 2 m up) is on the screen.
    static engine::Vector2 ScreenOf(const engine::Vector3& world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The marker nearest to the tank's point, as drawn: its screen point and its turn.
    std::pair<engine::Vector2, float> Arrow() const {
        engine::GameObject* uiCamera = engine::FindWithTag(Constants::UICameraTag);
        const engine::Camera* ui = uiCamera->GetComponent<engine::Camera>();
        const engine::Vector2 target = ScreenOf(tank->position() + engine::Vector3{0, 2, 0});
        std::pair<engine::Vector2, float> best{{1e9f, 1e9f}, 0};
        for (Marker* marker : markers) {
            const engine::Vector3 s = ui->WorldToScreenPoint(marker->transform().position());
            const engine::Vector2 at{s.x, s.y};
            if ((at - target).magnitude() < (best.first - target).magnitude())
                best = {at, marker->transform().localEulerAngles().z};
        }
        return best;
    }
    static float Turn(float degrees) { return std::remainder(degrees, 360.0f); }

    std::vector<Marker*> markers;
    engine::Transform* tank = nullptr;
};

TEST_F(MarkerTest, TheArrowStandsOverItsTargetAndFollowsItOffScreen) {
    const engine::Camera* camera = engine::Camera::main();
    const float width = static_cast<float>(camera->pixelWidth());
    const float height = static_cast<float>(camera->pixelHeight());

    // The tank brought into view: once seen, the arrow stands on its point and points down.
    const engine::Vector3 view = camera->transform().position();
    tank->SetPosition({view.x + 3, tank->position().y, 0});
    Frames(10);
    ASSERT_TRUE(markers[0]->IsStrictAngle() || markers[1]->IsStrictAngle());
    auto [at, angle] = Arrow();
    const engine::Vector2 point = ScreenOf(tank->position() + engine::Vector3{0, 2, 0});
    EXPECT_NEAR(at.x, point.x, 1);
    EXPECT_NEAR(at.y, point.y, 1);
    EXPECT_NEAR(Turn(angle), -90, 0.01);

    // Taken far away to the right, under the screen's middle: at once (the detector has not
    // yet let it go) the arrow is at the right edge, whole, pointing at the tank.
    tank->SetPosition({camera->transform().position().x + 60, tank->position().y, 0});
    Frames(1);
    std::tie(at, angle) = Arrow();
    const engine::Vector2 away = ScreenOf(tank->position() + engine::Vector3{0, 2, 0});
    ASSERT_GT(away.x, width);
    EXPECT_LT(at.x, width - 10) << "the whole arrow is in view";
    EXPECT_GT(at.x, width - 60);
    EXPECT_GT(at.y, 0);
    EXPECT_LT(at.y, height);
    EXPECT_NEAR(Turn(angle), DegreesOf(away.x - at.x, away.y - at.y), 0.5);
}

}  // namespace
