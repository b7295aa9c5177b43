/*
 * Implements the lifetime, activation, component list and messages of game objects, and the
 * enabling and routines of components. A change is stored in the object first and then reported to
 * the current World, which does the running; with no world or scene, the flags and the component
 * list still change but nothing is run. Registry links type names, dynamic types and message
 * handlers.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::atomic<int> nextInstanceId{1};
}

// The atomic counter gives distinct ids even when objects are created on several threads.
Object::Object() : _instanceId(nextInstanceId++), _life(std::make_shared<detail::Life>()) {}

Object::~Object() {
    // The handles share this record, so it outlives the object and can still tell them that it is
    // gone.
    _life->alive = false;
}

// ---- GameObject ----

GameObject::GameObject(std::string name) : _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
    // Components go first, while their object is still whole.
    while (!_components.empty()) _components.pop_back();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("Layer " + std::to_string(layer) + " of \"" + _name +
                     "\" is out of range 0..31; the layer stays " + std::to_string(_layer));
        return;
    }
    _layer = layer;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &_transform; t; t = t->parent())
        if (!t->gameObject()._activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    // Read before the flag changes, to compare with the state after it. Under an inactive parent
    // both are false, so neither call below is made and only the flag is kept.
    const bool wasActive = activeInHierarchy();
    _activeSelf = active;
    World* world = World::Current();
    if (!world || !_scene || _destroyPending) return;
    const bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive) world->DeactivateHierarchy(*this);
    if (!wasActive && nowActive) world->ActivateHierarchy(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component, const ComponentMeta& meta) {
    // The reference stays valid after the move into the list, since only the pointer's owner
    // changes.
    Component& c = *component;
    // Owner, meta and list entry are set before the world is told, because Awake and OnEnable may
    // run inside that call and use them.
    c._gameObject = this;
    c._meta = &meta;
    _components.push_back(std::move(component));
    if (_scene && !_destroyPending)
        if (World* world = World::Current()) world->OnComponentAttached(c);
    return c;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* type = Registry::FindComponent(typeName);
    if (!type) {
        Log::Warning("Cannot add component \"" + std::string(typeName) + "\" to \"" + _name +
                     "\": no such component type");
        return nullptr;
    }
    return &Attach(type->create(), *type->meta);
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    const ComponentType* type = Registry::FindComponent(typeName);
    if (!type) return nullptr;
    for (const auto& c : _components) {
        const Component& component = *c;
        // Compares the exact dynamic type, so a component derived from the named type is not
        // found, unlike with GetComponent<T>, which uses dynamic_cast.
        if (std::type_index(typeid(component)) == type->type) return c.get();
    }
    return nullptr;
}

bool GameObject::SendMessage(std::string_view name, const MessageArg& arg) {
    // An object without a scene skips the active check, so its handlers can still be called
    // directly.
    if (_scene && !activeInHierarchy()) return false;
    bool handled = false;
    // Handlers may add or remove components; walk a snapshot held by handles.
    std::vector<Handle<Component>> snapshot;
    for (const auto& c : _components) snapshot.emplace_back(c.get());
    for (const Handle<Component>& h : snapshot) {
        Component* c = h.get();
        if (!c) continue;
        const ComponentType* type = Registry::FindComponent(std::type_index(typeid(*c)));
        // A component whose own type is not registered has no message table and is passed over;
        // the others still get the message.
        if (!type) continue;
        if (const MessageInfo* m = type->table.FindMessage(name)) {
            m->call(type->cast(c), arg);
            handled = true;
        }
    }
    return handled;
}

// ---- Component ----

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    World* world = World::Current();
    if (!world || !_gameObject || !_gameObject->scene() || _destroyPending) return;
    if (enabled) {
        // On an inactive object only the flag changes, as OnEnable belongs to the moment the
        // object becomes active.
        if (_gameObject->activeInHierarchy()) world->EnableComponent(*this);
    } else {
        // Passed on without an activity check, so the world may be given a component that is not
        // running.
        world->DisableComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return StartRoutine(std::string(), std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string name, Routine routine) {
    World* world = World::Current();
    if (!world) {
        Log::Warning("Routine couldn't be started on \"" + this->name() +
                     "\": no world is running");
        return {};
    }
    return world->routines().Start(std::move(routine), this, std::move(name));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (World* world = World::Current()) world->routines().Stop(handle);
}

void Component::StopRoutine(const Routine& routine) {
    if (World* world = World::Current()) world->routines().Stop(routine);
}

void Component::StopRoutine(std::string_view name) {
    if (World* world = World::Current()) world->routines().Stop(this, name);
}

void Component::StopAllRoutines() {
    if (World* world = World::Current()) world->routines().StopAll(this);
}

std::string Component::typeName() const {
    if (const ComponentType* type = Registry::FindComponent(std::type_index(typeid(*this))))
        return type->name;
    int status = 0;
    // Reached for unregistered types. The demangler turns N6engine12InterpolatorE into
    // engine::Interpolator, in a malloc buffer that has to be freed here. If it fails it returns
    // null, the raw name is used, and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*this).name();
    std::free(demangled);
    return name;
}

}  // namespace engine
