#pragma once

#include "engine/core/Handle.h"
#include "game/elements/SceneElement.h"

namespace Skivra {

class UnitSpawner;

// A destructible building whose unit spawner runs only while the building is on screen.
class Barracks : public SceneElement {
public:
    void Awake() override;
    void OnVisibilityChange(bool isVisible) override;

    UnitSpawner* spawner() const { return _spawner.get(); }

    static void Register();

private:
    engine::Handle<UnitSpawner> _spawner;
};

}  // namespace Skivra
