#pragma once

#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace BrimoLib::Singleton {

// One live component of type T, found in the loaded scenes or created on first use on a new
// object named after the type (T::TypeName), and kept across scene loads from then on.
// The handle empties when the component is destroyed (a new world, say), and the next
// Instance finds or creates another.
template <class T>
class ComponentSingleton {
public:
    static T& Instance() {
        if (T* existing = _instance.get()) return *existing;
        engine::World* world = engine::World::Current();
        T* found = world->FindObjectOfType<T>();
        if (!found) {
            engine::GameObject* go = world->CreateGameObject(T::TypeName);
            found = &go->AddComponent<T>();
        }
        world->DontDestroyOnLoad(found->transform().root().gameObject());
        _instance = found;
        return *found;
    }

    // Whether an instance exists now (without creating one).
    static bool Exists() { return static_cast<bool>(_instance); }

private:
    static inline engine::Handle<T> _instance;
};

}  // namespace BrimoLib::Singleton
