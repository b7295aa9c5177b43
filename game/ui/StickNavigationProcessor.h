#pragma once

#include <functional>
#include <string>

#include "game/input/InputEventProcessor.h"

namespace UI::MainMenu::Shop {

// Reads a stick's axis once per update interval and steps a value: right (or up) runs the
// positive action, left the negative one, nothing within the dead zone. Holding the stick
// therefore steps once per interval. Key events are not its business.
class StickNavigationProcessor : public BrimoLib::InputTools::InputEventProcessor {
public:
    static constexpr float DeadZone = 0.1f;

    StickNavigationProcessor(std::string axis, std::function<void()> onPositive,
                             std::function<void()> onNegative,
                             const BrimoLib::InputTools::IInputDispatcher& inputer,
                             float updateTime);

    void OnUpdate() override;

protected:
    void Handle(std::span<const QueuedEvent>) override {}

private:
    std::string _axis;
    std::function<void()> _onPositive;
    std::function<void()> _onNegative;
};

}  // namespace UI::MainMenu::Shop
