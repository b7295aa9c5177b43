/*
 * Moves the map's selection by whole eras when a mapped key goes down. The constructor collects
 * the first level of each era once from the given handles, and Handle picks one of these four
 * slots from the selected level and the key's step.
 */
#include "game/ui/MapNavigationProcessor.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/UIKeyNavigation.h"
#include "game/ui/LevelView.h"

namespace UI::MainMenu::Map {

MapNavigationProcessor::MapNavigationProcessor(
    const BrimoLib::InputTools::IInputDispatcher& inputer,
    const std::vector<engine::Handle<Skivra::UI::LevelView>>& levels)
    : InputEventProcessor(inputer), _levels(levels) {
    for (auto& level : _levels) {
        if (!level) continue;
        const int idx = level->Idx();
        // Levels 1, 11, 21 and 31 pass and fill slots 0 to 3; 41 would give slot 4, outside the
        // array, and is skipped.
        if (idx < 1 || (idx - 1) % 10 != 0 || idx / 10 >= static_cast<int>(_groupLevels.size()))
            continue;
        _groupLevels[idx / 10] = engine::Handle<engine::UIKeyNavigation>(
            level->gameObject().GetComponent<engine::UIKeyNavigation>());
    }
}

void MapNavigationProcessor::Handle(std::span<const QueuedEvent> evs) {
    for (const auto& keyDown : GetKeysDown(evs)) {
        auto jump = _keyMap.find(keyDown.Key);
        if (jump == _keyMap.end()) continue;
        Skivra::UI::LevelView* selected = Skivra::UI::LevelView::Selected.get();
        const int era = selected ? selected->Idx() / 10 : 0;
        // From level 15 (era 1) the right key gives 2, so level 21; from level 5 the left key
        // gives -1, clamped to 0, so level 1. With nothing selected, era 0 is assumed.
        const int group = std::clamp(jump->second + era, 0, 3);
        if (engine::UIKeyNavigation* target = _groupLevels[group].get()) target->Select();
        // Only the first mapped key of a batch counts, even when its slot is empty.
        return;
    }
}

}  // namespace UI::MainMenu::Map
