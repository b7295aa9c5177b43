#pragma once

#include "engine/core/Component.h"

namespace Skivra {

// DisableGO deactivates its object (an animation event calls it).
class Desabler : public engine::Component {
public:
    void DisableGO() { gameObject().SetActive(false); }

    static void Register();
};

}  // namespace Skivra
