/*
 * Plays a list of hints against one running clock. Update adds game time to the timer, compares it
 * with the Time of the entry at _numStep and, once that is due, lets SetStep replace the hint and
 * moves on by one. Only the next entry is looked at, so the list has to be in ascending order of
 * Time. The end of the list and the end of the level both go through TheEnd, which clears the hint
 * and switches the component off.
 */
#include "game/tutorial/TimedTutorialHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/foundation/SignalProvider.h"
#include "game/tutorial/HintLabel.h"
#include "game/tutorial/SceneTutorialAdapter.h"
#include "game/tutorial/TutorialReport.h"

namespace Skivra::Tutorial {

void TimedTutorialHandler::Start() {
    // Nothing to show: the handler has no step to wait for. (Checked at the start, so a
    // handler made in code may be given its steps first.)
    if (_data.empty()) {
        engine::Log::Warning("TimedTutorialHandler on \"" + gameObject().name() +
                             "\" has no steps; it is switched off");
        SetEnabled(false);
        return;
    }
    _levelEnded = SignalProvider::OnLevelEndedSignal.Connect([this] { TheEnd(); });
    _menuClosed = SignalProvider::OnIngameMenuCloseSignal.Connect(
        [this] { HintLabel::Refresh(_currentLabel.get()); });
}

void TimedTutorialHandler::OnDestroy() {
    // The connected lambdas hold this and the signals outlive the handler, so both connections are
    // cut here.
    _levelEnded.Disconnect();
    _menuClosed.Disconnect();
}

void TimedTutorialHandler::Update() {
    if (_numStep >= static_cast<int>(_data.size())) return;
    _timer += engine::Time::deltaTime();  // game time: the timetable stops while paused
    // One entry at most is handled per update: if the timer jumps to 3.5 past entries at 2 and 3,
    // the second follows on the next update.
    if (_timer < _data[static_cast<std::size_t>(_numStep)].Time) return;
    SetStep();
    ++_numStep;
    // The last entry is cleared in the same update that shows it, so the list should close with an
    // End entry. A hint at 10 followed by an End at 15 stays for 5 seconds.
    if (_numStep >= static_cast<int>(_data.size())) TheEnd();
}

void TimedTutorialHandler::ClearHint() {
    HintLabel::Clear(_currentLabel, _currentHighlight);
}

void TimedTutorialHandler::SetStep() {
    // Runs before the checks below, so an End entry or a skipped one still takes the previous hint
    // away.
    ClearHint();
    const TimedTutorialClass& step = _data[static_cast<std::size_t>(_numStep)];
    if (step.End) {
        TutorialReport::Shown("timed", _numStep, "");
        return;
    }
    engine::GameObject* highlight = step.HighlightTarget.get();
    if (!highlight) {
        // A hint must point at something; one that does not is left out.
        engine::Log::Warning("Tutorial step " + std::to_string(_numStep) + " (\"" +
                             step.LocalizeKey + "\") has no highlight; skipped");
        return;
    }
    if (_prefabLabel) {
        engine::Transform* container = _container.get();
        // The adapter is searched for from the container upwards; without a container or an
        // adapter the key is used unchanged.
        const auto* adapter =
            container ? container->gameObject().GetComponentInParent<UI::SceneTutorialAdapter>()
                      : nullptr;
        const std::string key = adapter ? adapter->KeyFor(step.LocalizeKey) : step.LocalizeKey;
        _currentLabel = HintLabel::Make(*_prefabLabel, container, key);
        TutorialReport::Shown("timed", _numStep, key);
    }
    _currentHighlight = highlight;
    highlight->SetActive(true);
}

void TimedTutorialHandler::TheEnd() {
    // Moving the index past the last entry keeps Update idle even if the component is enabled
    // again.
    _numStep = static_cast<int>(_data.size());
    ClearHint();
    SetEnabled(false);
}

void TimedTutorialHandler::Register() {
    engine::Registry::Record<TimedTutorialClass>(
        "TimedTutorialClass", [](engine::Fields<TimedTutorialClass>& f) {
            f.Field("Time", &TimedTutorialClass::Time);
            f.Field("LocalizeKey", &TimedTutorialClass::LocalizeKey);
            f.Field("HighlightTarget", &TimedTutorialClass::HighlightTarget);
            f.Field("End", &TimedTutorialClass::End);
        });
    engine::Registry::Register<TimedTutorialHandler>(
        "TimedTutorialHandler", [](engine::Fields<TimedTutorialHandler>& f) {
            f.Field("_prefabLabel", &TimedTutorialHandler::_prefabLabel);
            f.Field("_container", &TimedTutorialHandler::_container);
            f.Field("_data", &TimedTutorialHandler::_data);
        });
}

}  // namespace Skivra::Tutorial
