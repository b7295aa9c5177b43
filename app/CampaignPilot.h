#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Reflection.h"
#include "game/foundation/GameEnums.h"
#include "game/input/AutopilotShopping.h"

namespace skivra_app {

// The autopilot's player going through the campaign as a player does, from the menu scene:
// it opens the campaign, shops and upgrades between levels through the shop's and the
// hangar's own slots, buttons and dialogs (the plan of Skivra::PlanShopping), starts the level
// the campaign map offers, lets the autopilot fly it, and accepts the level-end screen. It
// stops, quitting the game, once LastLevel is passed, or when one level is lost MaxTries times
// in a row (a player would be stuck there). A level flown for MaxLevelSeconds of game time
// without an end is left through the menu, as a player would leave it, and counts as lost.
//
// Every attempt goes into the run's report under "campaign" (level, outcome, time, plane, the
// money and stock before and after the shopping, what was bought) and into the log; anything
// that did not add up (a price not charged as planned, an item not given, the progress file
// not matching the game's record, a level's rewards not matching the money it added) goes
// under "campaign_faults".
class CampaignPilot final : public engine::EngineSystem {
public:
    static constexpr int DefaultTries = 3;
    static constexpr float MaxLevelSeconds = 15 * 60;

    CampaignPilot(int lastLevel, int maxTries);

    void EndFrame() override;

    bool Finished() const { return _finished; }

private:
    enum class Step { Arrive, OpenShop, ShopItems, HangarWork, Start, Wait };

    void InMenu();
    void InLevel();
    void Plan();
    // Runs the next planned purchase of the screen that is open; false when none is left.
    bool BuyNext(bool inHangar);
    void Buy(const Skivra::Purchase& p);
    void Finish(const std::string& why);
    void Fault(const std::string& what);
    void CheckSavedRecord();
    void Publish();

    int _lastLevel;
    int _maxTries;
    std::string _scene;
    long _sceneFrames = 0;
    Step _step = Step::Arrive;
    long _stepFrame = 0;
    std::vector<Skivra::Purchase> _plan;
    std::size_t _next = 0;
    std::string _nextLevel;
    std::map<std::string, int> _losses;  // in a row, per level
    bool _levelEnded = false;
    bool _passedBefore = false;  // the level flown now was passed before it started
    long _endFrame = 0;
    bool _finished = false;
    engine::Json _attempt;  // the attempt being prepared or flown
    engine::Json _attempts = engine::Json::array();
    engine::Json _faults = engine::Json::array();
};

}  // namespace skivra_app
