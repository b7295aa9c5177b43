/*
 * Scans a scene's objects in stored order for those that are alive and have no parent; among roots
 * of the same name, the first one wins.
 */
#include "engine/core/Scene.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : _objects)
        if (!go->transform().parent() && go->alive()) roots.push_back(go.get());
    return roots;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& go : _objects)
        if (!go->transform().parent() && go->alive() && go->name() == name) return go.get();
    return nullptr;
}

}  // namespace engine
