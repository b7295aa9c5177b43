/*
 * A level button that keeps two states: State is what it shows now, and _defaultState is what it
 * falls back to when another level is selected. A click dispatches one static signal that each
 * started view hears, so the chosen view draws itself selected and the others return to their
 * defaults. Selected is shared by all views too.
 */
#include "game/ui/LevelView.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/level/ProjectUtils.h"

namespace Skivra::UI {

// SetState reads this with at(), which throws for a missing key, so a new state needs its entry
// here.
const std::map<LevelView::LevelState, std::string> LevelView::Sprites{
    {LevelState::Completed, "LevelCompleted"}, {LevelState::Unavailable, "LevelUnavailable"},
    {LevelState::Selected, "SelectedLevel"},   {LevelState::Next, "CurrentLevel"},
    {LevelState::OneTime, "LevelCompleted"},
};

void LevelView::Register() {
    engine::Registry::Register<LevelView>("LevelView", [](engine::Fields<LevelView>& f) {
        f.Field("NextLevelView", &LevelView::NextLevelView);
        f.Field("IdxLabel", &LevelView::IdxLabel);
        f.Message("OnBtnClick", &LevelView::OnBtnClick);
    });
}

const std::string& LevelView::Level() const {
    return gameObject().name();
}

int LevelView::Idx() {
    // A negative _idx means not worked out yet; 0 is a valid result and is kept as well.
    if (_idx < 0) _idx = ProjectUtils::GetLevelIdx(Level());
    return _idx;
}

void LevelView::SetLevel(const std::string& name) {
    gameObject().SetName(name);
    _idx = -1;
    UpdateLabel();
}

void LevelView::UpdateLabel() {
    if (engine::UILabel* label = IdxLabel.get()) {
        // Reads the number from the name afresh, not through _idx. A name that gives 0 leaves the
        // label blank.
        const int idx = ProjectUtils::GetLevelIdx(Level());
        label->SetText(idx > 0 ? std::to_string(idx) : "");
    }
}

void LevelView::SetState(LevelState state) {
    State = state;
    const std::string& sprite = Sprites.at(state);
    // The normal and disabled sprites are set alike, so the level's picture is the same whether
    // its button is enabled or not.
    if (auto* button = GetComponent<engine::UIButton>()) {
        button->normalSprite = sprite;
        button->disabledSprite = sprite;
        button->UpdateVisuals();
    }
    if (auto* picture = GetComponent<engine::UISprite>()) {
        picture->spriteName = sprite;
        picture->MakePixelPerfect();
    }
}

void LevelView::SetSelected(bool isSelected) {
    SetState(isSelected ? LevelState::Selected : _defaultState);
}

// Replaces whatever default was there, including Next and OneTime, so those marks must be set
// again after this call.
void LevelView::SetPassed(bool isLevelPassed) {
    _defaultState = isLevelPassed ? LevelState::Completed : LevelState::Unavailable;
    SetState(_defaultState);
}

// The view shows as selected but remembers Next, the look it returns to once another level is
// clicked. No signal is sent, so the other views are not redrawn and the caller updates what
// depends on the selection.
void LevelView::MarkNextLevel() {
    _defaultState = LevelState::Next;
    Select();
    SetState(LevelState::Selected);
}

void LevelView::OnBtnClick() {
    // Handlers run by this dispatch still find the previous view in Selected; they should use the
    // view passed to them.
    OnLevelSelectedSignal.Dispatch(this);
    Select();
}

void LevelView::OnLevelSelected(LevelView* view) {
    SetSelected(view == this);
}

void LevelView::Start() {
    UpdateLabel();
    _onSelected = OnLevelSelectedSignal.Connect([this](LevelView* view) { OnLevelSelected(view); });
    if (auto* button = GetComponent<engine::UIButton>())
        button->onClick.Add(this, &LevelView::OnBtnClick);
}

void LevelView::OnDestroy() {
    _onSelected.Disconnect();
    // Another view may have been selected since, and its handle must stay.
    if (Selected.get() == this) Selected = {};
}

}  // namespace Skivra::UI
