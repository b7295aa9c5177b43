#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
class SceneBuilder;
}

// A loaded scene: it owns its objects, kept in creation order (the order of every search).
class Scene {
public:
    explicit Scene(std::string name, bool persistent = false)
        : _name(std::move(name)), _persistent(persistent) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    // The pseudo-scene holding objects kept across loads (DontDestroyOnLoad).
    bool persistent() const { return _persistent; }
    // Top-level objects in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    // A top-level object by name; null if none.
    GameObject* FindRoot(std::string_view name) const;
    // Every object of the scene, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }

private:
    friend class World;
    friend class SceneManager;
    friend class detail::SceneBuilder;
    std::string _name;
    bool _persistent;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

}  // namespace engine
