#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/input/KeyCode.h"
#include "game/input/InputEventProcessor.h"

namespace engine {
class UIKeyNavigation;
}

namespace Skivra::UI {
class LevelView;
}

namespace UI::MainMenu::Map {

// The bumpers of the gamepad jump between the map's four eras of ten levels: the left one to
// the first level of the era before the selected level's, the right one to the era after.
// The era of a level is its number divided by ten, so level 10 counts with the second era.
class MapNavigationProcessor : public BrimoLib::InputTools::InputEventProcessor {
public:
    MapNavigationProcessor(const BrimoLib::InputTools::IInputDispatcher& inputer,
                           const std::vector<engine::Handle<Skivra::UI::LevelView>>& levels);

    // The first level of each era (1, 11, 21, 31); null where the map has none.
    const std::array<engine::Handle<engine::UIKeyNavigation>, 4>& GroupLevels() const {
        return _groupLevels;
    }

protected:
    void Handle(std::span<const QueuedEvent> evs) override;

private:
    std::vector<engine::Handle<Skivra::UI::LevelView>> _levels;
    std::map<engine::KeyCode, int> _keyMap{{engine::KeyCode::JoystickButton4, -1},
                                           {engine::KeyCode::JoystickButton5, 1}};
    std::array<engine::Handle<engine::UIKeyNavigation>, 4> _groupLevels;
};

}  // namespace UI::MainMenu::Map
