#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "game/elements/SceneElement.h"

namespace Skivra {

// A marked target of a KillTargets level: the element to destroy and where its marker sits
// relative to it.
struct EndgameTarget {
    engine::Handle<SceneElement> Element;
    engine::Vector2 Offset;

    static void Register();
};

}  // namespace Skivra
