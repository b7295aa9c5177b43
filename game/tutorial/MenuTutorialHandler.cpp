/*
 * Leads the player through the menu lessons as a state machine whose state lives in integer
 * preferences rather than in the object. Start reads the two started flags and shows the matching
 * step; later progress comes from a shop click, the shop hooks and messages. Handlers such as
 * TrySetStep_1 and PlaneGained test the flags again, because those events also arrive outside a
 * lesson. SetStep makes the labels, and PayOnce hands out the money tied to a step. The second
 * lesson runs on into the third through ChooseHangar.
 */
#include "game/tutorial/MenuTutorialHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/data/SaveData.h"
#include "game/tutorial/HintLabel.h"
#include "game/tutorial/TutorialReport.h"
#include "game/ui/MenuTutorialHooks.h"
#include "game/ui/ShopSlotView.h"

namespace Skivra::Tutorial {

void TutorTumbTag::Register() {
    engine::Registry::Register<TutorTumbTag>("TutorTumbTag");
}

void MenuTutorialHandler::Awake() {
    _instance = this;
}

void MenuTutorialHandler::Start() {
    if (engine::Prefs::GetInt(FirstTutorStarted) == 1) SetStep_0();
    // With both flags set, this call replaces the first lesson's step on screen, although step 0
    // may already have paid its money.
    if (engine::Prefs::GetInt(SecondTutorStarted) == 1) TrySetStep_3();
}

void MenuTutorialHandler::OnEnable() {
    if (UI::ShopSlotView* slot = _clusterBombView.get())
        _clusterBombClicked =
            slot->OnClickSingal.Connect([this](UI::ShopSlotView& s) { TrySetStep_2(s); });
    // The hooks live outside this object and their lambdas hold a raw this, so OnDisable has to
    // reset them before the handler goes away.
    UI::MenuTutorialHooks::PlaneGained = [this](UI::PlaneShopSlotView& s) { PlaneGained(s); };
    UI::MenuTutorialHooks::PlaneUpgraded = [this] { OnUpdradePlane(); };
}

void MenuTutorialHandler::OnDisable() {
    _clusterBombClicked.Disconnect();
    UI::MenuTutorialHooks::Reset();
}

void MenuTutorialHandler::OnDestroy() {
    // The check keeps a handler that is destroyed late from wiping the entry of a newer one that
    // has already run Awake.
    if (_instance.get() == this) _instance = nullptr;
}

void MenuTutorialHandler::SetPref(const char* key, int value) {
    engine::Prefs::SetInt(key, value);
    engine::Prefs::Save();
}

void MenuTutorialHandler::PayOnce(const char* key, int step) {
    // A step outside the records returns before the key is touched, so its payment stays open.
    if (step >= static_cast<int>(_data.size()) || engine::Prefs::GetInt(key) != 1) return;
    // The key is stored as 0 before the money is added, so a repeated call finds no 1 and pays
    // nothing.
    SetPref(key, 0);
    SaveData::Instance().AddMoney(_data[static_cast<std::size_t>(step)].Money);
}

void MenuTutorialHandler::ClearAll() {
    HintLabel::Clear(_currentLabel, _currentHighlight);
    _currentStep = -1;
}

void MenuTutorialHandler::SetStep(int n) {
    if (n < 0 || n >= static_cast<int>(_data.size())) {
        engine::Log::Error("MenuTutorialHandler has no step " + std::to_string(n) + " (it holds " +
                           std::to_string(_data.size()) + ")");
        return;
    }
    // Clearing waits until the index has passed the check, so a refused step leaves the current
    // hint standing.
    ClearAll();
    const MenuTutorialData& step = _data[static_cast<std::size_t>(n)];
    if (_prefabLabel)
        _currentLabel = HintLabel::Make(*_prefabLabel, _container.get(), step.LocalizeKey);
    _currentHighlight = step.HighlightTarget;
    if (engine::GameObject* highlight = _currentHighlight.get()) highlight->SetActive(true);
    _currentStep = n;
    TutorialReport::Shown("menu", n, step.LocalizeKey);
}

// --- First lesson: the cluster bomb in the shop ----------------------------------------------

void MenuTutorialHandler::SetStep_0() {
    SetStep(0);
    PayOnce(FirstTutorGainMoney, 0);
}

void MenuTutorialHandler::TrySetStep_1() {
    if (engine::Prefs::GetInt(FirstTutorStarted) != 0) SetStep(1);
}

void MenuTutorialHandler::TrySetStep_2(UI::ShopSlotView&) {
    if (engine::Prefs::GetInt(FirstTutorStarted) == 0) return;
    // Dropped before the routine starts, so further clicks stop at the check above and the lesson
    // ends only once.
    SetPref(FirstTutorStarted, 0);
    StartRoutine(EndFirstLessonRoutined());
}

engine::Routine MenuTutorialHandler::EndFirstLessonRoutined() {
    ClearAll();
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::NextFrame();
    // The argument extends the search to inactive objects; a hand that is still switched off would
    // not be found without it.
    if (TutorTumbTag* hand = engine::FindObjectOfType<TutorTumbTag>(true))
        hand->gameObject().SetActive(true);
}

// --- Second lesson: the second plane ---------------------------------------------------------

void MenuTutorialHandler::TrySetStep_3() {
    if (SaveData::Instance().HasPlane(PlaneType::Plane2)) {
        ChooseHangar();
        return;
    }
    // From here the method names run one ahead of the records: TrySetStep_2 shows no step, so
    // TrySetStep_3 shows record 2 and TrySetStep_4 shows record 3.
    SetStep(2);
    PayOnce(SecondTutorGainMoneyPlane, 2);
}

void MenuTutorialHandler::TrySetStep_4() {
    if (engine::Prefs::GetInt(SecondTutorStarted) == 0 ||
        SaveData::Instance().HasPlane(PlaneType::Plane2))
        return;
    StartRoutine(ShowPlaneSlotRoutined());
}

engine::Routine MenuTutorialHandler::ShowPlaneSlotRoutined() {
    // The shop lays its plane slots out when it opens: they are there two frames later.
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::NextFrame();
    SetStep(3);
    for (UI::PlaneShopSlotView* slot : engine::FindObjectsOfType<UI::PlaneShopSlotView>(true))
        if (slot->PType == PlaneType::Plane2) {
            // This second highlight belongs to the slot and is not kept in _currentHighlight, so
            // ClearAll does not reach it; PlaneGained switches it off.
            if (engine::GameObject* highlight = slot->TutorHighlight.get())
                highlight->SetActive(true);
            break;
        }
}

void MenuTutorialHandler::PlaneGained(UI::PlaneShopSlotView& slot) {
    if (engine::Prefs::GetInt(SecondTutorStarted) == 0 || slot.PType != PlaneType::Plane2) return;
    SetPref(SecondTutorStarted, 0);
    if (engine::GameObject* highlight = slot.TutorHighlight.get()) highlight->SetActive(false);
    ChooseHangar();
}

// --- Third lesson: an upgrade in the hangar --------------------------------------------------

void MenuTutorialHandler::ChooseHangar() {
    // An upgrade made earlier, even outside the lesson, sets this key and so rules the third
    // lesson out.
    if (engine::Prefs::GetInt(TutorPlaneUpgraded) == 1) return;
    SetPref(TutorUpgradeStarted, 1);
    SetStep(4);
    PayOnce(UpgradeTutorGainMoney, 4);
}

void MenuTutorialHandler::OnChooseHangar() {
    // Needs the lesson begun by ChooseHangar and no upgrade made yet, so ordinary visits to the
    // hangar show nothing.
    if (engine::Prefs::GetInt(TutorPlaneUpgraded) != 1 &&
        engine::Prefs::GetInt(TutorUpgradeStarted) != 0)
        SetStep(5);
}

void MenuTutorialHandler::OnUpdradePlane() {
    ClearAll();
    // Both keys are written before the single Save, so the upgrade and the end of its lesson are
    // stored together.
    engine::Prefs::SetInt(TutorPlaneUpgraded, 1);
    engine::Prefs::SetInt(TutorUpgradeStarted, 0);
    engine::Prefs::Save();
}

void MenuTutorialHandler::Register() {
    engine::Registry::Record<MenuTutorialData>(
        "MenuTutorialData", [](engine::Fields<MenuTutorialData>& f) {
            f.Field("LocalizeKey", &MenuTutorialData::LocalizeKey);
            f.Field("HighlightTarget", &MenuTutorialData::HighlightTarget);
            f.Field("Money", &MenuTutorialData::Money);
        });
    engine::Registry::Register<MenuTutorialHandler>(
        "MenuTutorialHandler", [](engine::Fields<MenuTutorialHandler>& f) {
            f.Field("_prefabLabel", &MenuTutorialHandler::_prefabLabel);
            f.Field("_container", &MenuTutorialHandler::_container);
            f.Field("_clusterBombView", &MenuTutorialHandler::_clusterBombView);
            f.Field("_data", &MenuTutorialHandler::_data);
            // These three are not called within this class; they are reached by the registered
            // name, so renaming a string cuts off whatever sends it.
            f.Message("TrySetStep_1", &MenuTutorialHandler::TrySetStep_1);
            f.Message("TrySetStep_4", &MenuTutorialHandler::TrySetStep_4);
            f.Message("OnChooseHangar", &MenuTutorialHandler::OnChooseHangar);
        });
}

}  // namespace Skivra::Tutorial
