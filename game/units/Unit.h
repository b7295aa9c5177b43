#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "game/elements/SceneElement.h"
#include "game/units/UnitAspect.h"

namespace Skivra {

// An enemy unit: a scene element whose behaviour is made of the aspects on its object and its
// active children. The aspects run only while the unit is on screen.
class Unit : public SceneElement {
public:
    int DamageOnPlaneHit = 0;
    bool KillOnPlaneHit = true;
    std::vector<engine::Handle<UnitAspect>> Aspects;

    void Awake() override;

    void Activate() override { SetAspcetsActive(true); }
    void Deactivate() override { SetAspcetsActive(false); }
    void SetAspcetsActive(bool isActive);
    void CollectAspects();
    // Switches the aspects off, then back to the pool.
    void Dispose() override;

    // A ram: the plane takes DamageOnPlaneHit and, with KillOnPlaneHit, the unit dies a
    // counted death where it is.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Register();
};

}  // namespace Skivra
