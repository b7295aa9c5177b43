/*
 * Gathers the weapon types' own Register functions behind one call, so callers need none of their
 * headers; a new type needs its include and its line here.
 */
#include "game/weapons/WeaponsTypes.h"

#include "game/weapons/Bomb.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/Gun.h"
#include "game/weapons/NapalmFire.h"
#include "game/weapons/Projectile.h"

namespace Skivra {

void RegisterWeaponsTypes() {
    Gun::Register();
    MachineGun::Register();
    RocketLauncher::Register();
    Projectile::Register();
    Bomb::Register();
    FragmentedBomb::Register();
    NapalmBomb::Register();
    PremiumBomb::Register();
    NapalmFire::Register();
    Explosion::Register();
    ExplosionPlaceholder::Register();
}

}  // namespace Skivra
