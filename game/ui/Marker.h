#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "game/level/LevelUiHooks.h"

namespace Skivra::UI {

// A plain marker over a level target: every frame it moves to where the target (plus its
// offset) is on screen, and it goes away with the target.
class Marker : public engine::Component, public ITargetMarker {
public:
    bool IsActive = true;

    static void Register();

    void Attach(SceneElement* element, engine::Vector2 offset) override;
    void LateUpdate() override;

private:
    engine::Handle<SceneElement> _target;
    engine::Vector2 _offset;
};

}  // namespace Skivra::UI
