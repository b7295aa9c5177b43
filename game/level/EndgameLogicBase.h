#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/elements/SceneElement.h"
#include "game/foundation/DummyTimer.h"
#include "game/foundation/GameEnums.h"
#include "game/level/EndgameTarget.h"

namespace Skivra {

// A level's goal. The game master creates one rule per level and listens to OnLevelFinished;
// a rule may report more than once, and only the first outcome counts.
class EndgameLogicBase {
public:
    EndgameLogicBase() = default;
    virtual ~EndgameLogicBase() = default;
    EndgameLogicBase(const EndgameLogicBase&) = delete;
    EndgameLogicBase& operator=(const EndgameLogicBase&) = delete;

    // True for a victory.
    engine::Signal<bool> OnLevelFinished;

    virtual void Dispose() {}
};

// A goal with a time limit of d seconds of game time (none for d of 0 or less). The time
// left goes out every frame; running out is a defeat.
class TimerEndgameLogic : public EndgameLogicBase {
public:
    explicit TimerEndgameLogic(float d);

    virtual void OnTick(DummyTimer& timer);
    virtual void OnTimerFinished();
    void Dispose() override;
    // Seconds left, as last sent out; none for a goal without a time limit.
    std::optional<float> TimeLeft() const;

protected:
    std::shared_ptr<DummyTimer> _timer;
};

// A goal decided by kills.
class KillEndgameLogic : public TimerEndgameLogic {
public:
    explicit KillEndgameLogic(float d);

    void Dispose() override;
    virtual void OnElementKilled(SceneElementType elementType, int exp, int money) = 0;

private:
    engine::Connection _kills;
};

// KillAllUnits: won when no unit present in the level is left. Killing an enemy plane or a
// building never checks; units that spawners have not made yet do not count.
class TotalKillEndgameLogic : public KillEndgameLogic {
public:
    explicit TotalKillEndgameLogic(float d) : KillEndgameLogic(d) {}

    static constexpr std::array<SceneElementType, 2> ExcludeTypes{SceneElementType::Airplane,
                                                                  SceneElementType::Building};

    std::vector<engine::Handle<SceneElement>> ActiveUnits;

    virtual bool HasTargets() const { return !ActiveUnits.empty(); }
    // Drops units that are gone, dead or out of play.
    virtual void Filter();
    // Every live unit in play (the elements tagged "Unit" whose kind is not excluded).
    virtual void Collect();
    void OnElementKilled(SceneElementType elementType, int exp, int money) override;
};

// KillTargets: won when every marked target is gone. Each target gets a marker from
// "Prefabs/UI/TargetMarker" in the in-level panel.
class TargetedKillEndgameLogic : public KillEndgameLogic {
public:
    TargetedKillEndgameLogic(float d, const std::vector<EndgameTarget>& targets);

    std::vector<engine::Handle<SceneElement>> Targets;

    bool HasTargets() const { return !Targets.empty(); }
    void OnElementKilled(SceneElementType elementType, int exp, int money) override;

private:
    void Filter();
};

// KillSelectedType and DestroyBuildings: won at exactly the amount-th kill of one kind. The
// remaining count goes out after each counted kill; an amount of 0 or less never ends.
class FlexKillEndgameLogic : public KillEndgameLogic {
public:
    FlexKillEndgameLogic(float d, SceneElementType targetsType, int amount)
        : KillEndgameLogic(d), _targetsType(targetsType), _amount(amount) {}

    void OnElementKilled(SceneElementType elementType, int exp, int money) override;
    int Remaining() const { return _amount; }

private:
    SceneElementType _targetsType;
    int _amount;
};

// FlyThrough: won by the first collider entering the "FlightEnd" trigger. The level's layers
// make sure only the player's plane can.
class FlyEndgameLogic : public TimerEndgameLogic {
public:
    explicit FlyEndgameLogic(float d);

private:
    engine::Connection _finishLine;
};

// Survive: won when the time runs out with the plane alive.
class SurviveEndgameLogic : public TimerEndgameLogic {
public:
    explicit SurviveEndgameLogic(float d) : TimerEndgameLogic(d) {}

    void OnTimerFinished() override;
};

}  // namespace Skivra
