/*
 * Runs one level from load to payout. Awake records the player's starting state, creates the
 * plane, hands it to the camera and the views, and builds the rule that decides the end. The
 * rule's outcome, the plane's death and the debug keys meet in FinishGameRoutined, which lets the
 * first one through to FinishGame; that pays the rewards, saves, reports and shows the end screen.
 * The report is a JSON entry kept on the application, first written at level start and rewritten
 * at the outcome, or at quit if none was reported.
 */
#include "game/level/GameMaster.h"

#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/audio/MusicPlayer.h"
#include "game/data/GameSettings.h"
#include "game/data/GooInApReview.h"
#include "game/data/SaveData.h"
#include "game/elements/PoolManager.h"
#include "game/foundation/Constants.h"
#include "game/foundation/Enum.h"
#include "game/foundation/ServiceLocator.h"
#include "game/foundation/SignalProvider.h"
#include "game/level/CameraController.h"
#include "game/level/Debugger.h"
#include "game/level/LevelUiHooks.h"
#include "game/level/PauseManager.h"
#include "game/level/ProjectUtils.h"
#include "game/plane/Airplane.h"
#include "game/weapons/Gun.h"

namespace Skivra {
namespace {

using BrimoLib::Extensions::Enum;

// Looked up at each use and possibly null, so callers test it; the shared pointer keeps the
// service alive while they use it.
std::shared_ptr<IAchiever> Achiever() {
    return BrimoLib::Services::ServiceLocator::Instance().Get<IAchiever>();
}

// A template that can fly: it exists and carries an Airplane.
const engine::Template* LoadPlaneTemplate(PlaneType type) {
    // The enumerator's name is part of the path, so renaming a plane type also changes which
    // template is loaded.
    const std::string path = "Planes/" + std::string(Enum<PlaneType>::Name(type));
    const engine::Template* prefab = engine::Resources::Load(path);
    // CreatePlane relies on this check: it uses the Airplane of the new object without testing for
    // null.
    if (prefab && prefab->root().GetComponent<Airplane>()) return prefab;
    engine::Log::Error("No plane template at " + path);
    return nullptr;
}

}  // namespace

void GameMaster::Register() {
    engine::Registry::Register<GameMaster>("GameMaster", [](engine::Fields<GameMaster>& f) {
        f.Field("FireCooldownMod", &GameMaster::FireCooldownMod);
        f.Field("AlignOnPlayerInterval", &GameMaster::AlignOnPlayerInterval);
        f.Field("PlaneInitialPosition", &GameMaster::PlaneInitialPosition);
        f.Field("EndgamCondition", &GameMaster::EndgamCondition);
        f.Field("LevelDuration", &GameMaster::LevelDuration);
        f.Field("KillTargets", &GameMaster::KillTargets);
        f.Field("TargetsType", &GameMaster::TargetsType);
        f.Field("AmountOfTargets", &GameMaster::AmountOfTargets);
        f.Field("VictoryDelay", &GameMaster::VictoryDelay);
        f.Field("DefeatDelay", &GameMaster::DefeatDelay);
    });
}

// The order matters: the pool is set up before the plane is created, and the plane exists before
// the camera, the views and the goal that depend on the level being playable.
void GameMaster::Awake() {
    _instance = this;
    // A replay from the level-end screen arrives paused.
    PauseManager::Resume();
    engine::Application::SetTargetFrameRate(60);
    PoolManager::Initialize();

    SaveData& data = SaveData::Instance();
    // These readings are taken before the level pays anything, so the end screen and the report
    // can set the state before against the state after.
    InitialExpProgress = data.GetExpProgress();
    Initiallevel = data.PlayerLevel;
    _start = {data.Money, data.PlayerExpirience, data.PlayerLevel, engine::Time::time()};

    Airplane* plane = CreatePlane();
    // Leaving here means no goal was built and no kill listener connected, which is why OnDestroy
    // tests EndgameLogic before disposing of it.
    if (!plane) {
        // Nothing to fly: the level cannot be played.
        ProjectUtils::LoadMainMenu();
        return;
    }
    _plane = plane;
    if (auto* camera = engine::FindObjectOfType<CameraController>()) {
        camera->Initialize(*plane);
        // The plane may go past the camera's bounds by the margin on either side: with Limits from
        // -50 to 50 and a margin of 10 its ends are -60 and 60. Without a camera controller the
        // plane keeps the ends it came with.
        plane->SetLevelEnds(camera->Limits.xMin() - LevelEndMargin,
                            camera->Limits.xMax() + LevelEndMargin);
    }
    for (IPlaneView* view : engine::FindObjectsOfType<IPlaneView>()) view->Initialize(*plane);

    StatsCounter.clear();
    // Each kind gets an entry up front, so the report and the end screen also list kinds that were
    // never killed.
    for (SceneElementType type : Enum<SceneElementType>::GetEnumValues()) StatsCounter[type] = {};
    _elementKilled =
        SignalProvider::OnElementKilledSignal.Connect(this, &GameMaster::OnElementKilled);

    EndgameLogic = CreateEndgameLogic();
    _levelFinished = EndgameLogic->OnLevelFinished.Connect(this, &GameMaster::FinishGameRoutined);
    // Writes the "level" entry at once; ReportFinalState adds nothing while that entry is absent.
    Report("playing", 0, 0, 0, 0);
}

Airplane* GameMaster::CreatePlane() {
    const PlaneType selected = SaveData::Instance().SelectedPlane;
    const engine::Template* prefab = LoadPlaneTemplate(selected);
    // Plane1 is the fallback, so when it was the selected plane a second load of the same path is
    // skipped. The saved selection is left as it is.
    if (!prefab && selected != PlaneType::Plane1) {
        engine::Log::Error("Flying Plane1 instead");
        prefab = LoadPlaneTemplate(PlaneType::Plane1);
    }
    if (!prefab) {
        engine::Log::Error("No plane to fly: back to the main menu");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(*prefab);
    go->transform().SetPosition(PlaneInitialPosition);
    auto* plane = go->GetComponent<Airplane>();
    // The plane's death takes the same path as a defeat reported by the goal.
    _planeKilled = plane->OnKillSignal.Connect([this](PlayableElement&) { OnGameFinished(); });
    return plane;
}

std::unique_ptr<EndgameLogicBase> GameMaster::CreateEndgameLogic() {
    // LevelDuration is in minutes and the rules take seconds: 2.5 becomes 150. A duration of 0
    // gives a goal without a time limit.
    const float d = LevelDuration * 60;
    switch (EndgamCondition) {
        case EndgameMode::KillAllUnits:
            return std::make_unique<TotalKillEndgameLogic>(d);
        case EndgameMode::KillTargets:
            return std::make_unique<TargetedKillEndgameLogic>(d, KillTargets);
        case EndgameMode::KillSelectedType:
            return std::make_unique<FlexKillEndgameLogic>(d, TargetsType, AmountOfTargets);
        case EndgameMode::DestroyBuildings:
            // Replaces the level's own amount with the number of tagged buildings found now, at
            // level start. Buildings that appear later do not raise the count, though killing one
            // still lowers it.
            AmountOfTargets =
                static_cast<int>(engine::FindGameObjectsWithTag(Constants::BuildingTag).size());
            return std::make_unique<FlexKillEndgameLogic>(d, SceneElementType::Building,
                                                          AmountOfTargets);
        case EndgameMode::Survive:
            return std::make_unique<SurviveEndgameLogic>(d);
        // Leaves the switch for the return below, which also covers a value outside the enum, so
        // the caller never gets a null rule.
        case EndgameMode::FlyThrough:
            break;
    }
    return std::make_unique<FlyEndgameLogic>(d);
}

void GameMaster::Update() {
    if (!Debugo::Debugger::IsDebugMode()) return;
    using engine::Input;
    using engine::KeyCode;
    // The keys use the same gate as a real outcome, so pressing one after the level is decided has
    // no effect.
    if (Input::GetKeyDown(KeyCode::F1)) FinishGameRoutined(true);
    if (Input::GetKeyDown(KeyCode::F2)) FinishGameRoutined(false);
    if (Input::GetKeyDown(KeyCode::KeypadPlus))
        PauseManager::SetScale(engine::Time::timeScale() + 0.5f);
    // Steps down by 0.5 and stops at 0: from 1 the scale goes to 0.5, then 0, and stays there.
    if (Input::GetKeyDown(KeyCode::KeypadMinus))
        PauseManager::SetScale(std::max(engine::Time::timeScale() - 0.5f, 0.0f));
}

void GameMaster::OnDestroy() {
    // The connections are cut first so that none of these signals reaches this object while the
    // rule is taken down. Dispose then stops the rule's timer and kill listener before reset
    // destroys it.
    _planeKilled.Disconnect();
    _elementKilled.Disconnect();
    _levelFinished.Disconnect();
    if (EndgameLogic) EndgameLogic->Dispose();
    EndgameLogic.reset();
    // If another game master has already put itself in _instance, neither handle is cleared, so
    // its state survives this one's end.
    if (_instance.get() == this) {
        _instance.reset();
        _plane.reset();
    }
}

void GameMaster::OnApplicationQuit() {
    // A run that ends before the level does reports how far the level had come.
    if (!_outcomeReported) Report("playing", 0, 0, 0, 0);
    ReportFinalState();
    // Objects destroyed while the game shuts down are not pooled.
    PoolManager::Disable();
}

// The tally comes before the service lookup, so kills still pay when there is no achievement
// service. Plain units are tallied but report no achievement.
void GameMaster::OnElementKilled(SceneElementType type, int exp, int money) {
    StatsCounter[type].Add(exp, money);
    const auto achiever = Achiever();
    if (!achiever) return;
    switch (type) {
        case SceneElementType::Tank:
            achiever->ReportTankKilled();
            break;
        case SceneElementType::Cannon:
            achiever->ReportCannonsKilled();
            break;
        case SceneElementType::Airplane:
            achiever->ReportAirplaneKilled();
            break;
        case SceneElementType::Building:
            achiever->ReportBuildingKilled();
            break;
        case SceneElementType::Unit:
            break;
    }
}

// The single way to end a level. The first call wins: a plane lost during the victory delay does
// not turn the win into a defeat, and two outcomes in one frame pay once. The time is fixed here,
// before the delay, so a start at 12 and an outcome at 95 give 83 seconds.
void GameMaster::FinishGameRoutined(bool isVictory) {
    if (_isFinished) return;
    _isFinished = true;
    _outcomeTime = engine::Time::time() - _start.Time;
    StartRoutine("FinishGame", FinishGame(isVictory));
}

void GameMaster::OnGameFinished() {
    FinishGameRoutined(false);
}

// Runs as a routine: it waits, then does the rest in one go. The kill listener stays connected
// during the wait and the tally is read after it, so kills made in the delay are paid as well.
engine::Routine GameMaster::FinishGame(bool isVictory) {
    co_await engine::Wait::Seconds(isVictory ? VictoryDelay : DefeatDelay);
    if (MusicPlayer* music = MusicPlayer::Instance()) music->PlayLevelEndJingle(isVictory);
    SignalProvider::OnLevelEndedSignal.Dispatch();

    SaveData& data = SaveData::Instance();
    const std::string levelName = gameObject().scene()->name();
    // Read before anything is marked: a replayed win pays the kills only.
    const bool passedBefore = ProjectUtils::IsCurrentLevelPassed();
    if (auto* review = Google::GooInApReview::instance()) review->ShowPreview(levelName);

    // The pair holds experience first and money second. It stays at zero after a defeat or a
    // replayed win, so the sums below need no special case.
    LevelRewardPair mission{0, 0};
    const bool firstWin = isVictory && !passedBefore;
    if (firstWin) {
        data.MarkLevelPassed(levelName);
        if (const auto achiever = Achiever()) {
            if (levelName == Constants::FirstLevelName) achiever->ReportMission1Complete();
            if (levelName == Constants::Level4Name) achiever->ReportMission4Complete();
            if (levelName == GameSettings::Era1LastLevel) achiever->ReportEra1Finished();
            // Finishing this level counts twice, as half of the game and as the end of its era;
            // the fourth era's last level does the same for the whole game.
            if (levelName == GameSettings::Era2LastLevel) {
                achiever->ReportHalfGameCmpleted();
                achiever->ReportEra2Finished();
            }
            if (levelName == GameSettings::Era3LastLevel) achiever->ReportEra3Finished();
            if (levelName == GameSettings::Era4LastLevel) {
                achiever->ReportGameCompleted();
                achiever->ReportEra4Finished();
            }
        }
        mission = GameSettings::GetLevelReward(levelName);
    }

    // The level-end totals are always doubled, and kills pay after a defeat too.
    int killExp = 0;
    int killMoney = 0;
    for (const auto& [type, stat] : StatsCounter) {
        killExp += stat.Exp;
        killMoney += stat.Money;
    }
    // With kills worth 30 experience and 100 money and a mission worth 50 and 200, a first win
    // pays 160 and 600; a defeat with the same kills pays 60 and 200.
    const int totalExp = 2 * (killExp + mission.first);
    const int totalMoney = 2 * (killMoney + mission.second);
    // The rewards go in before HandOverTutorial, which compares against the player's level as it
    // stands then. Save follows both, so one write holds the passed level, the rewards and any
    // raised level.
    data.AddExp(static_cast<float>(totalExp));
    data.AddMoney(totalMoney);
    if (firstWin) HandOverTutorial(levelName);
    SaveData::Save(true);

    // Comes after the payout because the report reads the current money, experience and level as
    // its "after" values.
    Report(isVictory ? "victory" : "defeat", mission.first, mission.second, totalExp, totalMoney);
    ShowGameEndPanel(isVictory, mission.first, mission.second, totalExp, totalMoney);
}

// Called on the first win of a level and does something for the first two levels only: it lifts
// the player to the level the next lesson needs and sets that lesson's flags.
void GameMaster::HandOverTutorial(const std::string& levelName) {
    SaveData& data = SaveData::Instance();
    const auto raiseTo = [&data](int level) {
        // Raises but never lowers: raiseTo(2) takes a level 1 player to 2 and leaves a level 4
        // player alone, without a signal. The preference flags below are set in either case.
        if (data.PlayerLevel > level - 1) return;
        data.PlayerLevel = level;
        data.NewLevelReached = true;
        // Sent after both fields are set, so listeners that read the save see the new level.
        data.OnLevelChangedSignal.Dispatch(level);
    };
    if (levelName == Constants::FirstLevelName) {
        raiseTo(2);
        engine::Prefs::SetInt("FirstTutorStarted", 1);
        engine::Prefs::SetInt("FirstTutorGainMoney", 1);
        // Preferences are stored apart from SaveData and need their own save.
        engine::Prefs::Save();
    } else if (levelName == Constants::SecondLevelName) {
        raiseTo(3);
        engine::Prefs::SetInt("SecondTutorStarted", 1);
        engine::Prefs::SetInt("SecondTutorGainMoneyPlane", 1);
        // The upgrade lesson's money is paid once, like the other two lessons'.
        engine::Prefs::SetInt("UpgradeTutorGainMoney", 1);
        engine::Prefs::Save();
    }
}

void GameMaster::ShowGameEndPanel(bool isVictory, int missionExp, int missionMoney, int totalExp,
                                  int totalMoney) {
    // An unset hook, a dialog that did not open and a dialog without the panel component all end
    // up as a null panel and are handled together below.
    engine::GameObject* dialog =
        LevelUiHooks::ShowDialog ? LevelUiHooks::ShowDialog(GUIElements::GameEndPanel) : nullptr;
    auto* panel = dialog ? dialog->GetComponent<IGameEndPanel>() : nullptr;
    if (!panel) {
        // Without the screen the level still ends: paused, as the screen would leave it.
        engine::Log::Error("No level-end screen to show");
        PauseManager::Pause();
        return;
    }
    // Passes the experience progress and level from before the level, so the screen has the
    // starting point as well as the gains.
    panel->Initialize(isVictory, StatsCounter, missionExp, missionMoney, totalExp, totalMoney,
                      InitialExpProgress, Initiallevel);
}

// Builds the level's entry from scratch and replaces the previous one. The reward arguments are
// zero while the level is still being played. Without an application there is nowhere to write,
// and the call does nothing, leaving _outcomeReported unset.
void GameMaster::Report(const char* outcome, int missionExp, int missionMoney, int totalExp,
                        int totalMoney) {
    engine::Application* app = engine::Application::Current();
    if (!app) return;
    const SaveData& data = SaveData::Instance();
    engine::Json kills = engine::Json::object();
    for (const auto& [type, stat] : StatsCounter)
        kills[std::string(Enum<SceneElementType>::Name(type))] = {
            {"count", stat.Counter}, {"exp", stat.Exp}, {"money", stat.Money}};
    // Compared by content through string_view; comparing the bare pointers would test addresses.
    _outcomeReported = std::string_view(outcome) != "playing";
    // Where the plane is and how often its guns fired (none once it is gone).
    engine::Json flight = nullptr;
    // When the plane is gone "flight" stays a JSON null, which a reader can tell apart from a
    // plane at (0, 0) with no shots.
    if (const Airplane* flying = _plane.get()) {
        int shots = 0;
        for (const Gun* gun : flying->GetComponentsInChildren<Gun>(true))
            shots += gun->ShotsFired();
        const engine::Vector3 at = flying->transform().position();
        flight = {{"x", at.x}, {"y", at.y}, {"shots", shots}};
    }
    // Game seconds from the level's start to its outcome, or to now while it runs.
    const float time = _isFinished ? _outcomeTime : engine::Time::time() - _start.Time;
    engine::Json level = {{"name", gameObject().scene()->name()},
                          {"goal", std::string(Enum<EndgameMode>::Name(EndgamCondition))},
                          {"outcome", outcome},
                          {"kills", kills},
                          {"mission_exp", missionExp},
                          {"mission_money", missionMoney},
                          {"total_exp", totalExp},
                          {"total_money", totalMoney},
                          {"time", time},
                          {"flight", flight},
                          {"money_before", _start.Money},
                          {"money_after", data.Money},
                          {"exp_before", _start.Exp},
                          {"exp_after", data.PlayerExpirience},
                          {"player_level_before", _start.Level},
                          {"player_level", data.PlayerLevel}};
    // The plane that flew the level (none once it is gone).
    const Airplane* plane = Plane();
    level["plane"] = plane ? std::string(Enum<PlaneType>::Name(plane->Type)) : std::string("none");
    // This entry holds the latest state of the current level, while "levels" below grows by one
    // entry for each finished report.
    app->reportExtras()["level"] = level;
    // A run through several levels lists every level's end.
    if (_isFinished) app->reportExtras()["levels"].push_back(level);
}

// Adds what is left at quit under "final" in the "level" entry: supplies, the plane's condition
// and the goal's progress. It needs an entry written by Report and gives up without one.
void GameMaster::ReportFinalState() {
    engine::Application* app = engine::Application::Current();
    if (!app || !app->reportExtras().contains("level")) return;
    const SaveData& data = SaveData::Instance();
    engine::Json bombs = engine::Json::object();
    for (const auto& [type, amount] : data.BombsAmount)
        bombs[std::string(Enum<BombType>::Name(type))] = amount;
    // Timer and targets start as null and are filled in only for goals that have them, so both
    // keys are present whatever the goal.
    engine::Json final = {{"repairs", data.Repairs},
                          {"fuel_refills", data.Fuel},
                          {"bombs", bombs},
                          {"selected_bomb", std::string(Enum<BombType>::Name(data.SelectedBomb))},
                          {"timer", nullptr},
                          {"targets", nullptr}};
    // Unlike timer and targets, the armour and fuel keys are left out altogether when the plane is
    // gone.
    if (const Airplane* plane = _plane.get()) {
        final["armour"] = plane->Health;
        final["max_armour"] = plane->MaxHealth;
        final["fuel"] = plane->Fuel();
        final["max_fuel"] = plane->MaxFuel;
    }
    // The cast also yields null when no rule exists. A timed rule without a limit returns no
    // value, and "timer" then stays null.
    if (const auto* timed = dynamic_cast<const TimerEndgameLogic*>(EndgameLogic.get()))
        if (const std::optional<float> left = timed->TimeLeft()) final["timer"] = *left;
    // Matches the two goals that count kills down, KillSelectedType and DestroyBuildings; the
    // number is what was still to be destroyed.
    if (const auto* counted = dynamic_cast<const FlexKillEndgameLogic*>(EndgameLogic.get()))
        final["targets"] = counted->Remaining();
    // Goes into "level" alone; entries already added to "levels" do not receive it.
    app->reportExtras()["level"]["final"] = std::move(final);
}

}  // namespace Skivra
