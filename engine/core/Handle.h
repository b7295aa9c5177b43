#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
// The life block of whatever a handle points at. A Transform lives and dies with its object;
// an interface pointer is asked for the Object behind it.
template <class T>
std::shared_ptr<const Life> LifeOf(T* target) {
    if (!target) return nullptr;
    if constexpr (std::is_base_of_v<Transform, T>) {
        return target->gameObject().life();
    } else if constexpr (std::is_base_of_v<Object, T>) {
        return target->life();
    } else {
        static_assert(std::is_polymorphic_v<T>,
                      "Handle<T> needs an Object, Transform or interface");
        const Object* object = dynamic_cast<const Object*>(target);
        return object ? object->life() : nullptr;
    }
}
}  // namespace detail

// A weak reference to a GameObject, a Component (or an interface one implements) or a
// Transform. It reads empty once its target is destroyed, so it is the way to keep a
// reference across frames: pool entries, target lists, listeners, cached lookups.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT: a handle may be set to nullptr like a pointer
    Handle(T* target)          // NOLINT: implicit, so a pointer can be stored directly
        : _life(detail::LifeOf(target)), _target(_life ? target : nullptr) {}
    Handle(T& target) : Handle(&target) {}  // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)  // NOLINT
        : Handle(static_cast<T*>(other.get())) {}

    // The target, or null once it has been destroyed.
    T* get() const { return _life && _life->alive ? _target : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        _life.reset();
        _target = nullptr;
    }

    // A destroyed target compares equal to null, as does an empty handle.
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

private:
    std::shared_ptr<const detail::Life> _life;
    T* _target = nullptr;
};

}  // namespace engine
