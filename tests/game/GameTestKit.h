#pragma once

#include <string>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameTestFixture.h"
#include "game/data/UserSettings.h"
#include "game/elements/SceneElement.h"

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

    // Solid ground, tagged and layered as a level's, with its surface at y = top.
    static engine::GameObject& MakeGround(float top = 0, float fromX = -50, float toX = 50) {
        engine::GameObject* go = engine::CreateGameObject("Ground");
        go->SetTag("Ground");
        go->SetLayer(Layer("Ground"));
        go->AddComponent<engine::PolygonCollider2D>().points = {
            {fromX, top}, {toX, top}, {toX, top - 4}, {fromX, top - 4}};
        return *go;
    }
    // A scene element with a box collider on a kinematic body, which stays where it is put.
    static SceneElement& MakeTarget(std::string name, engine::Vector2 at, engine::Vector2 size,
                                    std::string_view layer = "Enemy", float health = 100,
                                    SceneElementType type = SceneElementType::Unit) {
        engine::GameObject* go = engine::CreateGameObject(std::move(name));
        go->SetActive(false);
        go->transform().SetPosition({at.x, at.y, 0});
        go->SetLayer(Layer(layer));
        go->AddComponent<engine::Rigidbody2D>().bodyType = engine::RigidbodyType2D::Kinematic;
        go->AddComponent<engine::BoxCollider2D>().size = size;
        auto& element = go->AddComponent<SceneElement>();
        element.MaxHealth = health;
        element.Type = type;
        element.UsePool = false;
        go->SetActive(true);
        return element;
    }
};

}  // namespace Skivra::testing
