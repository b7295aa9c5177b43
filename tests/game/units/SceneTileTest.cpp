/*
 * A scene tile is tested as a path and as a source of units. Its child points become a spline, the
 * spline is sampled into a table that turns an x into a place on the path, and on the first frame
 * the spawn entries are scattered along it. The tests build tiles from a template with varying
 * spawn data, line style and points, then compare the placed units with the tile's own spline. One
 * case leaves the path out, and another lets a walker already in the scene find the tile by
 * itself.
 */
#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "game/units/SceneTile.h"
#include "game/units/Unit.h"
#include "game/units/UnitsTestKit.h"
#include "game/units/WalkerAspect.h"

namespace Skivra::testing {
namespace {

// A ground path over three points, left to right, and units to scatter on it.
class SceneTileTest : public UnitsTest {
protected:
    SceneTileTest() {
        AddTemplate("Test/Walker", R"({"name": "Walker", "components": [
            {"type": "Unit"}, {"type": "WalkerAspect", "LookAtPlayer": false, "Speed": 1}]})");
        AddTemplate("Test/Post", R"({"name": "Post", "components": [{"type": "SceneElement"}]})");
    }
    // Registers the template anew with the given JSON pieces and spawns it. All three children are
    // there in every case; the points argument decides which of them the path uses, so a single
    // reference gives a tile without a path.
    SceneTile& Tile(const std::string& spawnData = "[]", bool straight = false,
                    const std::string& points = R"(["#A", "#B", "#C"])") {
        AddTemplate("Test/Tile", R"({"name": "Tile", "components": [{"type": "SceneTile",
            "UnitsZ": 2, "UseStaightLines": )" +
                                     std::string(straight ? "true" : "false") +
                                     R"(, "PathPoints": )" + points + R"(, "SpawnData": )" +
                                     spawnData + R"(}], "children": [
              {"name": "A", "position": [-10, 0, 0]}, {"name": "B", "position": [0, 2, 0]},
              {"name": "C", "position": [10, 0, 0]}]})");
        return Spawn<SceneTile>("Test/Tile");
    }
    // Returns a finished list, so callers can dispose the objects in it without disturbing the
    // walk over the world.
    static std::vector<engine::GameObject*> Active(const std::string& name) {
        std::vector<engine::GameObject*> out;
        engine::World::Current()->ForEachObject([&](engine::GameObject& go) {
            if (go.name() == name && go.activeInHierarchy()) out.push_back(&go);
        });
        return out;
    }
};

TEST_F(SceneTileTest, ThePathRunsThroughEveryPointAndIsSampledTwentyTimesAPoint) {
    for (bool straight : {true, false}) {
        SceneTile& tile = Tile("[]", straight);
        ASSERT_TRUE(tile.HasSpline());
        ASSERT_EQ(tile.Path.size(), 3u);
        EXPECT_LT(engine::Vector3::Distance(tile.Spline->PointAt(0), {-10, 0, 0}), 1e-3f);
        EXPECT_LT(engine::Vector3::Distance(tile.Spline->PointAt(1), {10, 0, 0}), 1e-3f);
        const auto& table = tile.resolutedSpline();
        // Three points at twenty samples each, plus the closing one, make 61. Entry 30 is
        // therefore at T = 30 / 60 = 0.5.
        ASSERT_EQ(table.size(), 61u);
        EXPECT_EQ(table.front().T, 0);
        EXPECT_EQ(table.back().T, 1);
        EXPECT_NEAR(table[30].T, 0.5f, 1e-6);
        EXPECT_NEAR(table[30].X, 0, 0.05f);  // the middle point, by symmetry
        // The x values must rise strictly, or a lookup by x would have no single answer.
        for (std::size_t i = 1; i < table.size(); ++i) EXPECT_GT(table[i].X, table[i - 1].X);
        // Removed before the next round so that only one tile is in the scene at a time.
        engine::Destroy(&tile.gameObject());
    }
}

// Only x matters, which is why the lookups use a height of 100. Samples are on average 20 / 60,
// about a third of a unit, apart, so a shift of 0.01 stays between two neighbours. From the last
// sample on the answer is 0, not 1.
TEST_F(SceneTileTest, ToSplinePositionTakesTheSampleAtOrLeftOfThePointAndZeroPastTheEnds) {
    SceneTile& tile = Tile("[]", true);
    const auto& table = tile.resolutedSpline();
    struct Case {
        float x;
        float t;
    };
    const Case cases[] = {
        {-25, 0},                          // left of the path
        {table[0].X, 0},                   // on its first sample
        {table[7].X, table[7].T},          // exactly on a sample
        {table[7].X + 0.01f, table[7].T},  // just right of it
        {table[8].X - 0.01f, table[7].T},  // just left of the next
        {table[59].X, table[59].T},        // the last sample but one
        {table[60].X, 0},                  // at the last sample: past the walk
        {25, 0},                           // right of the path
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(tile.ToSplinePosition({c.x, 100, 0}), c.t) << c.x;
}

// The upper amount is exclusive when it is above the lower one: 2 to 5 gives 2, 3 or 4. Many
// rounds are played so that both extremes turn up in the list.
TEST_F(SceneTileTest, AnEntryOfTwoToFivePlacesTwoThreeOrFourUnitsOneInEachSlice) {
    std::vector<int> seen;
    for (int round = 0; round < 30; ++round) {
        SceneTile& tile =
            Tile(R"([{"Unit": "Test/Walker", "MinAmount": 2, "MaxAmount": 5}])", true);
        Frames(1);  // start: the units are scattered
        std::vector<float> ts;
        for (auto* go : Active("Walker")) {
            ts.push_back(go->GetComponent<WalkerAspect>()->PositionOnSpline);
            EXPECT_EQ(go->transform().position().z, 2);
            const engine::Vector3 p = go->transform().position();
            // The unit's own spline position is put back into the spline, which ties the stored
            // value to the place where the unit stands. Depth is left out because it comes from
            // the tile's UnitsZ.
            const engine::Vector3 on = tile.Spline->PointAt(ts.back());
            EXPECT_LT(engine::Vector2::Distance({p.x, p.y}, {on.x, on.y}), 1e-4f);
        }
        const int a = static_cast<int>(ts.size());
        seen.push_back(a);
        // After sorting, unit j must lie in slice j. With three units the slices are 0 to 1/3, 1/3
        // to 2/3 and 2/3 to 1, so no two units can bunch up in one slice.
        std::sort(ts.begin(), ts.end());
        for (int j = 0; j < a; ++j) {
            EXPECT_GE(ts[static_cast<std::size_t>(j)], static_cast<float>(j) / a);
            EXPECT_LE(ts[static_cast<std::size_t>(j)], static_cast<float>(j + 1) / a);
        }
        // Walkers go to the pool and the tile is destroyed before the next round, otherwise the
        // search would count units left from this one.
        for (auto* go : Active("Walker")) go->GetComponent<Unit>()->Dispose();
        engine::Destroy(&tile.gameObject());
        Frames(1);
    }
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 2);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 4);
}

// Equal bounds give exactly that number, here 3. A post has no walker aspect, so it has no spline
// position to read, and only its x is checked against the ends of the path at -10 and 10.
TEST_F(SceneTileTest, PlainElementsArePlacedTooAndOnlyWalkersArePutOnThePath) {
    SceneTile& tile = Tile(R"([{"Unit": "Test/Post", "MinAmount": 3, "MaxAmount": 3}])", true);
    Frames(1);
    EXPECT_EQ(Active("Post").size(), 3u);
    for (auto* go : Active("Post")) EXPECT_LE(std::abs(go->transform().position().x), 10.0f);
    (void)tile;
}

TEST_F(SceneTileTest, ATileWithFewerThanTwoPointsSaysSoOnceAndPlacesNothing) {
    // Clears what spawning and setup may have logged, so the count below belongs to this tile.
    log.Clear();
    SceneTile& tile =
        Tile(R"([{"Unit": "Test/Walker", "MinAmount": 3, "MaxAmount": 3}])", false, R"(["#A"])");
    Frames(2);
    EXPECT_FALSE(tile.HasSpline());
    EXPECT_TRUE(Active("Walker").empty());
    // A direct request is refused too, and without a second message: the single error counted
    // below covers both the start and this call.
    EXPECT_EQ(tile.SpawnUnit(engine::Resources::Load("Test/Walker"), {0, 0, 0}), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("SceneTile Tile has units to place but no path"));
    EXPECT_FLOAT_EQ(tile.ToSplinePosition({0, 0, 0}), 0);
}

TEST_F(SceneTileTest, AWalkerPlacedInTheSceneFindsTheTileAndStepsOntoItsPath) {
    Tile("[]", true);
    AddTemplate("Test/Placed", R"({"name": "Placed", "position": [5, 7, 0], "components": [
        {"type": "Unit"}, {"type": "WalkerAspect", "AutoInitialize": true,
         "LookAtPlayer": false}]})");
    // Spawned at (5, 7), well off the path, so that reaching it can't be a matter of the starting
    // place.
    WalkerAspect& walker = Spawn<WalkerAspect>("Test/Placed", {5, 7, 0});
    EXPECT_FALSE(walker.Spline);
    Seconds(0.25f);
    ASSERT_TRUE(walker.Spline);
    const engine::Vector3 p = walker.transform().position();
    // The right half runs from (0, 2) to (10, 0), so x = 5 gives y = 1. The walker's actual x is
    // used because it may have moved since it stepped on.
    EXPECT_NEAR(p.y, 2 - 2 * (p.x / 10), 1e-3);  // on the straight path's right half
    EXPECT_EQ(p.z, 2);
}

}  // namespace
}  // namespace Skivra::testing
