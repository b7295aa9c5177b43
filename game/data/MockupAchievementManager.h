/*
 * Implements each IAchiever report with an empty body, so callers can report a moment in any order
 * and any number of times without effect. The class adds no state of its own. A pure report added
 * to the interface needs an override here too, or this class becomes abstract and can't be
 * created.
 */
#pragma once

#include "game/data/IAchiever.h"

namespace Skivra {

// The achievement service the game registers: the reports go nowhere.
class MockupAchievementManager : public IAchiever {
public:
    void ReportMission1Complete() override {}
    void ReportMission4Complete() override {}
    void ReportHalfGameCmpleted() override {}
    void ReportGameCompleted() override {}
    void ReportMissionStarted5Times() override {}
    void ReportPremiumBomb() override {}
    void ReportAirplaneFullyUpgraded() override {}
    void ReportAirplanePurchased() override {}
    void ReportBestAirplanePurchase() override {}
    void ReportEra1Finished() override {}
    void ReportEra2Finished() override {}
    void ReportEra3Finished() override {}
    void ReportEra4Finished() override {}
    void Report5KGold() override {}
    void ReportScreenshoTaken() override {}
    void ReportBuildingKilled() override {}
    void ReportTankKilled() override {}
    void ReportAirplaneKilled() override {}
    void ReportCannonsKilled() override {}
};

}  // namespace Skivra
