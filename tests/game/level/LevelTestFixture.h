#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/GameTestFixture.h"
#include "game/data/IAchiever.h"
#include "game/data/MockupAchievementManager.h"
#include "game/foundation/ServiceLocator.h"
#include "game/level/GameMaster.h"
#include "game/level/LevelUiHooks.h"
#include "game/level/LoadingScreen.h"
#include "game/level/ProjectUtils.h"
#include "game/plane/Airplane.h"

namespace Skivra::testing {

// The achievement reports the game makes, by name.
class RecordingAchiever : public MockupAchievementManager {
public:
    std::vector<std::string> Reports;

    void ReportMission1Complete() override { Reports.push_back("Mission1Complete"); }
    void ReportMission4Complete() override { Reports.push_back("Mission4Complete"); }
    void ReportHalfGameCmpleted() override { Reports.push_back("HalfGameCmpleted"); }
    void ReportGameCompleted() override { Reports.push_back("GameCompleted"); }
    void ReportMissionStarted5Times() override { Reports.push_back("MissionStarted5Times"); }
    void ReportEra1Finished() override { Reports.push_back("Era1Finished"); }
    void ReportEra2Finished() override { Reports.push_back("Era2Finished"); }
    void ReportEra3Finished() override { Reports.push_back("Era3Finished"); }
    void ReportEra4Finished() override { Reports.push_back("Era4Finished"); }
    void ReportBuildingKilled() override { Reports.push_back("BuildingKilled"); }
    void ReportTankKilled() override { Reports.push_back("TankKilled"); }
    void ReportAirplaneKilled() override { Reports.push_back("AirplaneKilled"); }
    void ReportCannonsKilled() override { Reports.push_back("CannonsKilled"); }
};

// What the game master handed to the level-end screen.
struct LevelEnd {
    bool IsVictory = false;
    std::map<SceneElementType, KillStat> Stats;
    int MissionExp = 0, MissionMoney = 0, TotalExp = 0, TotalMoney = 0;
    float InitialExpProgress = 0;
    int Initiallevel = 0;
};

// A level-end screen that writes down what it was given.
class RecordingPanel : public engine::Component, public IGameEndPanel {
public:
    std::vector<LevelEnd>* Out = nullptr;

    void Initialize(bool isVictory, const std::map<SceneElementType, KillStat>& stats,
                    int missionExp, int missionMoney, int totalExp, int totalMoney,
                    float initialExpProgress, int initiallevel) override {
        Out->push_back({isVictory, stats, missionExp, missionMoney, totalExp, totalMoney,
                        initialExpProgress, initiallevel});
    }
};

// Levels played headless: the achievements recorded, the level-end screen replaced by a
// recorder, levels written in the test or read from tests/data, and shortcuts to kill.
class LevelTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        achiever = std::make_shared<RecordingAchiever>();
        BrimoLib::Services::ServiceLocator::Instance().Provide<IAchiever>(achiever);
        _showDialog = LevelUiHooks::ShowDialog;
        LevelUiHooks::ShowDialog = [this](GUIElements) {
            engine::GameObject* go = engine::CreateGameObject("Recorded level end");
            go->AddComponent<RecordingPanel>().Out = &levelEnds;
            return go;
        };
        files["resources/Test/Worth30.json"] = R"({ "tag": "Unit", "components": [
            { "type": "SceneElement", "MaxHealth": 5, "Type": "Tank",
              "ExpOnKill": 30, "MoneyOnKill": 40 } ] })";
    }
    void TearDown() override {
        GameTest::TearDown();
        LevelUiHooks::ShowDialog = _showDialog;
        BrimoLib::Services::ServiceLocator::Instance().Provide<IAchiever>(nullptr);
    }

    // A level scene named `name`: the shared skeleton with these game-master values, and
    // more scene objects (JSON array entries).
    void WriteLevel(const std::string& name, const std::string& gameMaster,
                    const std::string& objects = "") {
        files["scenes/" + name + ".json"] =
            R"({ "objects": [ { "template": "Level/Skeleton", "name": "Level",
                 "override": { "GameMaster:GameMaster": {
                     "PlaneInitialPosition": [0, 6, 0])" +
            (gameMaster.empty() ? "" : ", " + gameMaster) + "} } }" +
            (objects.empty() ? "" : ", " + objects) + "] }";
    }
    // Starts the level as the map's button does and runs until it is merged and playing.
    void StartLevel(const std::string& name) {
        ProjectUtils::LoadLevel(name);
        for (int i = 0; i < 30 && !Merged(name); ++i) Frames(1);
        ASSERT_TRUE(Merged(name)) << name << " did not come up";
    }
    // Nothing is loading, only the level is loaded, it is active, and a game master runs it.
    bool Merged(const std::string& name) const {
        engine::SceneManager& scenes = app->scenes();
        return !UI::LoadingScreen::IsLoading() && scenes.sceneCount() == 1 &&
               scenes.GetSceneAt(0).name() == name && scenes.GetActiveScene().name() == name &&
               GameMaster::Instance();
    }
    // A counted kill of a new element of the template, placed high above the ground.
    void KillNew(const std::string& templatePath) {
        engine::GameObject* go =
            engine::Instantiate(*engine::Resources::Load(templatePath), {50, 30, 0});
        go->GetComponent<SceneElement>()->KillLocal();
    }
    void KillPlane() { GameMaster::Plane()->Kill(); }

    std::shared_ptr<RecordingAchiever> achiever;
    std::vector<LevelEnd> levelEnds;

private:
    std::function<engine::GameObject*(GUIElements)> _showDialog;
};

}  // namespace Skivra::testing
