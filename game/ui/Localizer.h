#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

// The game's language rule. The language stored in the user settings is the interface's; on
// the first start (none stored yet) a Russian system gives Russian and any other English,
// and the choice is saved.
class Localizer : public engine::Component {
public:
    static void Register();

    static void Initialize();
    // The key's text in the current language (a missing key is warned about and given back).
    static std::string Get(std::string_view key);

    void Awake() override { Initialize(); }
};
