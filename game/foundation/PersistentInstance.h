#pragma once

#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace Skivra {

// For components of which one lives for the whole run: the first to wake becomes the
// instance, moves to the top level and is kept across scene loads; a later copy (its scene
// loaded again) destroys its own object.
template <class T>
void KeepFirstInstance(engine::Handle<T>& instance, T& self) {
    if (!instance) {
        instance = &self;
        self.transform().SetParent(nullptr);
        engine::DontDestroyOnLoad(self.gameObject());
    } else if (instance.get() != &self) {
        engine::Destroy(&self.gameObject());
    }
}

// The instance goes with its component.
template <class T>
void ForgetInstance(engine::Handle<T>& instance, const T& self) {
    if (instance.get() == &self) instance.reset();
}

}  // namespace Skivra
