/*
 * Shows the resource counts of SaveData and keeps them current. StatsView::Start fills the labels
 * at once and then connects to the progress's signals, whose handlers move the labels to later
 * values with an animation. UpdateFuel and UpdateRepairs are virtual, so the connections made in
 * the base also reach ResourcesView, which adds the floating gains. ResourcesView further listens
 * for bomb switches, to slide its marker, and for the end of the level, to refresh the counters.
 */
#include "game/ui/StatsView.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/TweenTransform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "game/data/SaveData.h"
#include "game/foundation/SignalProvider.h"
#include "game/ui/LabelAnimator.h"
#include "game/ui/LabelCounterEffect.h"

namespace Skivra::UI {

void StatsView::Register() {
    engine::Registry::Register<StatsView>("StatsView", [](engine::Fields<StatsView>& f) {
        f.Field("XPBar", &StatsView::XPBar);
        f.Field("XPLevel", &StatsView::XPLevel);
        f.Field("RepairsLabel", &StatsView::RepairsLabel);
        f.Field("FuelLabel", &StatsView::FuelLabel);
        f.Field("MoneyLabel", &StatsView::MoneyLabel);
        f.Field("BombsLabels", &StatsView::BombsLabels);
    });
    // Registered along with the base; Inherit brings in the base's fields, so a ResourcesView has
    // its labels bound as well.
    engine::Registry::Register<ResourcesView>(
        "ResourcesView", [](engine::Fields<ResourcesView>& f) {
            f.Inherit<StatsView>();
            f.Field("BaseBombView", &ResourcesView::BaseBombView);
            f.Field("MarkerTween", &ResourcesView::MarkerTween);
            f.Field("MarkerOffset", &ResourcesView::MarkerOffset);
            f.Field("RepairAnimator", &ResourcesView::RepairAnimator);
            f.Field("FuelAnimator", &ResourcesView::FuelAnimator);
            f.Field("BombsRow", &ResourcesView::BombsRow);
        });
}

void ResourcesView::SetBombsRowVisible(bool visible) {
    if (engine::GameObject* row = BombsRow.get()) row->SetActive(visible);
}

void StatsView::Start() {
    SaveData& progress = SaveData::Instance();
    UpdateExp(progress.GetExpProgress());
    UpdateLevel(progress.PlayerLevel);
    // Plain SetValue here, so the panel opens on the saved numbers instead of counting up to them.
    ShowResources();
    _connections.push_back(progress.OnFuelChangedSignal.Connect([this](int v) { UpdateFuel(v); }));
    _connections.push_back(
        progress.OnRepairsChangedSignal.Connect([this](int v) { UpdateRepairs(v); }));
    _connections.push_back(progress.OnBombsChangedSignal.Connect(
        [this](BombType type, int amount) { UpdateBombs(type, amount); }));
    // A panel without a money label neither reads the money nor listens for its changes.
    if (MoneyLabel) {
        MoneyLabel->SetValue(progress.Money);
        _connections.push_back(
            progress.OnMoneyChangedSignal.Connect([this](int v) { UpdateMoney(v); }));
    }
}

void StatsView::OnDestroy() {
    _connections.clear();
}

void StatsView::ShowResources() {
    const SaveData& progress = SaveData::Instance();
    if (FuelLabel) FuelLabel->SetValue(progress.Fuel);
    if (RepairsLabel) RepairsLabel->SetValue(progress.Repairs);
    for (std::size_t i = 0; i < BombsLabels.size(); ++i) {
        // Element 0 stands for bomb kind 1, hence the + 1; BombLabelByType does the reverse. A
        // kind with no entry in the progress shows 0.
        const auto type = static_cast<BombType>(i + 1);
        const std::int32_t* amount = progress.BombsAmount.Find(type);
        if (BombsLabels[i]) BombsLabels[i]->SetValue(amount ? *amount : 0);
    }
}

void StatsView::UpdateExp(float value) {
    if (XPBar) XPBar->Set(value, false);
}

void StatsView::UpdateLevel(int level) {
    if (XPLevel) XPLevel->SetText(std::to_string(level));
}

void StatsView::UpdateFuel(int value) {
    if (FuelLabel) FuelLabel->SetValueAnimated(value, true);
}

void StatsView::UpdateRepairs(int value) {
    if (RepairsLabel) RepairsLabel->SetValueAnimated(value, true);
}

void StatsView::UpdateMoney(int value) {
    if (MoneyLabel) MoneyLabel->SetValueAnimated(value, true);
}

void StatsView::UpdateBombs(BombType bombType, int amount) {
    if (LabelCounterEffect* label = BombLabelByType(bombType))
        label->SetValueAnimated(amount, true);
}

// With three labels, kinds 1 to 3 map to elements 0 to 2; kind 0 gives index -1 and kind 4 gives
// index 3, and both return null. Callers must therefore check the result.
LabelCounterEffect* StatsView::BombLabelByType(BombType bombType) const {
    const int index = static_cast<int>(bombType) - 1;
    if (index < 0 || index >= static_cast<int>(BombsLabels.size())) return nullptr;
    return BombsLabels[static_cast<std::size_t>(index)].get();
}

void ResourcesView::Start() {
    // The base goes first: it fills the fuel and repair labels, against which later gains are
    // measured.
    StatsView::Start();
    SaveData& progress = SaveData::Instance();
    _switchConnection =
        progress.OnBombSwitchedSignal.Connect([this](BombType type) { OnBombSwitched(type); });
    _levelEnded = SignalProvider::OnLevelEndedSignal.Connect([this] { OnLevelEnded(); });
    // The saved choice may have run out of bombs; the marker then starts on the base bomb.
    const BombType selected =
        progress.HasBombs(progress.SelectedBomb) ? progress.SelectedBomb : BombType::BombBase;
    if (MarkerTween) {
        const engine::Vector3 at =
            GetBombPos(selected) + engine::Vector3{MarkerOffset.x, MarkerOffset.y, 0};
        MarkerTween->transform().SetLocalPosition(at);
        // Both ends get the same point, so the tween has nowhere to move the marker until the
        // first switch.
        MarkerTween->from = MarkerTween->to = at;
    }
}

// These are local positions that OnBombSwitched and Start give to the marker, so the icons and the
// marker need parents that share one coordinate space. A missing icon yields the zero vector,
// which leaves the marker at its bare offset.
engine::Vector3 ResourcesView::GetBombPos(BombType bombType) const {
    if (bombType == BombType::BombBase)
        return BaseBombView ? BaseBombView->transform().localPosition() : engine::Vector3{};
    const LabelCounterEffect* label = BombLabelByType(bombType);
    return label ? label->transform().localPosition() : engine::Vector3{};
}

void ResourcesView::OnBombSwitched(BombType bombType) {
    if (!MarkerTween) return;
    // The slide starts from where the tween is now, so a switch in the middle of a slide carries
    // on without a jump. Both ends are set before the rewind and the play.
    MarkerTween->from = MarkerTween->value();
    MarkerTween->to = GetBombPos(bombType) + engine::Vector3{MarkerOffset.x, MarkerOffset.y, 0};
    MarkerTween->ResetToBeginning();
    MarkerTween->PlayForward();
}

void ResourcesView::OnDestroy() {
    StatsView::OnDestroy();
    _switchConnection.Disconnect();
    _levelEnded.Disconnect();
}

void ResourcesView::OnLevelEnded() {
    ShowResources();
}

void ResourcesView::UpdateFuel(int value) {
    // The gain is taken before the base call, which sets the label moving to the new value. From 3
    // to 5 it is 2 and the animator launches; from 3 to 2 it is -1 and only the label changes.
    // Without a label the gain counts as 0.
    const int grown = FuelLabel ? value - FuelLabel->CurrentValue() : 0;
    StatsView::UpdateFuel(value);
    if (grown > 0 && FuelAnimator) FuelAnimator->Launch(grown);
}

void ResourcesView::UpdateRepairs(int value) {
    // Measured before the base call for the same reason as in UpdateFuel; spending repairs
    // launches nothing.
    const int grown = RepairsLabel ? value - RepairsLabel->CurrentValue() : 0;
    StatsView::UpdateRepairs(value);
    if (grown > 0 && RepairAnimator) RepairAnimator->Launch(grown);
}

}  // namespace Skivra::UI
