#pragma once

#include "game/units/UnitAspect.h"

namespace Skivra {

// Keeps a unit facing the player's plane: at once when enabled, then every UpdateTime seconds.
class FlipOnPlayer : public UnitAspect {
public:
    float UpdateTime = 0.2f;

    void OnEnable() override;
    void Update() override;

    void CheckPlane();

    static void Register();

private:
    float _elapsed = 0;
};

}  // namespace Skivra
