#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Interpolation.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

// Everything that lives: the scenes and their objects, the clock, the routines, the
// per-frame call lists and the destroy queue. One world exists at a time (the Application
// makes it); the free functions below act on it.
class World {
public:
    World();
    ~World();  // destroys every scene (OnDisable, OnDestroy)
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The live world, or null.
    static World* Current();

    SceneManager& scenes() { return *_scenes; }
    Clock& clock() { return _clock; }
    RoutineScheduler& routines() { return _routines; }
    Interpolation& interpolation() { return _interpolation; }

    // A new active object with only a Transform, in the parent's scene or the active scene.
    GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Clones a template (root named after it) or a live object (root named "<name>(Clone)"),
    // with every reference inside the hierarchy pointing into the copy. With a parent the
    // copy keeps its local pose under it. Awake and OnEnable run before this returns when
    // the copy is active.
    GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& original, Vector3 position, float rotationZ = 0,
                            Transform* parent = nullptr);

    // Destroys a game object (with its children) or a component at the end of the frame, or
    // after `delay` seconds of game time. Destroying twice does nothing more.
    void Destroy(Object* object, float delay = 0);
    // Keeps a top-level object (and its children) across single scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Searches over the loaded scenes in load order, then the kept objects; each in creation
    // order. Only objects active in the hierarchy unless includeInactive (and then component
    // enabled flags are ignored too, as they are for the active searches).
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Visits every object of every scene (kept ones last) in search order.
    template <class F>
    void ForEachObject(F&& visit) const;

    // The frame's steps, in the order Application calls them.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunDelayedDestroys();   // moves due Destroy(obj, delay) into this frame's queue
    void RunDestroys();          // the deferred destroys of the frame
    void SendApplicationQuit();  // OnApplicationQuit to every awake component
    // Destroys every scene, kept objects too (OnDisable, OnDestroy); an empty scene is left.
    void DestroyAllScenes();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class SceneManager;

    struct PhaseEntry {
        int order;
        int id;
        Component* component;  // null once removed (a hole until the next flush)
    };
    struct PhaseList {
        std::vector<PhaseEntry> items;    // sorted by (execution order, creation)
        std::vector<PhaseEntry> pending;  // joins at the start of the next pass
        bool hasHoles = false;
        int iterating = 0;
    };

    // Lifecycle plumbing used by GameObject, Component, Transform and SceneManager.
    void OnComponentAttached(Component& c);
    void ActivateHierarchy(GameObject& root);  // Awake/OnEnable for what became active
    void ActivateObjects(const std::vector<GameObject*>& roots);
    void DeactivateHierarchy(GameObject& root);  // OnDisable, routines stop
    void AwakeAndEnable(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void MoveToScene(GameObject& root, Scene& scene);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void DestroyScene(Scene& scene);
    void Sweep();
    void AddToPhases(Component& c);
    void RemoveFromPhases(Component& c);
    GameObject* Clone(const GameObject& original, Transform* parent, const Vector3* position,
                      const float* rotationZ);
    Scene& SceneFor(Transform* parent) const;
    template <class Hook>
    void Call(Component& c, Hook hook, const char* what);

    // Whether `c` is a `target`. Every component of one concrete type answers alike, so the
    // answers of `is` are kept in a small table by the pair of types; a pair that meets
    // another in its slot is simply asked again.
    bool IsKindOf(const Component& c, const std::type_info& target,
                  bool (*is)(const Component&)) const;
    struct KindSlot {
        const std::type_info* concrete = nullptr;
        const std::type_info* target = nullptr;
        bool is = false;
    };
    static constexpr std::size_t kKindSlots = 256;

    static void Flush(PhaseList& list);
    void RunPhase(PhaseList& list, void (Component::*hook)(), const char* what);

    Clock _clock;
    RoutineScheduler _routines;
    Interpolation _interpolation;
    std::unique_ptr<SceneManager> _scenes;
    PhaseList _fixedUpdate;
    PhaseList _update;
    PhaseList _lateUpdate;
    std::vector<Handle<Component>> _startQueue;
    std::vector<Handle<Object>> _destroyQueue;
    struct Delayed {
        double due;
        Handle<Object> target;
    };
    std::vector<Delayed> _delayed;
    bool _sweepNeeded = false;
    mutable std::array<KindSlot, kKindSlots> _kinds{};
};

// The current world's operations, as game code calls them.
GameObject* CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, Vector3 position, float rotationZ = 0,
                        Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
void Destroy(Object* object, float delay = 0);
void DontDestroyOnLoad(GameObject& object);

template <class F>
void World::ForEachObject(F&& visit) const {
    for (int i = 0; i < _scenes->sceneCount(); ++i)
        for (const auto& go : _scenes->GetSceneAt(i).objects()) visit(*go);
    for (const auto& go : _scenes->persistentScene().objects()) visit(*go);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    auto look = [&](const Scene& s) {
        for (const auto& go : s.objects()) {
            if (go->_destroyPending || (!includeInactive && !go->activeInHierarchy())) continue;
            if (T* t = go->GetComponent<T>()) {
                found = t;
                return;
            }
        }
    };
    for (int i = 0; i < _scenes->sceneCount() && !found; ++i) look(_scenes->GetSceneAt(i));
    if (!found) look(_scenes->persistentScene());
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    const auto is = [](const Component& c) {
        // An upcast is always true (and the optimiser warns about the null test it leaves).
        if constexpr (std::is_base_of_v<T, Component>)
            return true;
        else
            return dynamic_cast<const T*>(&c) != nullptr;
    };
    ForEachObject([&](const GameObject& go) {
        if (go._destroyPending || (!includeInactive && !go.activeInHierarchy())) return;
        for (const auto& c : go.components())
            if (IsKindOf(*c, typeid(T), is)) out.push_back(dynamic_cast<T*>(c.get()));
    });
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    World* w = World::Current();
    return w ? w->FindObjectOfType<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    World* w = World::Current();
    return w ? w->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

}  // namespace engine
