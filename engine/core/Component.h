#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider2D;   // engine/physics
class Collision2D;  // engine/physics
struct ComponentType;

// Which per-frame hooks a component type overrides, so the frame only visits those.
enum ComponentHooks : std::uint8_t {
    kHookFixedUpdate = 1,
    kHookUpdate = 2,
    kHookLateUpdate = 4,
    // The contact hooks the physics module calls in every step while a pair touches: it skips
    // objects with no component that listens.
    kHookTriggerStay = 8,
    kHookCollisionStay = 16,
};

// What the engine knows about a component's C++ type without it being registered.
struct ComponentMeta {
    std::type_index type;
    int executionOrder;  // lower runs earlier in every update phase
    std::uint8_t hooks;  // ComponentHooks
    int startOrder;      // lower wakes and starts earlier; the execution order unless declared
};

// A behaviour attached to a GameObject. Override the hooks you need; the engine calls them:
//   Awake        once, the first time the object is active (even if the component is
//                disabled); inside Instantiate / AddComponent / scene load
//   OnEnable     after Awake and on every later enable or activation
//   Start        once, before the component's first Update (only once it is enabled)
//   FixedUpdate  every physics step;  Update every frame;  LateUpdate after all Updates
//   OnDisable    on disable, deactivation, and before OnDestroy
//   OnDestroy    when destroyed (only if Awake ran)
// A disabled component, or one on an inactive object, gets no per-frame calls. The contact
// and visibility hooks are called by the physics and render modules.
//
// A type may declare `static constexpr int ExecutionOrder = -100;` to run before the others
// (default 0; ties run in creation order). The same order decides who wakes and starts first
// among components that come to life together, unless the type declares its own
// `static constexpr int StartOrder = -10000;`: a level's controller can then start before
// every other object of its scene (engine components included) and still update in the
// ordinary place.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const { return _gameObject->transform(); }
    const std::string& name() const { return _gameObject->name(); }
    bool CompareTag(std::string_view tag) const { return _gameObject->CompareTag(tag); }

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return _enabled && _gameObject->activeInHierarchy(); }

    template <class T>
    T* GetComponent() const {
        return _gameObject->GetComponent<T>();
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        return _gameObject->GetComponents<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return _gameObject->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return _gameObject->GetComponentsInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        return _gameObject->GetComponentInParent<T>(includeInactive);
    }
    bool SendMessage(std::string_view name, const MessageArg& arg = {}) {
        return _gameObject->SendMessage(name, arg);
    }

    // Routines hosted by this component. They run until they finish or are stopped, and stop
    // when the object is deactivated or destroyed (disabling only the component does not
    // stop them). Starting one on an inactive object is refused with a warning and returns an
    // empty handle.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::string name, Routine routine);  // stoppable by name
    void StopRoutine(const RoutineHandle& handle);                  // empty handle: no-op
    void StopRoutine(const Routine& routine);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    // The registered type name ("Rigidbody2D"), or the C++ type name if not registered.
    std::string typeName() const;
    const ComponentMeta& meta() const { return *_meta; }

    // Hooks. Public so the engine's modules can deliver them; game code does not call them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(Collision2D& /*collision*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;

    GameObject* _gameObject = nullptr;
    const ComponentMeta* _meta = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _startQueued = false;
    bool _destroyPending = false;
    int _routineCount = 0;        // routines hosted, so deactivation skips the scan when 0
    std::uint64_t _sequence = 0;  // creation order within the world, for stable ordering
};

namespace detail {
template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::ExecutionOrder; })
        return T::ExecutionOrder;
    else
        return 0;
}
template <class T>
constexpr int StartOrderOf() {
    if constexpr (requires { T::StartOrder; })
        return T::StartOrder;
    else
        return ExecutionOrderOf<T>();
}
// A hook counts as overridden when &T::Hook is no longer Component's own.
template <class T>
constexpr std::uint8_t HooksOf() {
    std::uint8_t h = 0;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= kHookFixedUpdate;
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kHookUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
    if (!std::is_same_v<decltype(&T::OnTriggerStay2D), void (Component::*)(Collider2D&)>)
        h |= kHookTriggerStay;
    if (!std::is_same_v<decltype(&T::OnCollisionStay2D), void (Component::*)(Collision2D&)>)
        h |= kHookCollisionStay;
    return h;
}
}  // namespace detail

template <class T>
const ComponentMeta& MetaOf() {
    static const ComponentMeta meta{typeid(T), detail::ExecutionOrderOf<T>(), detail::HooksOf<T>(),
                                    detail::StartOrderOf<T>()};
    return meta;
}

}  // namespace engine
