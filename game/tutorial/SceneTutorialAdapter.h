#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/foundation/MenuEnums.h"
#include "game/input/InputProfileCommands.h"

namespace Skivra::UI {

// Switches the hints under it to the wording of the controls in use: every localised label
// among its active children gets a prefix in front of its key ("TutorMove" ->
// "GamepadTutorMove"), and hints made under it later ask KeyFor. Gamepad play reads the
// "Gamepad" texts, the touch controls the "Touch" texts; keyboard and mouse keep the keys.
class SceneTutorialAdapter : public engine::Component {
public:
    static constexpr const char* GamepadPrefix = "Gamepad";
    static constexpr const char* TouchPrefix = "Touch";

    void Awake() override;

    // The key of a hint in the wording of the controls in use.
    std::string KeyFor(const std::string& key) const { return _prefix + key; }
    // The prefix for the touch controls or an input mode.
    static std::string PrefixFor(bool touch, InputMode mode);

    // The input profile the game publishes.
    std::shared_ptr<BrimoLib::Commands::KeyProfile> Profile() const;

    static void Register();

private:
    std::string _prefix;
};

}  // namespace Skivra::UI
