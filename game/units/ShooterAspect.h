#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "game/foundation/DummyTimer.h"
#include "game/units/UnitAspect.h"

namespace Skivra {

class Gun;

// Fires a unit's gun while the unit is on screen. In a level's first seconds the first burst
// waits a random 0 … 4 s, so the units seen at start do not all open fire together.
class ShooterAspect : public UnitAspect {
public:
    engine::Handle<Gun> TargetGun;  // the first gun among the children when unset

    void Awake() override;
    void OnDestroy() override;

    void SetActive(bool isActive) override;

    bool HasPendingFire() const { return static_cast<bool>(_fireDelay); }

    static void Register();

private:
    void Fire();
    void CancelDelay();

    std::shared_ptr<DummyTimer> _fireDelay;
};

}  // namespace Skivra
