#include "game/foundation/Area.h"

#include "engine/core/Random.h"

namespace Skivra {

engine::Vector3 Area::PickPoint() const {
    return {AreaCenter.x + engine::Random::Range(-AreaBounds.x, AreaBounds.x),
            AreaCenter.y + engine::Random::Range(-AreaBounds.y, AreaBounds.y), AreaCenter.z};
}

}  // namespace Skivra
