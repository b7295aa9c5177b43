#pragma once

#include <array>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/ui/LevelView.h"
#include "game/ui/MapNavigationProcessor.h"

namespace engine {
class UIButton;
}

namespace Skivra::UI {

// The campaign map: each time it shows it marks the passed levels, finds the next level to
// play (the first gap after a passed level, else "Level 1"), selects it, and lets the start
// button start only a passed level or that next one. A level whose scene the game does not
// have yet stays locked: it is never the next level and never starts.
class LevelsManager : public engine::Component {
public:
    // Levels that are marked apart once they are passed.
    static constexpr std::array<int, 3> OneTimeLevels{9, 24, 37};

    engine::Handle<engine::UIButton> StartBtn;

    static void Register();

    void InitalizeLevels();
    void OnLevelSelected(LevelView* levelView);

    LevelView* CurrentLevel() const { return _currentLevel.get(); }
    const std::vector<engine::Handle<LevelView>>& Levels() const { return _levels; }
    const ::UI::MainMenu::Map::MapNavigationProcessor* Navigator() const {
        return _navigator.get();
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // A level whose scene is not in the game yet cannot be played, whatever the progress says.
    bool IsAuthored(const LevelView* level) const { return _authored.contains(level); }

    engine::Handle<LevelView> _currentLevel;
    std::vector<engine::Handle<LevelView>> _levels;
    std::unique_ptr<::UI::MainMenu::Map::MapNavigationProcessor> _navigator;
    engine::Connection _onSelected;
    std::set<const LevelView*> _authored;
};

}  // namespace Skivra::UI
