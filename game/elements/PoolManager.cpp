/*
 * Serves spawn requests from a shared list of idle objects and refills that list on demand. Get
 * pops the first entry with the template's name; on a miss Extend instantiates new objects and
 * passes them through Add, and a second pop takes one of them. What Get hands out has left the
 * list, so the caller must give it back with Add to make it reusable. Initialize fills the map of
 * parents that Get and Add read, so it belongs before both in a level.
 */
#include "game/elements/PoolManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/foundation/Constants.h"

namespace Skivra {

// The tagged parents are looked up once, here, so they must already exist in the scene. The pool
// list is not emptied: entries of destroyed objects are dropped later by PopElement.
void PoolManager::Initialize() {
    isEnable = true;
    Containers.clear();
    Containers[Container::None] = {};
    Containers[Container::KeepParent] = {};
    // With no object of that tag the entry stays empty, and what is meant for the container lands
    // at the top level.
    Containers[Container::Elements] = FindContainer(Constants::ElementsContainerTag);
    Containers[Container::Sound] = FindContainer(Constants::SoundContainerTag);
    Containers[Container::Projectiles] = FindContainer(Constants::ProjectilesContainerTag);
    // Marked static in the editor's sense only: nothing here moves it.
    engine::GameObject* poolContainer = engine::CreateGameObject("PoolContainer");
    Containers[Container::Pool] = &poolContainer->transform();
}

engine::GameObject* PoolManager::Get(const engine::Template* prefab, Container container,
                                     bool autoActivation, bool ignoreExtend) {
    if (!prefab) {
        engine::Log::Error("The pool was asked for an object without a template");
        return nullptr;
    }
    if (!isEnable) {
        engine::Log::Warning("The pool is off: " + prefab->name() + " is made without pooling");
        return GetUnpooled(*prefab, container, autoActivation);
    }
    engine::GameObject* found = PopElement(prefab->name());
    if (!found) {
        // After a miss with the default size of 2, the pop below takes the first new instance and
        // the second waits for the next call. With ignoreExtend nothing is left over.
        Extend(*prefab, ignoreExtend ? 1 : ExtensionSize);
        found = PopElement(prefab->name());
    }
    // The new instances went away as they woke (they destroyed themselves): one made outside
    // the pool keeps the caller going.
    if (!found) {
        engine::Log::Warning("The pool kept no " + prefab->name() +
                             ": one is made without pooling");
        return GetUnpooled(*prefab, container, autoActivation);
    }
    return PlaceInContainer(*found, container, autoActivation);
}

engine::GameObject* PoolManager::GetUnpooled(const engine::Template& prefab, Container container,
                                             bool autoActivation) {
    // The instance gets the template's name here too, so a later Add, once the pool is on, makes
    // it available to Get.
    engine::GameObject* go = Instantiate(prefab);
    return go ? PlaceInContainer(*go, container, autoActivation) : nullptr;
}

engine::GameObject* PoolManager::PlaceInContainer(engine::GameObject& object, Container container,
                                                  bool autoActivation) {
    // The parent is set before activation, so code that runs when a pooled object wakes already
    // finds it in place.
    object.transform().SetParent(GetContainer(container));
    object.SetActive(autoActivation);
    return &object;
}

void PoolManager::Add(engine::GameObject& object) {
    // A second entry for the same object would let Get hand it to two callers at once.
    if (!isEnable || Contains(object)) return;
    // Listed before it is switched off: an Add of the same object from a deactivation callback
    // then stops at the Contains check.
    Pool.emplace_back(&object);
    object.SetActive(false);
    engine::Transform& t = object.transform();
    t.SetParent(GetContainer(Container::Pool));
    t.SetPosition({-50, -50, t.position().z});
}

void PoolManager::Extend(const engine::Template& prefab, int size) {
    // Failed instantiations are skipped, so the pool may grow by fewer than size objects.
    for (int i = 0; i < size; ++i)
        if (engine::GameObject* go = Instantiate(prefab)) Add(*go);
}

engine::GameObject* PoolManager::Instantiate(const engine::Template& prefab) {
    engine::GameObject* go = engine::Instantiate(prefab);
    // PopElement compares whole names, so an instance under another name would never be found
    // again.
    if (go) go->SetName(prefab.name());
    return go;
}

// Returns the object even if it was not listed, and null for null, which lets PopElement pass on
// its result unchecked. Erasing keeps the order of the rest, so the oldest stay in front.
engine::GameObject* PoolManager::Remove(engine::GameObject* object) {
    if (!object) return nullptr;
    auto it = std::find_if(Pool.begin(), Pool.end(),
                           [object](const auto& entry) { return entry.get() == object; });
    if (it != Pool.end()) Pool.erase(it);
    return object;
}

void PoolManager::ClearNulls() {
    std::erase_if(Pool, [](const auto& entry) { return !entry; });
}

void PoolManager::Clear() {
    // From here on GetContainer gives null for every container until Initialize fills the map
    // again.
    Pool.clear();
    Containers.clear();
}

engine::Transform* PoolManager::GetContainer(Container container) {
    // Looked up with find because operator[] would insert an entry for an unknown container.
    auto it = Containers.find(container);
    return it == Containers.end() ? nullptr : it->second.get();
}

engine::Transform* PoolManager::FindContainer(std::string_view tag) {
    engine::GameObject* go = engine::FindWithTag(tag);
    return go ? &go->transform() : nullptr;
}

bool PoolManager::Contains(const engine::GameObject& object) {
    return std::any_of(Pool.begin(), Pool.end(),
                       [&object](const auto& entry) { return entry.get() == &object; });
}

engine::GameObject* PoolManager::PopElement(std::string_view name) {
    engine::GameObject* found = nullptr;
    bool metDestroyed = false;
    for (const auto& entry : Pool) {
        engine::GameObject* go = entry.get();
        if (!go) {
            metDestroyed = true;
            continue;
        }
        if (go->name() == name) {
            found = go;
            break;
        }
    }
    // Erasing inside the loop would invalidate its iterators, so dead entries are only noted there
    // and removed here. The found pointer refers to the object, not to the list slot, and stays
    // valid.
    if (metDestroyed) ClearNulls();
    return Remove(found);
}

void PoolManager::Register() {
    engine::Registry::Enum<Container>("PoolManager.Container",
                                      {{"None", Container::None},
                                       {"Elements", Container::Elements},
                                       {"Sound", Container::Sound},
                                       {"Projectiles", Container::Projectiles},
                                       {"Pool", Container::Pool},
                                       {"KeepParent", Container::KeepParent}});
}

}  // namespace Skivra
