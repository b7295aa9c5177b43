#pragma once

#include "game/elements/SceneElement.h"

namespace Skivra {

// The player's plane, as far as the level around it needs it: it flies along its nose at
// its cruise speed every physics step and dies like any element. Steering, boost, fuel,
// upgrades and weapons come with the plane's own work.
class Airplane : public SceneElement {
public:
    float MaxSpeed = 10;
    float BaseSpeed = 5;
    // The ceiling: the plane never rises above it.
    float MaxHeight = 12;
    float Speed = 0;

    static void Register();

    using SceneElement::Initialize;
    void Initialize() override;
    void FixedUpdate() override;
    void Update() override;
};

}  // namespace Skivra
