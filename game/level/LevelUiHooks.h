#pragma once

#include <functional>
#include <map>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/foundation/GameEnums.h"
#include "game/foundation/MenuEnums.h"
#include "game/level/KillStat.h"

// What the level needs of the interface above it. The interface's components implement these
// and its type registration fills the dialog opener; the level finds them in the scene.

namespace Skivra {

class Airplane;
class SceneElement;

// A view that follows the player's plane (the in-level panel, the low-health overlay). The
// game master hands each the plane at level start.
class IPlaneView {
public:
    virtual ~IPlaneView() = default;
    virtual void Initialize(Airplane& plane) = 0;
};

// The level-end screen: what the level paid and where the experience bar and level counter
// start.
class IGameEndPanel {
public:
    virtual ~IGameEndPanel() = default;
    virtual void Initialize(bool isVictory,
                            const std::map<SceneElementType, KillStat>& statsCounter,
                            int missionExp, int missionMoney, int totalExp, int totalMoney,
                            float initialExpProgress, int initiallevel) = 0;
};

// The marker kept over a target of a KillTargets level.
class ITargetMarker {
public:
    virtual ~ITargetMarker() = default;
    virtual void Attach(SceneElement* element, engine::Vector2 offset) = 0;
};

struct LevelUiHooks {
    // Opens a dialog by id and returns its root; null when the dialog could not be made.
    static inline std::function<engine::GameObject*(GUIElements)> ShowDialog;
};

}  // namespace Skivra
