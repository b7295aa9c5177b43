#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace Skivra {

// The one pool of inactive scene objects. Everything a level spawns again and again
// (projectiles, bombs, sounds, explosions, units, wrecks, pickups) is taken from here and
// goes back here instead of being destroyed. Objects are matched by name: every instance the
// pool makes carries exactly its template's name, and the oldest pooled object of a name is
// served first. Pooled objects are inactive, hang under "PoolContainer" and wait at
// (-50, -50).
class PoolManager {
public:
    // Where Get puts what it hands out.
    enum class Container : int {
        None = 0,         // the top level of the scene
        Elements = 1,     // the object tagged "ElementsContainer"
        Sound = 2,        // the object tagged "SoundCountainer"
        Projectiles = 3,  // the object tagged "ProjectilesContainer"
        Pool = 4,         // "PoolContainer", which holds the pooled objects
        KeepParent = 5,   // the top level; the caller re-parents the object itself
    };

    PoolManager() = delete;

    // Instances made at once when the pool has none of a template.
    static constexpr int ExtensionSize = 2;

    // Pooled objects, oldest first. Entries read empty once their object is destroyed.
    static inline std::vector<engine::Handle<engine::GameObject>> Pool;
    // The parents of the containers in the current level; empty handles for the top level.
    static inline std::map<Container, engine::Handle<engine::Transform>> Containers;
    // Whether objects may enter the pool. Off from a scene change until the next level
    // starts, so that nothing of a scene being left is kept.
    static inline bool isEnable = true;

    // Level start: switches the pool on, finds the containers of the level and makes a new
    // "PoolContainer".
    static void Initialize();
    // Registers Container with the reflection registry (templates name containers).
    static void Register();

    // An instance of the template under the container, active or not as asked. With none
    // pooled, ExtensionSize new instances are pooled first (one with ignoreExtend). While the
    // pool is off it hands out a fresh instance that is not pooled, with a warning. Null
    // (and an error) for no template.
    static engine::GameObject* Get(const engine::Template* prefab,
                                   Container container = Container::None,
                                   bool autoActivation = true, bool ignoreExtend = false);
    // Get, then the instance's T component (null when it has none).
    template <class T>
    static T* Get(const engine::Template* prefab, Container container = Container::None,
                  bool autoActivation = true, bool ignoreExtend = false) {
        engine::GameObject* go = Get(prefab, container, autoActivation, ignoreExtend);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // Takes the object back: deactivated, under "PoolContainer", at (-50, -50) with its z.
    // Nothing happens while the pool is off or when the object is pooled already.
    static void Add(engine::GameObject& object);
    static void Extend(const engine::Template& prefab, int size);
    // A new instance named after the template; not pooled yet.
    static engine::GameObject* Instantiate(const engine::Template& prefab);
    // Takes the object out of the pool list without touching it.
    static engine::GameObject* Remove(engine::GameObject* object);
    static void ClearNulls();
    // Empties the pool list and forgets the containers (their scene is being left).
    static void Clear();
    static void Disable() { isEnable = false; }

    static engine::Transform* GetContainer(Container container);
    static engine::Transform* FindContainer(std::string_view tag);
    static bool Contains(const engine::GameObject& object);

private:
    static engine::GameObject* PopElement(std::string_view name);
    static engine::GameObject* GetUnpooled(const engine::Template& prefab, Container container,
                                           bool autoActivation);
    static engine::GameObject* PlaceInContainer(engine::GameObject& object, Container container,
                                                bool autoActivation);
};

}  // namespace Skivra
