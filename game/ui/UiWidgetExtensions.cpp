/*
 * Short helpers that restart tweens and manage a button's click list. The tween helpers build on
 * one another: the Reset and ResetTo overloads go through ResetFromTo, which sets the end points
 * and calls ResetAndPlay, which in turn rewinds before playing forward.
 */
#include "game/ui/UiWidgetExtensions.h"

#include "engine/ui/TweenTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILocalize.h"

namespace BrimoLib::UI::Extensions::UiWidgetExtensions {
namespace {

// A template because from and to belong to the concrete tween types, not to UITweener. Both are
// set before the restart, so the rewind already uses the new start.
template <class Tween>
void ResetFromTo(Tween& tweener, engine::Vector3 newFrom, engine::Vector3 newTo) {
    tweener.from = newFrom;
    tweener.to = newTo;
    ResetAndPlay(tweener);
}

}  // namespace

void ChangeKey(engine::UILocalize& localize, std::string newKey) {
    localize.SetKey(std::move(newKey));
}

void ResetToBeginningAbsolute(engine::UITweener& tweener) {
    // The direction is set to forward first, so the rewind that follows is done for a forward run.
    tweener.Play(true);
    tweener.ResetToBeginning();
}

void ResetAndPlay(engine::UITweener& tweener) {
    ResetToBeginningAbsolute(tweener);
    tweener.PlayForward();
}

void ResetTo(engine::TweenPosition& tweener, engine::Vector3 newTo) {
    // value() is read while building the arguments, before the rewind can move the widget. A tween
    // halfway from 0 to 10 that is sent to 20 therefore restarts from 5, with no jump.
    ResetFromTo(tweener, tweener.value(), newTo);
}

void ResetTo(engine::TweenRotation& tweener, engine::Vector3 newTo) {
    ResetFromTo(tweener, tweener.value(), newTo);
}

void Reset(engine::TweenPosition& tweener, engine::Vector3 newFrom, engine::Vector3 newTo) {
    ResetFromTo(tweener, newFrom, newTo);
}

void Reset(engine::TweenRotation& tweener, engine::Vector3 newFrom, engine::Vector3 newTo) {
    ResetFromTo(tweener, newFrom, newTo);
}

void SetOnClick(engine::UIButton& btn, engine::EventList::Function callback) {
    btn.onClick.Set(std::move(callback));
}

// Keep the returned id: RemoveOnClick needs it to take out this one callback.
engine::EventList::Id AddOnClick(engine::UIButton& btn, engine::EventList::Function callback) {
    return btn.onClick.Add(std::move(callback));
}

void RemoveOnClick(engine::UIButton& btn, engine::EventList::Id id) {
    btn.onClick.Remove(id);
}

void ClearClickCallbacks(engine::UIButton& btn) {
    btn.onClick.Clear();
}

}  // namespace BrimoLib::UI::Extensions::UiWidgetExtensions
