/*
 * Picks uniformly placed points in a flat box and registers the box's two settings.
 */
#include "game/foundation/Area.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"

namespace Skivra {

engine::Vector3 Area::PickPoint() const {
    // A centre x of 10 with a bound of 3 gives x from 7 to 13; z is the centre's.
    return {AreaCenter.x + engine::Random::Range(-AreaBounds.x, AreaBounds.x),
            AreaCenter.y + engine::Random::Range(-AreaBounds.y, AreaBounds.y), AreaCenter.z};
}

void Area::Register() {
    engine::Registry::Record<Area>("Area", [](engine::Fields<Area>& f) {
        f.Field("AreaCenter", &Area::AreaCenter);
        f.Field("AreaBounds", &Area::AreaBounds);
    });
}

}  // namespace Skivra
