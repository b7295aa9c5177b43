#pragma once

#include <string>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/physics/LayerMask.h"
#include "game/GameTestFixture.h"
#include "game/data/UserSettings.h"

namespace Skivra::testing {

// The game test with what the element, weapon and plane tests share: settings at their
// initial values (Normal difficulty), a fixed random seed, and templates written in the test.
class PlayTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UserSettings::Instance() = UserSettings::CreateNew();
        engine::Random::InitState(17);
    }

    // A template written in the test, by resource path.
    void AddTemplate(const std::string& path, const std::string& json) {
        files["resources/" + path + ".json"] = json;
    }
    static const engine::Template& Load(std::string_view path) {
        const engine::Template* t = engine::Resources::Load(path);
        EXPECT_NE(t, nullptr) << path;
        return *t;
    }
    static int Layer(std::string_view name) { return engine::LayerMask::NameToLayer(name); }
};

}  // namespace Skivra::testing
