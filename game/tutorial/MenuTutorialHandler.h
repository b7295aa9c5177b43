#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"

namespace Skivra::UI {
class ShopSlotView;
class PlaneShopSlotView;
}  // namespace Skivra::UI

namespace Skivra::Tutorial {

// One step of the menu lessons.
struct MenuTutorialData {
    std::string LocalizeKey;
    engine::Handle<engine::GameObject> HighlightTarget;  // may be none
    int Money = 0;                                       // granted once where the step pays
};

// Marks the pointing hand the first lesson shows at its end.
class TutorTumbTag : public engine::Component {
public:
    static void Register();
};

// The three menu lessons after the first levels: buying cluster bombs in the shop (after the
// first win of "Level 1"), buying the second plane (after "Level 2"), then upgrading a plane
// in the hangar. Each step is a localised label and one lit control. Where a lesson stands is
// kept in the engine's preferences, so each menu start shows the current step again and a
// lesson that is over never comes back.
class MenuTutorialHandler : public engine::Component {
public:
    // The preference keys.
    static constexpr const char* FirstTutorStarted = "FirstTutorStarted";
    static constexpr const char* FirstTutorGainMoney = "FirstTutorGainMoney";
    static constexpr const char* SecondTutorStarted = "SecondTutorStarted";
    static constexpr const char* SecondTutorGainMoneyPlane = "SecondTutorGainMoneyPlane";
    static constexpr const char* TutorUpgradeStarted = "TutorUpgradeStarted";
    static constexpr const char* TutorPlaneUpgraded = "TutorPlaneUpgraded";
    static constexpr const char* UpgradeTutorGainMoney = "UpgradeTutorGainMoney";

    const engine::Template* _prefabLabel = nullptr;
    engine::Handle<engine::Transform> _container;
    engine::Handle<UI::ShopSlotView> _clusterBombView;
    std::vector<MenuTutorialData> _data;

    // The handler of the menu scene, or null.
    static MenuTutorialHandler* Instance() { return _instance.get(); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shows step n: the old label goes, the old highlight goes dark, a label with the step's
    // key appears under the container and the step's highlight lights. A step the records do
    // not hold is refused with one log line.
    void SetStep(int n);
    // Takes the label and the highlight away.
    void ClearAll();

    void SetStep_0();
    void TrySetStep_1();
    void TrySetStep_2(UI::ShopSlotView& slot);
    void TrySetStep_3();
    void TrySetStep_4();
    void PlaneGained(UI::PlaneShopSlotView& slot);
    void ChooseHangar();
    void OnChooseHangar();
    void OnUpdradePlane();

    int CurrentStep() const { return _currentStep; }
    engine::GameObject* CurrentLabel() const { return _currentLabel.get(); }
    engine::GameObject* CurrentHighlight() const { return _currentHighlight.get(); }

    static void Register();

private:
    engine::Routine EndFirstLessonRoutined();
    engine::Routine ShowPlaneSlotRoutined();
    // Pays a step's money once: when the key is 1 it becomes 0 and the money is added.
    void PayOnce(const char* key, int step);
    static void SetPref(const char* key, int value);

    static inline engine::Handle<MenuTutorialHandler> _instance;
    engine::Handle<engine::GameObject> _currentLabel;
    engine::Handle<engine::GameObject> _currentHighlight;
    int _currentStep = -1;
    engine::Connection _clusterBombClicked;
};

}  // namespace Skivra::Tutorial
