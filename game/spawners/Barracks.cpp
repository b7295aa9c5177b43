/*
 * Ties a building's spawner to its visibility: Awake switches it off, and each visibility change
 * then sets it on or off. Both overrides run the SceneElement step first, and a building without a
 * spawner is accepted.
 */
#include "game/spawners/Barracks.h"

#include "engine/core/Reflection.h"
#include "game/spawners/UnitSpawner.h"

namespace Skivra {

void Barracks::Awake() {
    SceneElement::Awake();
    _spawner = GetComponent<UnitSpawner>();
    // Unseen until the first visibility news: the spawner waits for it.
    if (UnitSpawner* spawner = _spawner.get()) spawner->SetEnabled(false);
}

void Barracks::OnVisibilityChange(bool isVisible) {
    SceneElement::OnVisibilityChange(isVisible);
    if (UnitSpawner* spawner = _spawner.get()) spawner->SetEnabled(isVisible);
}

void Barracks::Register() {
    engine::Registry::Register<Barracks>(
        "Barracks", [](engine::Fields<Barracks>& f) { f.Inherit<SceneElement>(); });
}

}  // namespace Skivra
