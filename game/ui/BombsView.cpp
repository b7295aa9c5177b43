#include "game/ui/BombsView.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UIToggle.h"
#include "game/data/SaveData.h"

namespace Skivra::UI {

void BombsView::Register() {
    engine::Registry::Register<BombsView>("BombsView", [](engine::Fields<BombsView>& f) {
        f.Field("_toggles", &BombsView::_toggles);
    });
}

void BombsView::Start() {
    SaveData& progress = SaveData::Instance();
    // Spending the last bomb of a kind falls back on another; a tap on a kind in stock
    // selects it. A tap on a kind with none left changes nothing, and neither does the toggle.
    _spent = progress.OnBombSwitchedSignal_2.Connect([this](BombType t) { OnBombSwitched(t); });
    _switched = progress.OnBombSwitchedSignal.Connect([this](BombType t) { OnBombSwitched(t); });
    OnBombSwitched(progress.HasBombs(progress.SelectedBomb) ? progress.SelectedBomb
                                                            : BombType::BombBase);
}

void BombsView::OnDestroy() {
    _spent.Disconnect();
    _switched.Disconnect();
}

engine::UIToggle* BombsView::ToggleOf(BombType bombType) const {
    const auto index = static_cast<std::size_t>(bombType);
    return index < _toggles.size() ? _toggles[index].get() : nullptr;
}

void BombsView::OnBombSwitched(BombType bombType) {
    if (engine::UIToggle* toggle = ToggleOf(bombType)) toggle->Set(true);
}

}  // namespace Skivra::UI
