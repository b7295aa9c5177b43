#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;
class World;
struct ComponentMeta;
template <class T>
const ComponentMeta& MetaOf();  // engine/core/Component.h

namespace detail {
// Shared by an object and every Handle to it; cleared when the object is destroyed.
struct Life {
    bool alive = true;
};
}  // namespace detail

// Anything that lives in a scene and can be referred to by a Handle: game objects and
// components.
class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process, increasing in creation order.
    int GetInstanceID() const { return _instanceId; }
    // False once the object has been destroyed (Destroy takes effect at the end of the frame).
    bool alive() const { return _life->alive; }
    const std::shared_ptr<detail::Life>& life() const { return _life; }

protected:
    Object();

private:
    friend class World;
    int _instanceId;
    std::shared_ptr<detail::Life> _life;
};

// The argument of a message sent by name (SendMessage, animation events).
using MessageArg = std::variant<std::monostate, int, float, bool, std::string>;

// A scene object: name, tag, layer, active flag, a Transform and its components. Objects
// belong to their scene; code keeps a GameObject* only within a frame and a Handle across
// frames. Create them through World (CreateGameObject, Instantiate), never with new.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer);  // 0..31; others are refused with a warning

    // Activation. Awake and OnEnable of the components run inside SetActive(true) when the
    // object becomes active in its hierarchy; OnDisable runs and the routines its components
    // host stop when it stops being active.
    void SetActive(bool active);
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    // The scene holding the object; null for template objects, which never run.
    Scene* scene() const { return _scene; }

    // Adds a component. On an object active in a running scene its Awake and OnEnable run
    // before this returns; Start runs before its first Update.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    // Adds a registered component type by its registered name; null if unknown.
    Component* AddComponent(std::string_view typeName);

    // The first component that is a T (T may be an interface), in the order they were added.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its children depth first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its parents up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // The first component whose registered type name is `typeName`.
    Component* GetComponentByTypeName(std::string_view typeName) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Calls the handler named `name` on every component of this object that registered one
    // (see Fields::Message). Returns whether any did; unknown names are ignored.
    bool SendMessage(std::string_view name, const MessageArg& arg = {});

private:
    friend class World;
    friend class Component;
    friend class SceneManager;
    Component& Attach(std::unique_ptr<Component> component, const ComponentMeta& meta);

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroyPending = false;
    Scene* _scene = nullptr;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine

// Component's definition completes this header: the templates above need it.
#include "engine/core/Component.h"

namespace engine {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component), MetaOf<T>());
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < _transform.childCount(); ++i)
        if (T* t = _transform.GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (int i = 0; i < _transform.childCount(); ++i)
        for (T* t :
             _transform.GetChild(i)->gameObject().GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = &_transform; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!includeInactive && !go.activeInHierarchy()) continue;
        if (T* c = go.GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace engine
