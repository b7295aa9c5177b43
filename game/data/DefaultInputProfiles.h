#pragma once

#include <memory>

#include "game/data/InputProfile.h"
#include "game/foundation/MenuEnums.h"

// The bindings a profile starts with when the settings hold none for its mode (sensitivity
// 1). The gamepad leaves the direct bomb drops unbound.
class DefaultInputProfiles {
public:
    using Profile = BrimoLib::Settings::InputProfile<KeyEvent>;
    using Binds = BrimoLib::Settings::KeyBindArray<KeyEvent>;

    static Binds KeyboardBinds();
    static Binds GamepadBinds();
    static Binds BindsFor(InputMode mode);
    // A new profile of the mode with its default bindings.
    static std::shared_ptr<Profile> Create(InputMode mode);
};
