/*
 * Turns stick and trigger axes into steering, bombing, bomb switching and boosting. The listener
 * remembers the last stick direction and each trigger's pressed state between frames, so steering
 * persists while triggers act only on a change.
 */
#include "game/input/GamepadInputListener.h"

#include <cmath>

#include "engine/input/Input.h"
#include "game/input/CustomCursorController.h"
#include "game/input/GamepadSettings.h"

namespace Skivra {

using BrimoLib::UI::Gamepad::GamepadSettings;
using engine::Input;

GamepadInputListener::GamepadInputListener(CustomCursorController* cursor, Skivra::Airplane& plane)
    : InputListenerBase(plane),
      _rightTrigger{GamepadSettings::RightTrigger},
      _leftTrigger{GamepadSettings::LeftTrigger} {
    if (cursor) cursor->SetActive(false);
}

void GamepadInputListener::Update() {
    const float h = Input::GetAxis(GamepadSettings::LeftStickHorizontal);
    const float v = Input::GetAxis(GamepadSettings::LeftStickVertical);
    // One axis past the threshold replaces the whole pair, so the direction never mixes old and
    // new readings.
    if (std::fabs(h) > GamepadSettings::StickThreshold ||
        std::fabs(v) > GamepadSettings::StickThreshold)
        _cachedDirection = {h, v};
    LookAlong(_cachedDirection);
    InputListenerBase::Update();
}

// Stores the new state as it compares, so a second call in the same frame would miss the edge.
// Readings of 0, 0.3, 0.8, 0 return 0, +1, 0, -1.
int GamepadInputListener::Trigger::Edge() {
    const bool pressed = Input::GetAxis(Axis) > 0;
    if (pressed == IsActive) return 0;
    IsActive = pressed;
    return pressed ? 1 : -1;
}

void GamepadInputListener::HandleBombs() {
    InputListenerBase::HandleBombs();
    if (const int edge = _rightTrigger.Edge(); edge > 0)
        StartBombing();
    else if (edge < 0)
        StopBombing();
}

void GamepadInputListener::HandleActiveBombSwitch() {
    const float value = Input::GetAxis(GamepadSettings::RightStickHorizontal);
    // The time threshold is asked only while the stick is pushed, so a resting stick cannot use up
    // a switch.
    if (std::fabs(value) >= GamepadSettings::StickThreshold && _stickThreshold.Activate())
        SwitchBomb(value >= 0 ? +1 : -1);
}

void GamepadInputListener::HandleConsumables() {
    InputListenerBase::HandleConsumables();
    if (const int edge = _leftTrigger.Edge()) SetBoost(edge > 0);
}

}  // namespace Skivra
