#pragma once

namespace Skivra {

// Reports the moments that earn achievements. The game calls it at fixed moments; the
// implementation registered in the service locator decides what to do with them.
class IAchiever {
public:
    virtual ~IAchiever() = default;

    virtual void ReportMission1Complete() = 0;
    virtual void ReportMission4Complete() = 0;
    virtual void ReportHalfGameCmpleted() = 0;
    virtual void ReportGameCompleted() = 0;
    virtual void ReportMissionStarted5Times() = 0;
    virtual void ReportPremiumBomb() = 0;
    virtual void ReportAirplaneFullyUpgraded() = 0;
    virtual void ReportAirplanePurchased() = 0;
    virtual void ReportBestAirplanePurchase() = 0;
    virtual void ReportEra1Finished() = 0;
    virtual void ReportEra2Finished() = 0;
    virtual void ReportEra3Finished() = 0;
    virtual void ReportEra4Finished() = 0;
    virtual void Report5KGold() = 0;
    virtual void ReportScreenshoTaken() = 0;
    virtual void ReportBuildingKilled() = 0;
    virtual void ReportTankKilled() = 0;
    virtual void ReportAirplaneKilled() = 0;
    virtual void ReportCannonsKilled() = 0;
};

}  // namespace Skivra
