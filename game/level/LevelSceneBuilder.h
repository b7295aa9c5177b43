#pragma once

#include <string_view>

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "game/level/LevelRecord.h"

namespace Skivra {

// Expands a level record into its level scene: the shared skeleton ("Level/Skeleton") with
// the record's game-master, camera, wreck-limit and ground values; the backdrop, hills,
// clouds and ground art of its theme, each reaching past what the camera can show from
// anywhere inside its limits at any window shape up to MaxAspect; the ground path, the
// placed units, buildings, trees and props, the scattering tiles, the spawners, the pickup
// spawner, the borders beyond both ends, the catcher under the ground, the seas and the finish
// line.
class LevelSceneBuilder {
public:
    // The widest window the backdrop fills (width / height); 21:9 is 2.33.
    static constexpr float MaxAspect = 3.6f;
    // How far in front of the ground the skeleton's camera stands.
    static constexpr float CameraDistance = 14.5f;

    // The scene's JSON ({"objects": [...]}) for a record that was read without a fault.
    static engine::Json Build(const LevelRecord& record);

    // The scene format "level": reads the record a level scene file holds and builds its
    // scene, or names the fault ("gm.durationMin: a Survive level needs ...").
    static engine::SceneRead Expand(std::string_view sceneName, const engine::Json& file);
};

}  // namespace Skivra
