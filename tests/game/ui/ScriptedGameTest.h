#pragma once

#include <fstream>
#include <string>

#include "engine/host/EngineSystems.h"
#include "game/GameTestFixture.h"

namespace Skivra::testing {

// A game test whose input comes from a script (the lines --input takes), counted in frames
// from the moment the script is given.
class ScriptedGameTest : public GameTest {
protected:
    void Script(const std::string& text) {
        const auto path = dataDir() / "input.txt";
        std::ofstream(path) << text;
        app = std::make_unique<engine::Application>(engine::Application::Settings{true, 1.0 / 60});
        engine::HostSettings host;
        host.inputScript = path;
        engine::AddEngineSystems(*app, host);
    }
    std::string ActiveScene() const { return app->scenes().GetActiveScene().name(); }
};

}  // namespace Skivra::testing
