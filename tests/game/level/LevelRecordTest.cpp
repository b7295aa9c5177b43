/*
 * Follows a level record from its JSON text to a playable scene. The first tests need no engine
 * running: they patch one good record, pass it to LevelRecord::Read, which fills a LevelRecord or
 * returns the fault it found, and look at the JSON that LevelSceneBuilder::Build makes of it. The
 * later ones store records as scene files and load them through the scene manager, which takes the
 * same path and logs the fault when a record is refused. Build is called here just on records that
 * were read without a fault.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameTypes.h"
#include "game/level/CameraController.h"
#include "game/level/GameMaster.h"
#include "game/level/LevelRecord.h"
#include "game/level/LevelSceneBuilder.h"
#include "game/level/LevelTestFixture.h"

namespace {

using engine::Json;
using namespace Skivra;

// A small record that breaks no rule; each case of the table below spoils one thing.
Json GoodRecord() {
    // The parts depend on each other. The terrain runs from -5 to 105 and so covers the whole
    // length of 100, the plane starts at a height of 6 over ground near 0, and the list has units
    // for KillAllUnits, a building for DestroyBuildings and an id for KillTargets. Changing a
    // value here can make cases of the table fail for another reason than the one they name.
    return Json::parse(R"({
      "format": "level", "name": "Level 9", "era": 1, "theme": "Plants", "length": 100,
      "terrain": [[-5, 0], [50, 0.5], [105, 0]],
      "gm": {"goal": "KillAllUnits", "planeStart": [4, 6]},
      "place": [["Soldier", 30], ["Tank", 60, {"id": "Boss"}], ["House", 80]]
    })");
}

struct FaultCase {
    // Objects are merged member by member, so a patch of gm.goal keeps planeStart. Arrays are
    // replaced whole, so a patch of place drops the Soldier, the Tank and the House together.
    const char* Change;  // a JSON merge patch on the good record
    // Path of the field at fault, compared in full; indices count from 0, so "place[1][2]" is the
    // third part of the second entry.
    const char* Field;
    const char* Problem;  // a part of the problem's text
};

// A case must break no second rule that is checked earlier, since Read hands back one fault. Where
// a rule concerns two fields, the case shows which of them is named: a plane start at 11 with
// limits reaching up to 12 is inside them, so the fault falls on camera.limits for the ceiling.
TEST(LevelRecordTest, EachBrokenRuleNamesTheLevelAndTheField) {
    // Some numbers behind the cases: a finish at 90 is inside the length of 100 but past limits
    // that end at x 70. An amount of 2 fails because the good record places one Tank and has no
    // spawner. A start at height 1 is inside limits beginning at 1, but the ground at x 4 is about
    // 0.08, which leaves less than the 2 m asked for. Terrain rising to 2 breaks the 1.4 m rule. A
    // Soldier at 130 is past the end at 100.
    const FaultCase cases[] = {
        {R"({"gm": {"goal": "Survive"}})", "gm.durationMin", "a Survive level needs a duration"},
        {R"({"gm": {"goal": "KillTargets"}})", "gm.targets", "needs a target"},
        {R"({"gm": {"goal": "KillTargets", "targets": [{"id": "Boss"}]}})", "gm.targets[0].offset",
         "marker's offset"},
        {R"({"gm": {"goal": "KillTargets", "targets": [{"id": "Tank", "offset": [0, 2]}]}})",
         "gm.targets[0].id", "no placed thing has the id \"Tank\""},
        {R"({"gm": {"goal": "FlyThrough"}})", "finishX", "needs its finish line"},
        {R"({"gm": {"goal": "FlyThrough"}, "finishX": 2})", "finishX", "ahead of the start"},
        {R"({"gm": {"goal": "FlyThrough"}, "finishX": 90, "camera": {"limits": [0, 2, 70, 5]}})",
         "finishX", "the camera's limits"},
        {R"({"finishX": 90})", "finishX", "only a FlyThrough level"},
        {R"({"gm": {"goal": "KillSelectedType", "targetsType": "Tank"}})", "gm.amount",
         "amount of 1 or more"},
        {R"({"gm": {"goal": "KillSelectedType", "targetsType": "Tank", "amount": 2}})", "gm.amount",
         "only 1 Tank can be killed"},
        {R"({"place": [["House", 40]], "gm": {"goal": "KillAllUnits"}})", "place",
         "needs a unit present at the start"},
        {R"({"place": [["Soldier", 40]], "gm": {"goal": "DestroyBuildings"}})", "place",
         "needs a building"},
        {R"({"gm": {"planeStart": [4, 12.5]}})", "gm.planeStart", "inside the camera's limits"},
        {R"({"gm": {"planeStart": [4, 11]}, "camera": {"limits": [0, 2, 100, 10]}})",
         "camera.limits", "under the ceiling"},
        {R"({"gm": {"planeStart": [-3, 6]}})", "gm.planeStart", "inside the camera's limits"},
        {R"({"gm": {"planeStart": [4, 1]}, "camera": {"limits": [0, 1, 100, 5]}})", "gm.planeStart",
         "2 m above the ground"},
        {R"({"camera": {"limits": [-10, 2, 100, 5]}})", "camera.limits", "inside the level"},
        {R"({"camera": {"minFov": 70, "maxFov": 60}})", "camera.minFov", "min to max"},
        {R"({"gm": {"goal": "Win"}})", "gm.goal", "expected one of KillAllUnits"},
        {R"({"gm": {"durationMin": -1}})", "gm.durationMin", "0 (none) or more"},
        {R"({"gm": {"fireCoolDownMod": 2}})", "gm.fireCoolDownMod", "not a field"},
        {R"({"lenght": 90})", "lenght", "not a field"},
        {R"({"name": "Level 8"})", "name", "is the scene \"Level 9\""},
        {R"({"era": 5})", "era", "1 to 4"},
        {R"({"theme": "Summer"})", "theme", "expected one of Autumn"},
        {R"({"terrain": [[-5, 0], [50, 0], [40, 0], [105, 0]]})", "terrain[2]", "left to right"},
        {R"({"terrain": [[5, 0], [105, 0]]})", "terrain", "from x 0 or less"},
        {R"({"terrain": [[-5, 0], [50, 2], [105, 0]]})", "terrain", "at most 1.4 m"},
        {R"({"place": [["Soldeir", 30]]})", "place[0]", "no kind \"Soldeir\" in era 1"},
        {R"({"place": [["DomedHouse", 30]]})", "place[0]", "no kind \"DomedHouse\" in era 1"},
        {R"({"place": [["Soldier", 130]]})", "place[0][1]", "inside the level"},
        {R"({"place": [["Soldier", 30, {"id": "A"}], ["Tank", 40, {"id": "A"}]]})", "place[1][2]",
         "the id \"A\" is taken"},
        {R"({"place": [["Balloon", 30, {"height": 13}]]})", "place[0][2].height",
         "under the ceiling"},
        {R"({"tiles": [{"from": 10, "to": 40, "units": [["Plane", 1, 2]]}]})", "tiles[0].units[0]",
         "ground units"},
        {R"({"tiles": [{"from": 10, "to": 40, "units": [["Soldier", 3, 2]]}]})",
         "tiles[0].units[0]", "min (0 or more) to max"},
        {R"({"spawners": [{"kind": "Fly", "at": [90, 8], "units": ["Plane"]}]})", "spawners[0].dir",
         "direction its units fly"},
        {R"({"spawners": [{"kind": "Tile", "at": [90, 0], "units": ["Plane"]}]})",
         "spawners[0].units[0]", "ground units on the ground"},
        {R"({"spawners": [{"kind": "Boat", "at": [90, 0], "units": ["Tank"]}]})",
         "spawners[0].kind", "expected Unit, Fly or Tile"},
        {R"({"pickups": {"center": [50, 13], "bounds": [40, 0],
                         "entries": [["Bomb9", 10, 1, 1, 1, 0.5, 1]]}})",
         "pickups.entries[0][0]", "expected one of Bomb1"},
        {R"({"pickups": {"center": [50, 13], "bounds": [40, 0],
                         "entries": [["Fuel", 10, 1.5, 1, 1, 0.5, 1]]}})",
         "pickups.entries[0]", "chance 0 to 1"},
        {R"({"trees": [["Palm", 30]]})", "trees[0]", "no kind \"Palm\""},
        {R"({"trees": [["Soldier", 30]]})", "trees[0]", "not a tree"},
        {R"({"tutorial": [[1, "TutorMove", "Move"]]})", "tutorial", "the last step is End"},
        {R"({"tutorial": [[5, "TutorMove", "Move"], [2, "End"]]})", "tutorial[1]", "time order"},
        {R"({"tutorial": [[1, "TutorMove"], [2, "End"]]})", "tutorial[0]", "highlights a control"},
        {R"({"tutorial": [[1, "TutorMove", "Stick"], [2, "End"]]})", "tutorial[0][2]",
         "no control is called \"Stick\""},
        {R"({"limits": {"Wrecks": 3}})", "limits.Wrecks", "expected one of Buildings"},
        {R"({"water": [[60, 100, 0.5]]})", "water", "only the Tropics"},
        {R"({"theme": "Tropics", "water": [[60, 130, 0.5]]})", "water[0]", "inside the level"},
        {R"({"theme": "Tropics", "water": [[60, 100, -0.1]]})", "water[0][2]", "over the seabed"},
        {R"({"theme": "Tropics", "water": [[60, 100]]})", "water[0]", "[from, to, surface]"},
        {R"({"weather": "Hail"})", "weather", "expected one of None"},
    };
    for (const FaultCase& c : cases) {
        // A new record for each case, so that no patch carries over into the next.
        Json record = GoodRecord();
        record.merge_patch(Json::parse(c.Change));
        LevelRecord read;
        const std::optional<LevelFault> fault = LevelRecord::Read("Level 9", record, read);
        // An assertion and not an expectation, because the lines below dereference the fault; a
        // case that reads well ends the table here.
        ASSERT_TRUE(fault) << c.Change;
        EXPECT_EQ(fault->Level, "Level 9");
        EXPECT_EQ(fault->Field, c.Field) << c.Change;
        // Looks for a part of the text, so the wording around it may change without touching the
        // table.
        EXPECT_NE(fault->Problem.find(c.Problem), std::string::npos)
            << c.Change << " gave: " << fault->Text();
    }
    // The unpatched record must read without a fault. Otherwise the cases above could be reporting
    // a fault of the record itself and not of their patch.
    LevelRecord read;
    EXPECT_FALSE(LevelRecord::Read("Level 9", GoodRecord(), read));
}

// The object of a built scene by name, or null.
const Json* Named(const Json& scene, const std::string& name) {
    // Searches the top level alone, not children, and the first match wins. An object without a
    // name counts as "". The pointer leads into the scene passed in, so that scene must outlive it
    // and stay unchanged.
    for (const Json& o : scene["objects"])
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

TEST(LevelRecordTest, TheSceneHoldsTheSkeletonWithTheRecordsValuesAndItsThings) {
    Json record = GoodRecord();
    // The patch adds to gm, so planeStart stays [4, 6] and is checked below. The target refers to
    // the Tank through its id, Boss.
    record.merge_patch(Json::parse(R"({
      "gm": {"goal": "KillTargets", "durationMin": 2, "targets": [{"id": "Boss", "offset": [0, 2]}],
             "fireCooldownMod": 1.8},
      "camera": {"limits": [0, 2, 100, 5], "maxFov": 60},
      "limits": {"Buildings": 3},
      "spawners": [{"kind": "Tile", "at": [90, 0], "units": ["Tank"], "interval": 6, "max": 3}],
      "trees": [["Oak", 20]]
    })"));
    LevelRecord r;
    ASSERT_FALSE(LevelRecord::Read("Level 9", record, r));
    const Json scene = LevelSceneBuilder::Build(r);

    // The skeleton must be the first object. The record's values reach it as overrides, under keys
    // made of an object's name and a component's type.
    const Json& skeleton = scene["objects"][0];
    EXPECT_EQ(skeleton["template"], "Level/Skeleton");
    const Json& gm = skeleton["override"]["GameMaster:GameMaster"];
    EXPECT_EQ(gm["EndgamCondition"], "KillTargets");
    EXPECT_EQ(gm["LevelDuration"], 2);
    // The id becomes a reference within the scene; it resolves because the placed Tank carries
    // that id as its object name.
    EXPECT_EQ(gm["KillTargets"][0]["Element"], "#/Boss");
    // The record gives x and y; the builder adds z 0.
    EXPECT_EQ(gm["PlaneInitialPosition"], Json::parse("[4, 6, 0]"));
    EXPECT_FLOAT_EQ(gm["FireCooldownMod"].get<float>(), 1.8f);
    EXPECT_EQ(skeleton["override"]["Main Camera:CameraController"]["Limits"],
              Json::parse("[0, 2, 100, 5]"));
    // The record sets Buildings alone. TanksAndPlanes is still listed, with 8, so a limit the
    // record leaves out keeps a default.
    EXPECT_EQ(skeleton["override"]["Wreck limits:MockupLimiter"]["_limits"],
              Json::parse(R"([{"Type": "Buildings", "Value": 3},
                              {"Type": "TanksAndPlanes", "Value": 8}])"));
    // The ground path comes first of its kind: the walkers and tile spawners take it.
    EXPECT_EQ(scene["objects"][1]["name"], "Ground path");

    // The Tank stands at x 60, 10 m into a slope 55 m long that falls by 0.5. Its height is 0.5 -
    // 0.5 * 10 / 55, about 0.41, though the record gives no height for it.
    const Json* tank = Named(scene, "Boss");
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ((*tank)["template"], "Units/E1/Tank");
    // It stands on the ground, which falls from 0.5 at x 50 to 0 at x 105.
    EXPECT_NEAR((*tank)["position"][1].get<float>(), 0.5f - 0.5f * 10 / 55, 1e-4);
    // Things without an id are numbered from 1. The tree's template comes from the Autumn folder
    // whatever the theme, and the sprite override gives it the look of the record's theme, Plants.
    const Json* tree = Named(scene, "Tree 1");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ((*tree)["template"], "Trees/Autumn/Oak");
    EXPECT_EQ((*tree)["override"]["Upright:SpriteRenderer"]["sprite"], "Trees/Plants/Oak");
    // The record's kind "Tile" chooses the component type, and its max becomes MaxSpawnedUnits.
    const Json* spawner = Named(scene, "Spawner 1");
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ((*spawner)["components"][0]["type"], "UnitTileSpawner");
    EXPECT_EQ((*spawner)["components"][0]["MaxSpawnedUnits"], 3);
    EXPECT_EQ(Named(scene, "Finish"), nullptr) << "only a FlyThrough level has one";
}

TEST(LevelRecordTest, AFlyThroughLevelPlacesItsFinishLine) {
    Json record = GoodRecord();
    // 90 satisfies the finish rules: it is ahead of the start at 4, inside the level and inside
    // the camera's default limits.
    record.merge_patch(Json::parse(R"({"gm": {"goal": "FlyThrough"}, "finishX": 90})"));
    LevelRecord r;
    ASSERT_FALSE(LevelRecord::Read("Level 9", record, r));
    const Json scene = LevelSceneBuilder::Build(r);
    const Json* finish = Named(scene, "Finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ((*finish)["template"], "Level/FlightEnd");
    EXPECT_EQ((*finish)["position"][0], 90);
}

// A sea lies in front of the ground with its waves at the surface, the deep water under it
// down past the bottom of every view; one at the level's end reaches past it.
TEST(LevelRecordTest, ASeaIsDrawnInFrontOfTheGroundFromItsSurfaceDown) {
    Json record = GoodRecord();
    // The ground falls from 0.8 at x 60 to -0.4 at x 70, 1.2 m in all and so under the 1.4 m
    // allowed. At x 65, where the sea begins, it is at 0.2, just below the surface at 0.25, which
    // keeps the rule that water lies over its bed. Water also needs the Tropics theme.
    record.merge_patch(Json::parse(R"({"theme": "Tropics",
                                       "terrain": [[-5, 0.8], [60, 0.8], [70, -0.4], [105, -0.4]],
                                       "water": [[65, 100, 0.25]]})"));
    LevelRecord r;
    ASSERT_FALSE(LevelRecord::Read("Level 9", record, r)) << "the ground falls 1.2 m to the sea";
    const Json scene = LevelSceneBuilder::Build(r);
    const Json* strip = Named(scene, "Water 1");
    const Json* deep = Named(scene, "Deep water 1");
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ((*strip)["components"][0]["sprite"], "Backgrounds/Tropics/Water");
    // In front of the ground and the ships (order 6 and under) at z 0.
    EXPECT_LT((*strip)["position"][2].get<float>(), 0);
    // Drawn after order 6, so the water covers the ships' lower parts.
    EXPECT_EQ((*strip)["components"][0]["order"], 9);
    // 8 m x 2 m art: the strip starts at x 65 and runs on past the level's end at 100, its
    // wave line (0.22 m under its top) at the surface.
    const float width = (*strip)["scale"][0].get<float>() * 8;
    // A sprite's position is its centre, so the left edge lies half the scaled width before it.
    const float left = (*strip)["position"][0].get<float>() - width / 2;
    EXPECT_NEAR(left, 65, 1e-3);
    // The right edge must lie more than 10 m past the level's end, or the sea would be seen to
    // stop when the camera stands at the far limit.
    EXPECT_GT(left + width, 110);
    // The strip is 2 m high, so its top is 1 m above its centre. With the surface at 0.25 the top
    // is at 0.47 and the bottom at -1.53.
    const float top = (*strip)["position"][1].get<float>() + 1;
    EXPECT_NEAR(top - 0.22f, 0.25f, 1e-3);
    // The deep water meets the strip's bottom and goes down past the lowest view (the camera's
    // centre at y 2 at the lowest).
    const float deepHeight = (*deep)["scale"][1].get<float>() * 2;
    const float deepTop = (*deep)["position"][1].get<float>() + deepHeight / 2;
    // These two checks allow an overlap of less than 0.1 m: the deep water's top lies between
    // -1.53 and -1.43 here. Lower would leave a gap under the strip, higher would show a doubled
    // band.
    EXPECT_GE(deepTop, top - 2);
    EXPECT_LT(deepTop, top - 1.9f);
    EXPECT_LT(deepTop - deepHeight, 2 - 9);
    // The texture's vertical scale is the share of the art in use, here under a tenth of its
    // height.
    EXPECT_LT((*deep)["components"][0]["material"]["_MainTex"]["scale"][1].get<float>(), 0.1f)
        << "only the art's deep bottom rows, stretched";
}

// The weather comes with the theme; a record may name another or none. Each layer is a
// wrapping box of particles riding with the camera behind the action, a few hundred at most.
TEST(LevelRecordTest, TheThemeBringsItsWeatherUnlessTheRecordNamesAnother) {
    struct Case {
        const char* Change;
        const char* Weather;  // the weather object's name; null: none
    };
    // A patch that names a later era also replaces the list with one Soldier, a kind that eras 2
    // to 4 all have, so the record still reads. The last three cases put the record's own weather
    // against the theme's: None removes the snow, Rain replaces it, and Snow comes to a theme that
    // has none.
    const Case cases[] = {
        {R"({"theme": "Plants"})", nullptr},
        {R"({"theme": "Autumn"})", "Weather Leaves"},
        {R"({"theme": "Desert", "era": 2, "place": [["Soldier", 30]]})", "Weather Dust"},
        {R"({"theme": "Winter", "era": 3, "place": [["Soldier", 30]]})", "Weather Snow"},
        {R"({"theme": "Tropics", "era": 4, "place": [["Soldier", 30]]})", "Weather Rain"},
        {R"({"theme": "Winter", "era": 3, "place": [["Soldier", 30]], "weather": "None"})",
         nullptr},
        {R"({"theme": "Winter", "era": 3, "place": [["Soldier", 30]], "weather": "Rain"})",
         "Weather Rain"},
        {R"({"theme": "Plants", "weather": "Snow"})", "Weather Snow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Change);
        Json record = GoodRecord();
        record.merge_patch(Json::parse(c.Change));
        LevelRecord r;
        ASSERT_FALSE(LevelRecord::Read("Level 9", record, r));
        const Json scene = LevelSceneBuilder::Build(r);
        int layers = 0;
        // Counts by the start of the name, so a theme's weather left standing beside the record's
        // own would make 2 and fail.
        for (const Json& o : scene["objects"])
            if (o.value("name", "").starts_with("Weather")) ++layers;
        if (!c.Weather) {
            EXPECT_EQ(layers, 0);
            continue;
        }
        EXPECT_EQ(layers, 1);
        const Json* weather = Named(scene, c.Weather);
        ASSERT_NE(weather, nullptr);
        // Without this check a weather object with no children would pass the loop below untested.
        ASSERT_FALSE((*weather)["children"].empty());
        int particles = 0;
        for (const Json& layer : (*weather)["children"]) {
            // The order of components matters to these checks: the particle system is first and
            // the follower second.
            const Json& system = layer["components"][0];
            EXPECT_EQ(system["type"], "ParticleSystem");
            EXPECT_EQ(system["sortingLayer"], "Background");
            EXPECT_EQ(system["shape"], "Box");
            EXPECT_EQ(system["wrapInShape"], true);
            EXPECT_EQ(layer["components"][1]["type"], "CameraFollower");
            // Behind the units and the ground, in front of the hills.
            EXPECT_GT(layer["position"][2].get<float>(), 0);
            particles += system["maxParticles"].get<int>();
        }
        // The bound is on the sum over all layers of one weather, not on a single layer.
        EXPECT_LT(particles, 2000);
    }
}

// Adds nothing to the shared fixture; it serves the tests that load records as scenes through the
// running engine.
class CampaignLevelTest : public Skivra::testing::LevelTest {};

// A winter level snows: both layers are full from the first frame and stay full, and each
// covers what the camera shows at its depth at the widest field of view, wherever it is
// inside its limits, in windows as wide as the backdrop is built for.
TEST_F(CampaignLevelTest, TheWeatherFillsTheViewWhereverTheCameraGoes) {
    // No terrain, plane start or weather is given, so defaults and the Winter theme supply them.
    // The limits are x, y, width and height: the camera's centre may go from x 0 to 120 and from y
    // 2 to 8.
    files["scenes/Level 9.json"] = R"({"format": "level", "name": "Level 9", "era": 3,
        "theme": "Winter", "length": 120, "gm": {"goal": "KillAllUnits"},
        "camera": {"limits": [0, 2, 120, 6], "maxFov": 62},
        "place": [["Soldier", 60]]})";
    ASSERT_TRUE(app->scenes().LoadSceneNow("Level 9"));
    engine::GameObject* weather = app->world().Find("Weather Snow");
    ASSERT_NE(weather, nullptr);
    const std::vector<engine::ParticleSystem*> layers =
        weather->GetComponentsInChildren<engine::ParticleSystem>();
    ASSERT_EQ(layers.size(), 2u);
    Frames(2);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto* controller = engine::FindObjectOfType<CameraController>();
    ASSERT_NE(controller, nullptr);
    controller->SetEnabled(false);  // the test moves the camera
    // The depth is kept while x and y change, as the size of the view at a layer depends on the
    // distance to it.
    const float camZ = camera->transform().position().z;
    // Visits both ends and the middle of the x range, at the lowest and highest y: six positions,
    // with the corners of the limits among them.
    for (float x : {0.0f, 60.0f, 120.0f})
        for (float y : {2.0f, 8.0f}) {
            camera->transform().SetPosition({x, y, camZ});
            // The layers follow the camera by a component of their own, so they need frames to
            // catch up after the jump.
            Frames(2);
            for (engine::ParticleSystem* p : layers) {
                SCOPED_TRACE(p->gameObject().name() + " at " + std::to_string(x) + ", " +
                             std::to_string(y));
                // Equal to the maximum at each stop: a jump of the camera must not thin the
                // particles out.
                EXPECT_EQ(p->particleCount(), p->maxParticles);
                engine::RenderBounds b;
                // If there are no bounds, b holds nothing worth comparing, so the test stops here.
                ASSERT_TRUE(p->GetBounds(b));
                const float z = p->transform().position().z;
                // Half the view's height at the layer's depth is the distance times the tangent of
                // half the field of view. 62 degrees is the record's maxFov, the widest view; at a
                // distance of 10 m it gives about 6.0 m.
                const float halfH = (z - camZ) * std::tan(62 * 0.5f * 3.14159265f / 180);
                // Width follows from height by the window's aspect; MaxAspect is the widest one
                // the builder allows for.
                const float halfW = halfH * LevelSceneBuilder::MaxAspect;
                EXPECT_LE(b.rect.xMin, x - halfW);
                EXPECT_GE(b.rect.xMax, x + halfW);
                EXPECT_LE(b.rect.yMin, y - halfH);
                EXPECT_GE(b.rect.yMax, y + halfH);
            }
        }
}

// Every level of the campaign reads without a fault and loads through the engine: its game
// master holds the goal of its record.
TEST_F(CampaignLevelTest, EveryLevelRecordBuildsALevelThatLoads) {
    // The goals are written out here and not read from the records, so a change of goal in a
    // record must be repeated in this table.
    const std::vector<std::pair<std::string, EndgameMode>> levels = {
        {"Level 1", EndgameMode::KillAllUnits},      {"Level 2", EndgameMode::DestroyBuildings},
        {"Level 3", EndgameMode::FlyThrough},        {"Level 4", EndgameMode::KillTargets},
        {"Level 5", EndgameMode::KillSelectedType},  {"Level 6", EndgameMode::Survive},
        {"Level 7", EndgameMode::KillAllUnits},      {"Level 8", EndgameMode::DestroyBuildings},
        {"Level 9", EndgameMode::Survive},           {"Level 10", EndgameMode::KillTargets},
        {"Level 11", EndgameMode::KillAllUnits},     {"Level 12", EndgameMode::FlyThrough},
        {"Level 13", EndgameMode::KillSelectedType}, {"Level 14", EndgameMode::DestroyBuildings},
        {"Level 15", EndgameMode::KillTargets},      {"Level 16", EndgameMode::Survive},
        {"Level 17", EndgameMode::KillSelectedType}, {"Level 18", EndgameMode::KillAllUnits},
        {"Level 19", EndgameMode::DestroyBuildings}, {"Level 20", EndgameMode::KillTargets},
        {"Level 21", EndgameMode::FlyThrough},       {"Level 22", EndgameMode::KillSelectedType},
        {"Level 23", EndgameMode::DestroyBuildings}, {"Level 24", EndgameMode::Survive},
        {"Level 25", EndgameMode::KillTargets},      {"Level 26", EndgameMode::KillAllUnits},
        {"Level 27", EndgameMode::KillSelectedType}, {"Level 28", EndgameMode::DestroyBuildings},
        {"Level 29", EndgameMode::FlyThrough},       {"Level 30", EndgameMode::KillTargets},
        {"Level 31", EndgameMode::KillAllUnits},     {"Level 32", EndgameMode::DestroyBuildings},
        {"Level 33", EndgameMode::KillSelectedType}, {"Level 34", EndgameMode::FlyThrough},
        {"Level 35", EndgameMode::KillTargets},      {"Level 36", EndgameMode::Survive},
        {"Level 37", EndgameMode::KillSelectedType}, {"Level 38", EndgameMode::DestroyBuildings},
        {"Level 39", EndgameMode::KillAllUnits},     {"Level 40", EndgameMode::KillTargets},
    };
    for (const auto& [name, goal] : levels) {
        SCOPED_TRACE(name);
        // Read on its own first because it returns the problem as text, while LoadSceneNow gives
        // just true or false.
        const engine::SceneRead read = engine::SceneManager::ReadScene(name);
        ASSERT_TRUE(read.json) << read.problem;
        // Drops the lines of earlier levels, so a failure is put down to the level in the trace.
        log.Clear();
        ASSERT_TRUE(app->scenes().LoadSceneNow(name));
        Frames(2);
        // Any line logged while loading or in the first two frames fails the level, whatever its
        // kind. The loop goes on, so all of them are shown.
        for (const auto& line : log.Lines()) ADD_FAILURE() << line.Text;
        const GameMaster* master = GameMaster::Instance();
        ASSERT_NE(master, nullptr);
        EXPECT_EQ(master->EndgamCondition, goal);
        ASSERT_NE(GameMaster::Plane(), nullptr);
    }
}

// A record that breaks a rule does not load; the log names the file and the field.
TEST_F(CampaignLevelTest, ABrokenRecordDoesNotLoadAndSaysWhy) {
    // Just one rule is broken, the missing duration; era, theme and the rest may be left out.
    files["scenes/Level 9.json"] =
        R"({"format": "level", "name": "Level 9", "gm": {"goal": "Survive"},
            "place": [["Soldier", 30]]})";
    log.Clear();
    EXPECT_FALSE(app->scenes().LoadSceneNow("Level 9"));
    ASSERT_FALSE(log.Lines().empty());
    // The first line must match exactly: the file's path, the field and the problem, joined by
    // colons. Later lines are left open.
    EXPECT_EQ(log.Lines().front().Text,
              "scenes/Level 9.json: gm.durationMin: a Survive level needs a duration above 0");
}

}  // namespace
