#pragma once

#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace Skivra {

// The one pool of inactive scene objects a level reuses instead of creating and destroying
// them: projectiles, bombs, sounds, explosions, units, wrecks. Objects are matched by name:
// every instance the pool creates carries its template's name, and the oldest pooled object
// of a name is served first.
class PoolManager {
public:
    // Where Get puts what it hands out.
    enum class Container {
        None = 0,         // the top level of the scene
        Elements = 1,     // the object tagged "ElementsContainer"
        Sound = 2,        // the object tagged "SoundCountainer"
        Projectiles = 3,  // the object tagged "ProjectilesContainer"
        Pool = 4,         // "PoolContainer", which holds the inactive pooled objects
        KeepParent = 5,   // the top level; the caller re-parents the object itself
    };

    PoolManager() = delete;

    // How many instances are made when none of a template is pooled.
    static inline int ExtensionSize = 2;
    static inline bool isEnable = true;

    // At level start: enables the pool and maps the containers to the level's objects.
    static void Initialize();
    // An instance of the template under the container's parent, active or not as asked.
    // One instance is made at a time with ignoreExtend, ExtensionSize otherwise. Null (with an
    // error line) for a missing template.
    static engine::GameObject* Get(const engine::Template* prefab, Container container,
                                   bool autoActivation, bool ignoreExtend);
    // The instance's component of type T; null when the instance or the component is missing.
    template <class T>
    static T* Get(const engine::Template* prefab, Container container, bool autoActivation,
                  bool ignoreExtend) {
        engine::GameObject* go = Get(prefab, container, autoActivation, ignoreExtend);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Takes the object back: deactivated, under "PoolContainer", parked at (-50, -50).
    // Nothing while the pool is disabled or when the object is pooled already.
    static void Add(engine::GameObject* object);
    // Empties the pool list (its objects belong to the scene being left).
    static void Clear();
    static void Disable() { isEnable = false; }

    static engine::Transform* GetContainer(Container container);
    // Objects waiting in the pool, for tests and benchmarks.
    static std::size_t PooledCount() { return Pool.size(); }
    // Instances the pool has made since the process started.
    static inline std::size_t InstancesCreated = 0;

    static inline std::vector<engine::Handle<engine::GameObject>> Pool;
    static inline std::map<Container, engine::Handle<engine::Transform>> Containers;

private:
    static engine::GameObject* PopElement(const std::string& name);
    static engine::GameObject* Instantiate(const engine::Template& prefab);
};

}  // namespace Skivra
