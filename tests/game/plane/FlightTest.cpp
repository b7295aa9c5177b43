/*
 * Puts the planes through one scripted flight each, in a loop over every plane type. Fly writes
 * the choice and upgrades into the shared save before loading the level, since the plane under
 * test comes from the game master there. Steer then drives it frame by frame. The phases build on
 * each other: cruise must leave the tank full for the boost sum, and the dive comes last because
 * it ends the plane.
 */
#include <string>

#include "game/GameTestKit.h"
#include "game/data/GameSettings.h"
#include "game/foundation/Enum.h"
#include "game/level/GameMaster.h"
#include "game/plane/Airplane.h"

namespace Skivra::testing {
namespace {

using BrimoLib::Extensions::Enum;

// Each of the eleven planes, taken into a level by its game master as the player would fly
// it: the figures it starts with, boost and fuel, the ceiling, and the ground.
class FlightTest : public PlayTest {
protected:
    Airplane& Fly(PlaneType type, int level) {
        SaveData& save = SaveData::Instance();
        save.AddPlaneToCollection(type);
        save.SelectPlane(type);
        PlaneData& data = *save.GetSelectedPlaneData();
        // Raises every property the same number of times, so one level number is enough to look up
        // all expected figures later.
        for (PlaneProperty p : Enum<PlaneProperty>::GetEnumValues())
            for (int i = 0; i < level; ++i) data.AddUpgradeValue(p);
        EXPECT_TRUE(app->scenes().LoadSceneNow("Test Flight"));
        Frames(1);
        Airplane* plane = GameMaster::Plane();
        EXPECT_NE(plane, nullptr);
        return *plane;
    }
    // The target is recomputed from the current position each frame, which keeps the heading
    // constant however far the plane has moved. Time becomes whole frames at 60 per second, so 1 s
    // gives 60 frames and anything under a frame gives none.
    void Steer(Airplane& plane, engine::Vector2 towards, float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            const engine::Vector3 p = plane.transform().position();
            plane.LookAt({p.x + towards.x, p.y + towards.y});
            Frames(1);
        }
    }
};

TEST_F(FlightTest, EveryPlaneFliesBoostsOnFuelMeetsTheCeilingAndDiesOnTheGround) {
    for (PlaneType type : Enum<PlaneType>::GetEnumValues()) {
        // Spreads the upgrade levels over the planes, wrapping after the maximum: with a maximum
        // of 5, type number 7 would fly at level 1.
        const int level = static_cast<int>(type) % (GameSettings::MaxUpgradeLevel + 1);
        const std::string what =
            Enum<PlaneType>::ToString(type) + " at level " + std::to_string(level);
        Airplane& plane = Fly(type, level);
        ASSERT_EQ(plane.Type, type) << what;
        // Expected figures come from the plane's template, not from the flying instance. Only
        // armor is also scaled by the difficulty bonus.
        const Airplane& original =
            *Load("Planes/" + Enum<PlaneType>::ToString(type)).root().GetComponent<Airplane>();
        EXPECT_FLOAT_EQ(plane.MaxHealth,
                        original.PropertyToValue(PlaneProperty::Armor, level) *
                            GameSettings::GetAirplaneHpBonus(DifficultyLevel::Normal))
            << what;
        EXPECT_FLOAT_EQ(plane.MaxSpeed, original.PropertyToValue(PlaneProperty::Speed, level))
            << what;
        EXPECT_FLOAT_EQ(plane.MaxFuel, original.PropertyToValue(PlaneProperty::Fuel, level))
            << what;
        EXPECT_FLOAT_EQ(plane.Fuel(), plane.MaxFuel) << what;

        // Level flight at cruise speed, burning nothing.
        Steer(plane, {10, 0}, 1);
        EXPECT_FLOAT_EQ(plane.Speed, plane.BaseSpeed) << what;
        EXPECT_FLOAT_EQ(plane.Fuel(), plane.MaxFuel) << what;
        // A second of boost burns a second of fuel and speeds the plane up.
        plane.SetAccelerationActive(true);
        Steer(plane, {10, 0}, 1);
        plane.SetAccelerationActive(false);
        EXPECT_NEAR(plane.Fuel(), plane.MaxFuel - plane.FuelConsumption, 0.05f) << what;
        EXPECT_GT(plane.Speed, plane.BaseSpeed) << what;
        const float fuel = plane.Fuel();
        Steer(plane, {10, 0}, 1);
        EXPECT_FLOAT_EQ(plane.Fuel(), fuel) << what;

        // Up to the ceiling and held there.
        Steer(plane, {1, 10}, 3);
        // The tolerance is the distance covered in 0.02 s at top speed, a little over one frame's
        // travel.
        EXPECT_NEAR(plane.transform().position().y, plane.MaxHeight, plane.MaxSpeed / 50) << what;
        // Down into the ground.
        int kills = 0;
        engine::Connection c = plane.OnKillSignal.Connect([&](PlayableElement&) { ++kills; });
        // Steps one frame at a time to stop as soon as the plane goes inactive, with 600 frames
        // (10 s) as the limit.
        for (int f = 0; f < 600 && plane.gameObject().activeSelf(); ++f)
            Steer(plane, {1, -10}, 1.0f / 60);
        EXPECT_EQ(kills, 1) << what;
        EXPECT_FALSE(plane.gameObject().activeSelf()) << what;
        EXPECT_GT(plane.transform().position().y, -0.5f) << what << ": it died at the surface";
    }
}

}  // namespace
}  // namespace Skivra::testing
