/*
 * Checks the shipped units in two ways. The first test reads the templates without spawning them
 * and looks at detector, wreck and health; the second loads each era's showcase scene, lets it
 * run, strikes everything active and counts units, rewards and wrecks. The eras are listed from
 * first to last, and the health comparison relies on that order.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/elements/Mockup.h"
#include "game/foundation/SignalProvider.h"
#include "game/level/GameMaster.h"
#include "game/plane/Airplane.h"
#include "game/units/Unit.h"
#include "game/units/UnitsTestKit.h"
#include "game/units/VisualDetector.h"

namespace Skivra::testing {
namespace {

const char* const kEras[] = {"E1", "E2", "E3", "E4"};
// Used as the last part of the template path, as in "Units/E1/Soldier", so the spelling has to
// match the resources.
const char* const kUnits[] = {"Soldier", "Gunner", "Tank", "Cannon", "Plane", "Balloon"};

class ContentTest : public UnitsTest {};

TEST_F(ContentTest, EveryUnitOfEveryEraHasItsDetectorAWreckAndTougherLaterEras) {
    for (const char* kind : kUnits) {
        // Starts again for each kind, as health is compared only between eras of the same kind.
        float previous = 0;
        for (const char* era : kEras) {
            const std::string path = std::string("Units/") + era + "/" + kind;
            const engine::Template* t = engine::Resources::Load(path);
            ASSERT_NE(t, nullptr) << path;
            const Unit* unit = t->root().GetComponent<Unit>();
            ASSERT_NE(unit, nullptr) << path;
            const auto* detector = t->root().GetComponentInChildren<VisualDetector>(true);
            ASSERT_NE(detector, nullptr) << path;
            ASSERT_EQ(detector->Targets.size(), 1u) << path;
            // The detector must wake the unit of its own template; a reference to some other unit
            // would leave this one asleep.
            EXPECT_EQ(detector->Targets[0].get(), unit) << path;
            EXPECT_GT(detector->DeactivationDelay, 0) << path;
            ASSERT_NE(unit->DestroyedMockup, nullptr) << path;
            EXPECT_NE(unit->DestroyedMockup->root().GetComponent<Mockup>(), nullptr) << path;
            // Equal health passes; only a drop from one era to the next fails.
            EXPECT_GE(unit->MaxHealth, previous) << path;
            previous = unit->MaxHealth;
        }
    }
}

// Every showcase scene plays: units come into view and act, and a blow to everything there
// leaves wrecks and rewards without an error on the way.
TEST_F(ContentTest, TheShowcaseOfEachEraPlaysAndDies) {
    for (const char* era : kEras) {
        // Errors are looked for era by era, so lines from the scene before must not count.
        log.Clear();
        app->scenes().LoadSceneNow(std::string("Units ") + era);
        Seconds(3);
        ASSERT_NE(GameMaster::Plane(), nullptr) << era;
        int rewards = 0;
        auto counting = SignalProvider::OnElementKilledSignal.Connect(
            [&](SceneElementType, int, int) { ++rewards; });
        std::vector<SceneElement*> targets;
        // Collects the targets first and strikes them afterwards, because a hit can switch objects
        // off and bring in wrecks while the world is being walked through.
        engine::World::Current()->ForEachObject([&](engine::GameObject& go) {
            if (!go.activeInHierarchy()) return;
            for (auto* e : go.GetComponents<SceneElement>()) targets.push_back(e);
        });
        int units = 0;
        for (SceneElement* e : targets) {
            // Counted before the check for activity, so a unit that has already fallen with its
            // master is still included.
            if (dynamic_cast<Unit*>(e)) ++units;
            if (e->gameObject().activeInHierarchy()) e->Hit(10000, {-100, 0});
        }
        // Gives the deaths time to play out before rewards and wrecks are counted.
        Seconds(2);
        EXPECT_GE(units, 8) << era;
        EXPECT_GE(rewards, units) << era;  // slaves die with their masters, counted too
        int wrecks = 0;
        engine::World::Current()->ForEachObject([&](engine::GameObject& go) {
            if (go.activeInHierarchy() && go.GetComponent<Mockup>()) ++wrecks;
        });
        EXPECT_GE(wrecks, 6) << era;
        for (const auto& line : log.Lines())
            EXPECT_NE(line.Level, engine::LogLevel::Error) << era << ": " << line.Text;
    }
}

}  // namespace
}  // namespace Skivra::testing
