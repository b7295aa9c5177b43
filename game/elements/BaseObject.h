#pragma once

#include "engine/core/Component.h"

namespace Skivra {

// The base of every pooled scene component: what Dispose means for it.
class BaseObject : public engine::Component {
public:
    // Dispose returns the object to the pool (true) or destroys it (false).
    bool UsePool = true;

    virtual void Dispose();
    // Back to the pool whatever UsePool says. Until a level pool holds the object, going back
    // to it means leaving play: the object is deactivated and waits to be reused.
    void ReturnToPool();
};

}  // namespace Skivra
