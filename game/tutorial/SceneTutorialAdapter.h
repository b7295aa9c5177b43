#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "game/input/InputProfileCommands.h"

namespace Skivra::UI {

// Switches the hints under it to their gamepad wording: every localised label among its
// active children gets "Gamepad" in front of its key ("TutorMove" -> "GamepadTutorMove").
class SceneTutorialAdapter : public engine::Component {
public:
    static constexpr const char* GamepadPrefix = "Gamepad";

    void Awake() override;

    // The input profile the game publishes.
    std::shared_ptr<BrimoLib::Commands::KeyProfile> Profile() const;

    static void Register();
};

}  // namespace Skivra::UI
