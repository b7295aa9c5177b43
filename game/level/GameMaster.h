#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector.h"
#include "game/foundation/GameEnums.h"
#include "game/level/EndgameLogicBase.h"
#include "game/level/EndgameTarget.h"
#include "game/level/KillStat.h"

namespace engine {
class Template;
}

namespace Skivra {

class Airplane;

// The controller of one level: it starts the level (the plane, the pool, the rule), keeps
// the kill statistics, takes the first outcome and runs the level end: rewards, first-win
// marking, achievements, the tutorial hand-over, the save and the level-end screen.
class GameMaster : public engine::Component {
public:
    // The level start runs in Awake, before every other object of the level wakes (the
    // engine's bodies and colliders included); the updates come in the ordinary order.
    static constexpr int StartOrder = -10000;
    // How far past the camera's side limits the plane may fly before it turns back: the
    // camera stops at its limit, so the turn stays on screen.
    static constexpr float LevelEndMargin = 5;

    // Designer values of the level.
    float FireCooldownMod = 1.5f;
    float AlignOnPlayerInterval = 5;
    engine::Vector3 PlaneInitialPosition;
    EndgameMode EndgamCondition = EndgameMode::KillAllUnits;
    float LevelDuration = 0;  // minutes; 0 or less: no time limit
    std::vector<EndgameTarget> KillTargets;
    SceneElementType TargetsType = SceneElementType::Unit;
    int AmountOfTargets = 0;
    float VictoryDelay = 0.4f;  // seconds of game time
    float DefeatDelay = 2;

    // Where the level-end screen's experience bar and level counter start: the progress at
    // level start.
    float InitialExpProgress = 0;
    int Initiallevel = 0;
    std::map<SceneElementType, KillStat> StatsCounter;
    std::unique_ptr<EndgameLogicBase> EndgameLogic;

    static void Register();

    // The game master of the current level and its player's plane; null outside a level.
    static GameMaster* Instance() { return _instance.get(); }
    static Airplane* Plane() { return _plane.get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void OnElementKilled(SceneElementType type, int exp, int money);
    // The first outcome starts the level end; later ones are ignored.
    void FinishGameRoutined(bool isVictory);
    // The plane died.
    void OnGameFinished();
    bool IsFinished() const { return _isFinished; }

private:
    Airplane* CreatePlane();
    std::unique_ptr<EndgameLogicBase> CreateEndgameLogic();
    engine::Routine FinishGame(bool isVictory);
    void HandOverTutorial(const std::string& levelName);
    void ShowGameEndPanel(bool isVictory, int missionExp, int missionMoney, int totalExp,
                          int totalMoney);
    void Report(const char* outcome, int missionExp, int missionMoney, int totalExp,
                int totalMoney);
    // What the player has at the end of the run: armour, fuel, consumables, bombs, the time
    // and the targets left.
    void ReportFinalState();

    bool _isFinished = false;
    bool _outcomeReported = false;
    // For the run's report: the progress when the level started and when its outcome came.
    struct StartingProgress {
        int Money = 0;
        float Exp = 0;
        int Level = 0;
        float Time = 0;
    };
    StartingProgress _start;
    float _outcomeTime = 0;
    engine::Connection _planeKilled;
    engine::Connection _elementKilled;
    engine::Connection _levelFinished;

    static inline engine::Handle<GameMaster> _instance;
    static inline engine::Handle<Airplane> _plane;
};

}  // namespace Skivra
