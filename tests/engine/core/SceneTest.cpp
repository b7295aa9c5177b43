#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/core/CoreFixtures.h"

namespace engine::testing {
namespace {

using Strings = std::vector<std::string>;

class Link : public Component {
public:
    Handle<Probe> Target;
    Handle<GameObject> Ground;
};

class SceneTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Registry::Register<Link>("Link", [](Fields<Link>& f) {
            f.Field("Target", &Link::Target);
            f.Field("Ground", &Link::Ground);
        });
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
        loaded = world().scenes().sceneLoaded.Connect([this](Scene& s, LoadSceneMode m) {
            loads.push_back(s.name() + (m == LoadSceneMode::Single ? "/single" : "/additive"));
        });
    }

    SceneManager& scenes() { return world().scenes(); }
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
    Handle<GameObject> menu = world().Find("Menu");
    ASSERT_TRUE(menu);
    TakeEvents();

    ASSERT_TRUE(scenes().LoadSceneNow("Loader"));
    EXPECT_FALSE(menu);
    EXPECT_EQ(world().Find("Music"), keeper);
    EXPECT_EQ(SceneNames(), (Strings{"Loader"}));
    EXPECT_EQ(TakeEvents(),
              (Strings{"menu.OnDisable", "menu.OnDestroy", "bar.Awake", "bar.OnEnable"}));
    EXPECT_EQ(loads, (Strings{"Menu/single", "Loader/single"}));
}

TEST_F(SceneTest, AHostileSceneFailsWithOneLineAndTheGameGoesOn) {
    ASSERT_TRUE(scenes().LoadSceneNow("Menu"));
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
        EXPECT_EQ(log.Lines()[0].Text.rfind(message, 0), 0u) << log.Lines()[0].Text;
    }
    EXPECT_EQ(SceneNames(), (Strings{"Menu"}));
}

TEST_F(SceneTest, MissingOrBrokenSceneLeavesTheLoadedOnes) {
    ASSERT_TRUE(scenes().LoadSceneNow("Menu"));
    files["scenes/Broken.json"] = R"({"objects": [{"components": [{"type": "Nope"}]}]})";
    LogCapture log;
    EXPECT_FALSE(scenes().LoadSceneNow("Nowhere"));
    EXPECT_FALSE(scenes().LoadSceneNow("Broken"));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].Text,
              "Scene \"Nowhere\" couldn't be loaded: there is no scenes/Nowhere.json");
    EXPECT_EQ(log.Lines()[1].Text, "scenes/Broken.json: GameObject: unknown component \"Nope\"");
    EXPECT_EQ(SceneNames(), (Strings{"Menu"}));
    EXPECT_NE(world().Find("Menu"), nullptr);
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
            EXPECT_EQ(TakeEvents(), (Strings{"menu.Update", "menu.LateUpdate"}));
        }
    }
    EXPECT_EQ(framesUntilDone, 3);
    EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.9f, 1.0f}));
    EXPECT_EQ(SceneNames(), (Strings{"Loader"}));
    EXPECT_EQ(TakeEvents(), (Strings{"menu.OnDisable", "menu.OnDestroy", "bar.Awake",
                                     "bar.OnEnable", "bar.Start", "bar.Update", "bar.LateUpdate"}));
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
    app->Frame(1.0 / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(loads.empty());
}

TEST_F(SceneTest, TimeSinceLevelLoadRestartsWithEverySingleLoad) {
    for (int i = 0; i < 30; ++i) app->Frame(1.0 / 60);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5, 1e-4);
    scenes().LoadScene("Menu");
    app->Frame(1.0 / 60);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0, 1e-6);
    scenes().LoadScene("Loader", LoadSceneMode::Additive);
    for (int i = 0; i < 6; ++i) app->Frame(1.0 / 60);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.1, 1e-4) << "an additive load does not restart it";
}

}  // namespace
}  // namespace engine::testing
