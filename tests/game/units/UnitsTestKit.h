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

    // A level scene "Level 3" of the shared skeleton (its game master makes the plane from a
    // small test template and takes `master`'s fields; keep the plane above the ground at
    // y = 0), with the objects given, loaded now.
    void LoadLevel(const std::string& objects = "",
                   const std::string& master = R"({"PlaneInitialPosition": [0, 8, 0]})") {
        files["resources/Planes/Plane1.json"] = R"({"name": "Plane1", "tag": "PlayerPlane",
            "layer": "Player", "components": [{"type": "Rigidbody2D", "gravityScale": 0},
              {"type": "BoxCollider2D", "size": [1, 0.5], "isTrigger": true},
              {"type": "Airplane", "MaxHealth": 100, "BaseSpeed": 0, "MaxSpeed": 1,
               "MaxHeight": 100}]})";
        files["scenes/Level 3.json"] = R"({"objects": [{"template": "Level/Skeleton",
            "name": "Level", "override": {"GameMaster:GameMaster": )" +
                                       master + "}}" + (objects.empty() ? "" : ", " + objects) +
                                       "]}";
        app->scenes().LoadSceneNow("Level 3");
    }

    template <class T>
    T& Spawn(const std::string& path, engine::Vector3 at = {}) {
        engine::GameObject* go = engine::Instantiate(Load(path), at);
        T* t = go->GetComponentInChildren<T>(true);
        EXPECT_NE(t, nullptr) << path;
        return *t;
    }
};

}  // namespace Skivra::testing
