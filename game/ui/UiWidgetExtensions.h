#pragma once

#include <functional>
#include <string>

#include "engine/math/Vector.h"
#include "engine/ui/EventList.h"

namespace engine {
class UIButton;
class UILocalize;
class UITweener;
class TweenPosition;
class TweenRotation;
}  // namespace engine

// Small operations on the toolkit's widgets the screens repeat.
namespace BrimoLib::UI::Extensions::UiWidgetExtensions {

// A new key, shown at once.
void ChangeKey(engine::UILocalize& localize, std::string newKey);
// Forward, back at its start.
void ResetToBeginningAbsolute(engine::UITweener& tweener);
// Back at its start, playing forward.
void ResetAndPlay(engine::UITweener& tweener);
// From where it is now to newTo, playing forward from the start.
void ResetTo(engine::TweenPosition& tweener, engine::Vector3 newTo);
void ResetTo(engine::TweenRotation& tweener, engine::Vector3 newTo);
void Reset(engine::TweenPosition& tweener, engine::Vector3 newFrom, engine::Vector3 newTo);
void Reset(engine::TweenRotation& tweener, engine::Vector3 newFrom, engine::Vector3 newTo);
// The button's click callbacks: only this one, one more, one less, none.
void SetOnClick(engine::UIButton& btn, engine::EventList::Function callback);
engine::EventList::Id AddOnClick(engine::UIButton& btn, engine::EventList::Function callback);
void RemoveOnClick(engine::UIButton& btn, engine::EventList::Id id);
void ClearClickCallbacks(engine::UIButton& btn);

}  // namespace BrimoLib::UI::Extensions::UiWidgetExtensions
