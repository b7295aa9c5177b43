#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "game/elements/BaseObject.h"

namespace Skivra {

// One piece of a unit's behaviour (walking, flying, aiming, shooting). The unit switches all
// of them on while it is on screen and off when it leaves the screen, dies or is pooled.
class UnitAspect : public BaseObject {
public:
    // Switches the aspect on or off; a disabled component gets no frame or physics calls.
    virtual void SetActive(bool isActive) { SetEnabled(isActive); }
};

// A callback to a component's method that does nothing once the component is gone, for the
// timers the aspects start (a timer may fire after its owner was destroyed).
template <class T>
std::function<void()> CallbackTo(T* owner, void (T::*method)()) {
    return [target = engine::Handle<T>(owner), method] {
        if (T* t = target.get()) (t->*method)();
    };
}

}  // namespace Skivra
