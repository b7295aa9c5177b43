#pragma once

#include "game/foundation/PersistentInstance.h"

namespace BrimoLib::Singleton {

// One live component of type T, found in the loaded scenes or created on first use on a new
// object named after the type (T::TypeName), and kept across scene loads from then on.
// The instance empties when the component is destroyed (a new world, say), and the next
// Instance finds or creates another.
template <class T>
class ComponentSingleton {
public:
    static T& Instance() { return _instance.GetOrCreate(); }

    // Whether an instance exists now (without creating one).
    static bool Exists() { return static_cast<bool>(_instance); }

private:
    static inline Skivra::PersistentInstance<T> _instance;
};

}  // namespace BrimoLib::Singleton
