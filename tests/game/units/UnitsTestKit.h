#pragma once

#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameTestKit.h"
#include "game/elements/PlayableElement.h"
#include "game/foundation/Constants.h"

namespace Skivra::testing {

// A game test with the player's plane (a plain damageable element tagged "PlayerPlane" on the
// Player layer, flying nowhere) and a level camera looking at the origin.
class UnitsTest : public PlayTest {
protected:
    UnitsTest() {
        AddTemplate("Test/Camera", R"({"name": "Main Camera", "tag": "MainCamera",
            "position": [0, 0, -10], "components": [{"type": "Camera", "fieldOfView": 60}]})");
    }

    PlayableElement& MakePlane(engine::Vector3 at, float health = 100) {
        engine::GameObject* go = engine::CreateGameObject("Plane");
        go->SetActive(false);
        go->SetTag(Constants::PlayerTag);
        go->SetLayer(Layer("Player"));
        go->transform().SetPosition(at);
        auto& body = go->AddComponent<engine::Rigidbody2D>();
        body.gravityScale = 0;
        auto& box = go->AddComponent<engine::BoxCollider2D>();
        box.size = {1, 0.5f};
        box.isTrigger = true;
        auto& plane = go->AddComponent<PlayableElement>();
        plane.MaxHealth = health;
        go->SetActive(true);
        return plane;
    }
    // The camera sees about ±10 x ±5.8 around the origin at depth 0.
    engine::GameObject& MakeCamera() { return *engine::Instantiate(Load("Test/Camera")); }

    template <class T>
    T& Spawn(const std::string& path, engine::Vector3 at = {}) {
        engine::GameObject* go = engine::Instantiate(Load(path), at);
        T* t = go->GetComponentInChildren<T>(true);
        EXPECT_NE(t, nullptr) << path;
        return *t;
    }
};

}  // namespace Skivra::testing
