#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"

namespace engine {
class UILabel;
}

namespace Skivra::UI {

// One level's button on the campaign map; the object's name is the level's scene name
// ("Level 1" ... "Level 40"). It shows whether the level is passed, still locked, the next to
// play or selected.
class LevelView : public engine::Component {
public:
    enum class LevelState { Completed = 0, Unavailable = 1, Selected = 2, Next = 3, OneTime = 4 };

    engine::Handle<LevelView> NextLevelView;
    engine::Handle<engine::UILabel> IdxLabel;
    LevelState State = LevelState::Unavailable;

    static inline engine::Handle<LevelView> Selected;
    static inline engine::Signal<LevelView*> OnLevelSelectedSignal;
    static const std::map<LevelState, std::string> Sprites;

    static void Register();

    const std::string& Level() const;
    // The first run of digits in the name; 0 when there is none. Worked out once.
    int Idx();
    void SetLevel(const std::string& name);
    void UpdateLabel();
    void SetState(LevelState state);
    void SetSelected(bool isSelected);
    void SetDefaultState(LevelState state) { _defaultState = state; }
    LevelState DefaultState() const { return _defaultState; }
    bool IsDefaultState(LevelState state) const { return _defaultState == state; }
    bool IsPassed() const { return IsDefaultState(LevelState::Completed); }
    void SetPassed(bool isLevelPassed);
    void MarkNextLevel();
    void MarkAsOneTime() { _defaultState = LevelState::OneTime; }
    void Select() { Selected = engine::Handle<LevelView>(this); }
    void OnBtnClick();
    void OnLevelSelected(LevelView* view);

    void Start() override;
    void OnDestroy() override;

private:
    int _idx = -1;
    LevelState _defaultState = LevelState::Unavailable;
    engine::Connection _onSelected;
};

}  // namespace Skivra::UI
