/*
 * Turns a stick's axis into steps: the base class gets the update interval, and OnUpdate runs at
 * most one of the two actions.
 */
#include "game/ui/StickNavigationProcessor.h"

#include <cmath>

#include "engine/input/Input.h"

namespace UI::MainMenu::Shop {

StickNavigationProcessor::StickNavigationProcessor(
    std::string axis, std::function<void()> onPositive, std::function<void()> onNegative,
    const BrimoLib::InputTools::IInputDispatcher& inputer, float updateTime)
    : InputEventProcessor(inputer, engine::WaitForSeconds{updateTime}),
      _axis(std::move(axis)),
      _onPositive(std::move(onPositive)),
      _onNegative(std::move(onNegative)) {}

void StickNavigationProcessor::OnUpdate() {
    if (!IsActive()) return;
    const float value = engine::Input::GetAxis(_axis);
    // A value of exactly DeadZone still counts as rest; beyond it, the sign alone picks the
    // action.
    if (std::fabs(value) <= DeadZone) return;
    const auto& action = value >= 0 ? _onPositive : _onNegative;
    if (action) action();
}

}  // namespace UI::MainMenu::Shop
