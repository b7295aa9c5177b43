/*
 * Checks how scenes are loaded, replaced, merged and refused, at once, at the next frame or over
 * several frames. Scene files and templates are strings in the fixture's files map, keyed by path,
 * so a test adds or replaces one before it asks for the load. Probes note their callbacks in the
 * shared event list, and loads collects each sceneLoaded signal, so order and timing can be
 * compared exactly. Failures are read from the log and from the operation, and the scenes already
 * loaded must stay as they were.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/core/CoreFixtures.h"

namespace engine::testing {
namespace {

using Strings = std::vector<std::string>;

// Holds references that the scene file gives as text, one to a component and one to an object, so
// a test can see what they were resolved to.
class Link : public Component {
public:
    Handle<Probe> Target;
    Handle<GameObject> Ground;
};

// An engine component's place: it wakes, starts and updates before ordinary components.
class EngineProbe : public Probe {
public:
    using Probe::Probe;
    // The lower number goes first, in waking and starting as well as in updating.
    static constexpr int ExecutionOrder = -1000;
};

// A level controller: it wakes and starts before everything else of its scene, and updates
// among the ordinary components.
class FirstProbe : public Probe {
public:
    using Probe::Probe;
    // Affects Awake and Start alone. With no ExecutionOrder of its own, this type updates among
    // the plain probes, in the order of the file.
    static constexpr int StartOrder = -10000;
};

// Makes an object in its Awake and one in its Start.
class Spawner : public Component {
public:
    // Neither callback names a scene for its object, so the new object shows which scene was
    // active when the callback ran.
    void Awake() override { CreateGameObject("Woke"); }
    void Start() override { CreateGameObject("Started"); }
};

class SceneTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // A scene file names its components by these strings. Inherit brings in the fields of
        // Probe, so Label can be set on the derived types too.
        Registry::Register<EngineProbe>("EngineProbe",
                                        [](Fields<EngineProbe>& f) { f.Inherit<Probe>(); });
        Registry::Register<FirstProbe>("FirstProbe",
                                       [](Fields<FirstProbe>& f) { f.Inherit<Probe>(); });
        Registry::Register<Spawner>("Spawner", [](Fields<Spawner>&) {});
        Registry::Register<Link>("Link", [](Fields<Link>& f) {
            f.Field("Target", &Link::Target);
            f.Field("Ground", &Link::Ground);
        });
        // The template's labels are unit and eye. The level renames the first and disables the
        // second through its override, so the events show whether overrides are applied before
        // anything wakes.
        files["resources/Units/Unit.json"] =
            R"({"components": [{"type": "Probe", "Label": "unit"}],
                "children": [{"name": "Eye", "components": [{"type": "Probe", "Label": "eye"}]}]})";
        files["scenes/Level.json"] = R"J({"objects": [
            {"name": "Ground", "tag": "Ground"},
            {"template": "Units/Unit", "name": "Unit (1)", "position": [4, 0, 0],
             "override": {"Probe": {"Label": "first"}, "Eye:Probe": {"enabled": false}}},
            {"name": "Master", "components": [{"type": "EarlyProbe", "Label": "master"}]},
            {"name": "Wiring", "components": [
                {"type": "Link", "Target": "#/Unit (1)/Eye:Probe", "Ground": "#Ground"}]}]})J";
        files["scenes/Menu.json"] =
            R"({"objects": [{"name": "Menu", "components": [{"type": "Probe", "Label": "menu"}]}]})";
        files["scenes/Loader.json"] = R"({"objects": [
            {"name": "Bar", "components": [{"type": "Probe", "Label": "bar"}]}]})";
        // Records the name and the mode of each finished load; a load that fails must add nothing.
        loaded = world().scenes().sceneLoaded.Connect([this](Scene& s, LoadSceneMode m) {
            loads.push_back(s.name() + (m == LoadSceneMode::Single ? "/single" : "/additive"));
        });
    }

    SceneManager& scenes() { return world().scenes(); }
    // Lists the loaded scenes in the manager's order. Objects kept across loads do not show up
    // here as a scene of their own.
    Strings SceneNames() {
        Strings names;
        for (int i = 0; i < scenes().sceneCount(); ++i)
            names.push_back(scenes().GetSceneAt(i).name());
        return names;
    }

    Strings loads;
    Connection loaded;
};

TEST_F(SceneTest, LoadBuildsInstancesWithOverridesAndSceneReferences) {
    scenes().LoadScene("Level");
    EXPECT_TRUE(TakeEvents().empty()) << "a load waits for the frame boundary";
    app->Frame(1.0 / 60);
    EXPECT_EQ(scenes().GetActiveScene().name(), "Level");
    EXPECT_EQ(loads, (Strings{"Level/single"}));
    // The game master's Awake comes before every other, though it is later in the file.
    EXPECT_EQ(TakeEvents(),
              (Strings{"master.Awake", "master.OnEnable", "first.Awake", "first.OnEnable",
                       "eye.Awake", "master.Start", "first.Start", "master.Update", "first.Update",
                       "master.LateUpdate", "first.LateUpdate"}));

    Link* link = world().FindObjectOfType<Link>();
    ASSERT_NE(link, nullptr);
    GameObject* unit = scenes().GetActiveScene().FindRoot("Unit (1)");
    ASSERT_NE(unit, nullptr);
    // The reference is a path through the instance's name into a child that comes from the
    // template, so it can be resolved only after the template has been built.
    EXPECT_EQ(link->Target.get(),
              unit->transform().Find("Eye")->gameObject().GetComponent<Probe>());
    EXPECT_EQ(link->Ground.get(), world().FindWithTag("Ground"));
    EXPECT_EQ(unit->transform().position(), Vector3(4, 0, 0));
}

TEST_F(SceneTest, SingleLoadReplacesScenesButKeptObjectsSurvive) {
    ASSERT_TRUE(scenes().LoadSceneNow("Menu"));
    GameObject* keeper = world().CreateGameObject("Music");
    AddProbe(*keeper, "music");
    world().DontDestroyOnLoad(*keeper);
    // A handle and not a pointer, because it must turn empty when the load destroys the object.
    Handle<GameObject> menu = world().Find("Menu");
    ASSERT_TRUE(menu);
    TakeEvents();

    ASSERT_TRUE(scenes().LoadSceneNow("Loader"));
    EXPECT_FALSE(menu);
    EXPECT_EQ(world().Find("Music"), keeper);
    EXPECT_EQ(SceneNames(), (Strings{"Loader"}));
    // The old scene is shut down before the new one wakes. The kept object gets no event at all,
    // neither disabled nor woken again.
    EXPECT_EQ(TakeEvents(),
              (Strings{"menu.OnDisable", "menu.OnDestroy", "bar.Awake", "bar.OnEnable"}));
    EXPECT_EQ(loads, (Strings{"Menu/single", "Loader/single"}));
}

TEST_F(SceneTest, AHostileSceneFailsWithOneLineAndTheGameGoesOn) {
    ASSERT_TRUE(scenes().LoadSceneNow("Menu"));
    // Every bracket is closed again, so the text is well-formed JSON and its depth is the one
    // thing to refuse. At 50000 levels, a reader that recursed without a limit could run out of
    // stack.
    std::string deep = R"({"objects": [)";
    for (int i = 0; i < 50000; ++i) deep += R"({"children": [)";
    for (int i = 0; i < 50000; ++i) deep += "]}";
    deep += "]}";
    const std::pair<std::string, const char*> cases[] = {
        {deep, "scenes/Hostile.json: not valid JSON: nested deeper than 256 levels"},
        {R"({"objects": [{"position": [-1e400, 0, 0]}]})",
         "scenes/Hostile.json: not valid JSON: a number out of range"},
    };
    for (const auto& [json, message] : cases) {
        files["scenes/Hostile.json"] = json;
        LogCapture log;
        EXPECT_FALSE(scenes().LoadSceneNow("Hostile"));
        ASSERT_EQ(log.Lines().size(), 1u);
        // Just the start of the line is compared, as the parser may add detail after it.
        EXPECT_EQ(log.Lines()[0].Text.rfind(message, 0), 0u) << log.Lines()[0].Text;
    }
    EXPECT_EQ(SceneNames(), (Strings{"Menu"}));
}

TEST_F(SceneTest, MissingOrBrokenSceneLeavesTheLoadedOnes) {
    ASSERT_TRUE(scenes().LoadSceneNow("Menu"));
    files["scenes/Broken.json"] = R"({"objects": [{"components": [{"type": "Nope"}]}]})";
    LogCapture log;
    EXPECT_FALSE(scenes().LoadSceneNow("Nowhere"));
    // The file exists and parses, so this failure comes later, while the objects are being built.
    // Even then the old scene must still be whole.
    EXPECT_FALSE(scenes().LoadSceneNow("Broken"));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].Text,
              "Scene \"Nowhere\" couldn't be loaded: there is no scenes/Nowhere.json");
    EXPECT_EQ(log.Lines()[1].Text, "scenes/Broken.json: GameObject: unknown component \"Nope\"");
    EXPECT_EQ(SceneNames(), (Strings{"Menu"}));
    EXPECT_NE(world().Find("Menu"), nullptr);
}

TEST_F(SceneTest, SceneNamesNeverReachFilesOutsideTheScenesFolder) {
    // Each of these would name a file the reader would otherwise find.
    files["resources/Secret.json"] = R"({"objects": []})";
    files["scenes/Sub/Inner.json"] = R"({"objects": []})";
    // This is the file an empty name would lead to, so the refusal has to come from the name
    // itself and not from a missing file.
    files["scenes/.json"] = R"({"objects": []})";
    ASSERT_TRUE(scenes().LoadSceneNow("Menu"));
    for (const char* name : {"../resources/Secret", "Sub/Inner", "", "..\\resources\\Secret"}) {
        LogCapture log;
        EXPECT_FALSE(scenes().LoadSceneNow(name)) << name;
        ASSERT_EQ(log.Lines().size(), 1u) << name;
        EXPECT_NE(log.Lines()[0].Text.find("a scene name is a name, not a path"), std::string::npos)
            << log.Lines()[0].Text;
        // The asynchronous way in must apply the same rule. It reports the refusal through the
        // operation, not through a return value.
        auto op = scenes().LoadSceneAsync(name);
        for (int frame = 0; frame < 5 && !op->isDone(); ++frame) app->Frame(1.0 / 60);
        EXPECT_TRUE(op->isDone() && op->failed()) << name;
        EXPECT_EQ(SceneNames(), (Strings{"Menu"})) << name;
    }
    // Spaces are allowed; what rules a name out above is a path separator or having no characters.
    EXPECT_TRUE(SceneManager::IsSceneName("Test Level KillAllUnits"));
}

TEST_F(SceneTest, AsyncSingleLoadKeepsTheOldSceneRunningUntilItCompletes) {
    ASSERT_TRUE(scenes().LoadSceneNow("Menu"));
    app->Frame(1.0 / 60);
    TakeEvents();
    auto op = scenes().LoadSceneAsync("Loader");
    std::vector<float> progress;
    int framesUntilDone = 0;
    while (!op->isDone() && framesUntilDone < 10) {
        app->Frame(1.0 / 60);
        ++framesUntilDone;
        progress.push_back(op->progress());
        if (!op->isDone()) {
            EXPECT_EQ(scenes().GetActiveScene().name(), "Menu");
            // While the load is under way the old scene gets its normal updates, and nothing of
            // the new one is heard.
            EXPECT_EQ(TakeEvents(), (Strings{"menu.Update", "menu.LateUpdate"}));
        }
    }
    // A small scene: read and built in the first frame, in place in the second.
    EXPECT_EQ(framesUntilDone, 2);
    EXPECT_EQ(progress, (std::vector<float>{0.9f, 1.0f}));
    EXPECT_EQ(SceneNames(), (Strings{"Loader"}));
    // The swap comes ahead of the updates of its frame: the menu gets no last Update, and the new
    // scene wakes, starts and updates within that same frame.
    EXPECT_EQ(TakeEvents(), (Strings{"menu.OnDisable", "menu.OnDestroy", "bar.Awake",
                                     "bar.OnEnable", "bar.Start", "bar.Update", "bar.LateUpdate"}));
}

// A level of many objects: each frame builds a slice of it, the progress tells the share
// built, and nothing of it runs or can be found until it is in place, all at once.
TEST_F(SceneTest, AsyncLoadBuildsABigSceneOverSeveralFramesWithItsProgress) {
    Json objects = Json::array();
    for (int i = 0; i < 200; ++i)
        objects.push_back({{"name", "Block " + std::to_string(i)},
                           {"components", {{{"type", "Probe"}, {"Label", "block"}}}},
                           {"children", {{{"name", "Part"}}, {{"name", "Other part"}}}}});
    files["scenes/Big.json"] = Json{{"objects", objects}}.dump();
    // 200 blocks of three objects are 600 objects, so a budget of 60 needs ten frames to build
    // them.
    scenes().SetAsyncBuildBudget(60);  // 20 blocks of three objects a frame
    ASSERT_TRUE(scenes().LoadSceneNow("Loader"));
    app->Frame(1.0 / 60);
    TakeEvents();

    auto op = scenes().LoadSceneAsync("Big", LoadSceneMode::Additive);
    std::vector<float> progress;
    // The limit of 50 keeps a load that never finishes from hanging the test.
    while (!op->isDone() && progress.size() < 50) {
        app->Frame(1.0 / 60);
        progress.push_back(op->progress());
        if (op->isDone()) break;
        EXPECT_EQ(world().Find("Block 0"), nullptr) << "nothing of the scene is out yet";
        EXPECT_EQ(SceneNames(), (Strings{"Loader"}));
        for (const std::string& e : TakeEvents()) EXPECT_TRUE(e.starts_with("bar.")) << e;
    }
    ASSERT_FALSE(op->failed());
    // Building takes the progress from 0.1 to 0.9: the first slice gives 0.1 + 0.8 / 10 = 0.18 and
    // the tenth 0.9. The value 1 is kept for the scene being in place.
    ASSERT_EQ(progress.size(), 11u);  // ten slices, then the frame it goes in place
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_NEAR(progress[i], 0.1f + 0.8f * static_cast<float>(i + 1) / 10, 1e-5) << i;
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(SceneNames(), (Strings{"Loader", "Big"}));
    EXPECT_EQ(scenes().GetSceneByName("Big")->objects().size(), 600u);
    // Every block woke and started in the frame the scene went in place.
    int awake = 0, started = 0;
    for (const std::string& e : TakeEvents()) {
        // The comparison adds 1 for a match and 0 otherwise.
        awake += e == "block.Awake";
        started += e == "block.Start";
    }
    EXPECT_EQ(awake, 200);
    EXPECT_EQ(started, 200);
}

// The loader's flow: the level loads next to the loader and is the active scene from the
// moment its objects exist, so what they and the loader create lands in the level.
TEST_F(SceneTest, AnAdditiveLoadCanMakeItsSceneActiveFromTheStart) {
    ASSERT_TRUE(scenes().LoadSceneNow("Loader"));
    // Half a second passes, so that a restart of the level time can be told from a clock that had
    // barely begun.
    for (int i = 0; i < 30; ++i) app->Frame(1.0 / 60);
    files["scenes/Level.json"] = R"({"objects": [
        {"name": "Master", "components": [{"type": "Spawner"}]}]})";
    // The second value asks for the scene to be made active as part of the load, which a plain
    // additive load does not do.
    auto op = scenes().LoadSceneAsync("Level", {LoadSceneMode::Additive, true});
    while (!op->isDone()) app->Frame(1.0 / 60);
    ASSERT_FALSE(op->failed());
    EXPECT_EQ(scenes().GetActiveScene().name(), "Level");
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0, 1e-6) << "counted from the level's load";
    // Made in Awake, the earliest callback, so the level was already active before its first
    // object woke.
    EXPECT_EQ(world().Find("Woke")->scene()->name(), "Level");
    EXPECT_EQ(world().Find("Started")->scene()->name(), "Level");
    EXPECT_EQ(world().CreateGameObject("Plane")->scene()->name(), "Level");
    Handle<GameObject> bar = world().Find("Bar");
    EXPECT_EQ(bar->scene()->name(), "Loader");

    app->Frame(1.0 / 60);
    // The first scene is emptied into the second and disappears. Its objects are moved, not made
    // anew, so the handle to the bar stays valid.
    scenes().MergeScenes(*scenes().GetSceneByName("Loader"), scenes().GetActiveScene());
    EXPECT_EQ(SceneNames(), (Strings{"Level"}));
    EXPECT_EQ(scenes().GetActiveScene().name(), "Level");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->scene()->name(), "Level");
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0 / 60, 1e-5) << "a merge does not restart it";
}

TEST_F(SceneTest, AnAsyncLoadOfABrokenSceneFailsWithItsReason) {
    files["scenes/Broken.json"] =
        R"({"objects": [{"name": "A"}, {"components": [{"type": "Nope"}]}]})";
    files["scenes/Unwired.json"] = R"({"objects": [{"name": "W", "components": [
        {"type": "Link", "Ground": "#/Nowhere"}]}]})";
    files["scenes/NotJson.json"] = "{";
    // The three fail at different stages: one while building, after a good first object; one when
    // a reference finds no target; one in parsing. Each must end the same way, with one error.
    for (const char* name : {"Broken", "Unwired", "NotJson"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        auto op = scenes().LoadSceneAsync(name, LoadSceneMode::Additive);
        for (int i = 0; i < 5 && !op->isDone(); ++i) app->Frame(1.0 / 60);
        EXPECT_TRUE(op->isDone());
        EXPECT_TRUE(op->failed());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        // This is the scene the world has before any load; no half-built scene may be left beside
        // it.
        EXPECT_EQ(SceneNames(), (Strings{"Untitled"}));
    }
    EXPECT_TRUE(loads.empty());
}

// A world that goes while a load is still reading or building leaves nothing running.
TEST_F(SceneTest, ALoadInProgressEndsWithItsWorld) {
    // The level has five objects, counting the unit's eye, so with a budget of one it cannot be
    // finished after a single frame.
    scenes().SetAsyncBuildBudget(1);
    auto building = scenes().LoadSceneAsync("Level", LoadSceneMode::Additive);
    app->Frame(1.0 / 60);
    ASSERT_FALSE(building->isDone());
    // No frame runs after this request, so it is still at its beginning when the world goes.
    auto reading = scenes().LoadSceneAsync("Level", LoadSceneMode::Additive);
    // Destroys the world under both loads. The operations are held by the test as well, so they
    // can still be asked, and both must say they are over instead of staying pending.
    app.reset();
    EXPECT_TRUE(reading->isDone());
    EXPECT_TRUE(reading->failed());
    EXPECT_TRUE(building->failed());
}

// A windowed run does not wait for the read: the frames go on until it is there.
TEST_F(SceneTest, WithoutWaitingForReadsALoadStillCompletes) {
    scenes().SetWaitForReads(false);
    auto op = scenes().LoadSceneAsync("Level", LoadSceneMode::Additive);
    long frames = 0;
    // How many frames pass depends on how long the read takes, so the limit is generous and serves
    // only to end a load that never completes.
    while (!op->isDone() && frames < 1000000) {
        app->Frame(1.0 / 60);
        ++frames;
    }
    EXPECT_FALSE(op->failed());
    // Even with the read done at once, one frame builds the scene and another puts it in place.
    EXPECT_GE(frames, 2);
    EXPECT_NE(world().Find("Master"), nullptr);
}

TEST_F(SceneTest, AdditiveLoadThenMergeIntoTheLevel) {
    ASSERT_TRUE(scenes().LoadSceneNow("Loader"));
    app->Frame(1.0 / 60);
    auto op = scenes().LoadSceneAsync("Level", LoadSceneMode::Additive);
    while (!op->isDone()) app->Frame(1.0 / 60);
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(SceneNames(), (Strings{"Loader", "Level"}));
    EXPECT_EQ(scenes().GetActiveScene().name(), "Loader") << "an additive load leaves the active";
    EXPECT_EQ(loads, (Strings{"Loader/single", "Level/additive"}));
    Handle<GameObject> bar = world().Find("Bar");

    // Here the active scene is the one merged away, so the active role has to pass to the scene
    // that takes its objects.
    scenes().MergeScenes(scenes().GetActiveScene(), *scenes().GetSceneByName("Level"));
    EXPECT_EQ(SceneNames(), (Strings{"Level"}));
    EXPECT_EQ(scenes().GetActiveScene().name(), "Level");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->scene(), &scenes().GetActiveScene());
    // Creation order still decides the searches: the loader's bar came first.
    EXPECT_EQ(world().FindObjectsOfType<Probe>().front()->Label, "bar");
}

TEST_F(SceneTest, AsyncLoadOfAMissingSceneFailsDone) {
    LogCapture log;
    auto op = scenes().LoadSceneAsync("Nowhere", LoadSceneMode::Additive);
    // A missing file is known within the first frame; the operation must count as done then, or
    // code that waits for it would wait forever.
    app->Frame(1.0 / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Lines()[0].Text,
              "Scene \"Nowhere\" couldn't be loaded: there is no scenes/Nowhere.json");
    EXPECT_TRUE(loads.empty());
}

TEST_F(SceneTest, TimeSinceLevelLoadRestartsWithEverySingleLoad) {
    for (int i = 0; i < 30; ++i) app->Frame(1.0 / 60);
    // 30 frames of 1/60 s are 0.5 s since the world's start, before any load.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5, 1e-4);
    scenes().LoadScene("Menu");
    // The load happens at the start of this frame and restarts the count, so the frame's own 1/60
    // s is not in it.
    app->Frame(1.0 / 60);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0, 1e-6);
    scenes().LoadScene("Loader", LoadSceneMode::Additive);
    for (int i = 0; i < 6; ++i) app->Frame(1.0 / 60);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.1, 1e-4) << "an additive load does not restart it";
}

// However the scene arrives, its controller starts first (engine components included) and
// every object of the scene starts in the same pass; updates keep the execution order.
TEST_F(SceneTest, TheLowestStartOrderOfAScenesObjectsStartsFirst) {
    files["scenes/Ordered.json"] = R"({"objects": [
        {"name": "Body", "components": [{"type": "EngineProbe", "Label": "body"}]},
        {"name": "Camera", "components": [{"type": "Probe", "Label": "camera"}]},
        {"name": "Group", "children": [
            {"name": "Unit", "components": [{"type": "EarlyProbe", "Label": "unit"}]}]},
        {"name": "Master", "components": [{"type": "FirstProbe", "Label": "master"}]}]})";
    // Waking and starting put the master first by its start order, then body, unit and camera by
    // execution order. In the updates the master comes last: it ranks with the camera there and
    // stands after it in the file.
    const Strings wanted = {"master.Awake", "master.OnEnable", "body.Awake",    "body.OnEnable",
                            "unit.Awake",   "unit.OnEnable",   "camera.Awake",  "camera.OnEnable",
                            "master.Start", "body.Start",      "unit.Start",    "camera.Start",
                            "body.Update",  "unit.Update",     "camera.Update", "master.Update"};
    for (const LoadSceneMode mode : {LoadSceneMode::Single, LoadSceneMode::Additive})
        for (const bool async : {false, true}) {
            SCOPED_TRACE((async ? "async " : "") +
                         std::string(mode == LoadSceneMode::Single ? "single" : "additive"));
            // A single load, so it also clears away the scene left by the round before.
            ASSERT_TRUE(scenes().LoadSceneNow("Menu"));
            app->Frame(1.0 / 60);
            TakeEvents();
            if (async) {
                auto op = scenes().LoadSceneAsync("Ordered", mode);
                for (int i = 0; i < 100 && !op->isDone(); ++i) app->Frame(1.0 / 60);
                ASSERT_TRUE(op->isDone());
                ASSERT_FALSE(op->failed());
            } else {
                scenes().LoadScene("Ordered", mode);
                app->Frame(1.0 / 60);
            }
            Strings ordered;
            // The menu's own events and the late updates are left out. What remains holds one
            // Update for each object, so the scene must start and update in the very frame it
            // arrives.
            for (const std::string& e : TakeEvents())
                if (!e.starts_with("menu.") && !e.ends_with(".LateUpdate")) ordered.push_back(e);
            EXPECT_EQ(ordered, wanted);
        }
}

// A compact scene file is expanded by its format when it is read, by a load now and by an
// asynchronous one alike; its faults are the expander's, named after the file.
TEST_F(SceneTest, ACompactSceneIsExpandedByItsFormat) {
    // The expander gets the scene's name and its parsed file and returns either an ordinary scene
    // document or the text of a fault. It is registered on the class, not on this test's world.
    SceneManager::RegisterSceneFormat("rows", [](std::string_view name, const Json& file) {
        // The key is looked for first because operator[] on a const Json must not be given a key
        // that is absent.
        if (!file.contains("count") || !file["count"].is_number_integer())
            return SceneRead{std::nullopt, "count: a whole number is needed"};
        Json objects = Json::array();
        for (int i = 0; i < file["count"].get<int>(); ++i)
            objects.push_back({{"name", std::string(name) + " " + std::to_string(i)}});
        return SceneRead{Json{{"objects", objects}}, {}};
    });
    files["scenes/Rows.json"] = R"({"format": "rows", "count": 3})";
    ASSERT_TRUE(scenes().LoadSceneNow("Rows"));
    // A count of 3 gives Rows 0 to Rows 2, so Rows 2 is the last one.
    EXPECT_NE(world().Find("Rows 2"), nullptr);
    EXPECT_EQ(world().Find("Rows 3"), nullptr);

    files["scenes/More.json"] = R"({"format": "rows", "count": 2})";
    auto op = scenes().LoadSceneAsync("More", LoadSceneMode::Additive);
    for (int i = 0; i < 5 && !op->isDone(); ++i) app->Frame(1.0 / 60);
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_NE(world().Find("More 1"), nullptr);

    // Three faults at different points: the expander refuses the content, no expander has that
    // name, and the format is not a string at all.
    files["scenes/Bad.json"] = R"({"format": "rows", "count": "x"})";
    files["scenes/Odd.json"] = R"({"format": "columns"})";
    files["scenes/Wrong.json"] = R"({"format": 3})";
    LogCapture log;
    EXPECT_FALSE(scenes().LoadSceneNow("Bad"));
    EXPECT_FALSE(scenes().LoadSceneNow("Odd"));
    EXPECT_FALSE(scenes().LoadSceneNow("Wrong"));
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].Text, "scenes/Bad.json: count: a whole number is needed");
    EXPECT_EQ(log.Lines()[1].Text, "scenes/Odd.json: no scene format \"columns\"");
    EXPECT_EQ(log.Lines()[2].Text, "scenes/Wrong.json: \"format\" must name a format");
    // The refused loads were single ones, which would have replaced both scenes had they gone
    // through.
    EXPECT_EQ(SceneNames(), (Strings{"Rows", "More"}));
}

}  // namespace
}  // namespace engine::testing
