#pragma once

#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace Skivra {

// The one live component of type T for the whole run, kept across scene loads: the single
// way the game holds its persistent components (RoutineRunner through ComponentSingleton,
// TimerManager, the cloud save manager, the review requester). Keep one as a static member
// of T. Keeping an object moves it to the top level of the scene first, since only top-level
// objects survive scene loads. The instance reads empty once its component is destroyed.
template <class T>
class PersistentInstance {
public:
    // The instance, or null when there is none.
    T* get() const { return _instance.get(); }
    explicit operator bool() const { return static_cast<bool>(_instance); }

    // The instance; when there is none, a live T found in the loaded scenes, or else one
    // created on a new object named T::TypeName, made the instance and kept.
    T& GetOrCreate() {
        if (T* existing = _instance.get()) return *existing;
        T* found = engine::FindObjectOfType<T>();
        if (!found) found = &engine::CreateGameObject(T::TypeName)->template AddComponent<T>();
        Keep(*found);
        return *found;
    }

    // For T's Awake: the first T to wake becomes the instance and is kept; a later copy (its
    // scene loaded again) destroys its own object.
    void Claim(T& self) {
        if (!_instance)
            Keep(self);
        else if (_instance.get() != &self)
            engine::Destroy(&self.gameObject());
    }

    // For T's OnDestroy: the instance goes with its component at once, not only once the
    // object is gone at the end of the frame.
    void Release(const T& self) {
        if (_instance.get() == &self) _instance.reset();
    }

private:
    void Keep(T& self) {
        _instance = &self;
        self.transform().SetParent(nullptr);
        engine::DontDestroyOnLoad(self.gameObject());
    }

    engine::Handle<T> _instance;
};

}  // namespace Skivra
