#include "game/elements/BaseObject.h"

#include "engine/core/World.h"

namespace Skivra {

void BaseObject::Dispose() {
    if (UsePool)
        ReturnToPool();
    else
        engine::Destroy(&gameObject());
}

void BaseObject::ReturnToPool() {
    gameObject().SetActive(false);
}

}  // namespace Skivra
