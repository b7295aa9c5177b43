#pragma once

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace engine {
class Collider2D;
}

namespace Skivra {

// Forwards its object's trigger contacts (entering, every physics step while inside,
// leaving) to signals.
class CollisionProxy : public engine::Component {
public:
    engine::Signal<engine::Collider2D&> TriggerEnteredSignal;
    engine::Signal<engine::Collider2D&> TriggerStayingSignal;
    engine::Signal<engine::Collider2D&> TriggerExitedSignal;

    void OnTriggerEnter2D(engine::Collider2D& other) override {
        TriggerEnteredSignal.Dispatch(other);
    }
    void OnTriggerStay2D(engine::Collider2D& other) override {
        TriggerStayingSignal.Dispatch(other);
    }
    void OnTriggerExit2D(engine::Collider2D& other) override {
        TriggerExitedSignal.Dispatch(other);
    }

    static void Register();
};

}  // namespace Skivra
