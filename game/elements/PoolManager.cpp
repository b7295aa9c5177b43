#include "game/elements/PoolManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/Constants.h"

namespace Skivra {

namespace {

engine::Handle<engine::Transform> FindContainer(const char* tag) {
    engine::GameObject* go = engine::FindWithTag(tag);
    return go ? engine::Handle<engine::Transform>(&go->transform()) : nullptr;
}

}  // namespace

void PoolManager::Initialize() {
    isEnable = true;
    Containers.clear();
    Containers[Container::None] = nullptr;
    Containers[Container::KeepParent] = nullptr;
    Containers[Container::Elements] = FindContainer(Constants::ElementsContainerTag);
    Containers[Container::Sound] = FindContainer(Constants::SoundContainerTag);
    Containers[Container::Projectiles] = FindContainer(Constants::ProjectilesContainerTag);
    engine::GameObject* pool = engine::CreateGameObject("PoolContainer");
    Containers[Container::Pool] = &pool->transform();
}

engine::Transform* PoolManager::GetContainer(Container container) {
    auto it = Containers.find(container);
    return it == Containers.end() ? nullptr : it->second.get();
}

engine::GameObject* PoolManager::Instantiate(const engine::Template& prefab) {
    engine::GameObject* go = engine::Instantiate(prefab);
    go->SetName(prefab.name());
    ++InstancesCreated;
    return go;
}

engine::GameObject* PoolManager::Get(const engine::Template* prefab, Container container,
                                     bool autoActivation, bool ignoreExtend) {
    if (!prefab) {
        engine::Log::Error("The pool was asked for an object without a template");
        return nullptr;
    }
    engine::GameObject* found = nullptr;
    if (!isEnable) {
        // Nothing can enter a disabled pool, so it could never serve one: a fresh object.
        engine::Log::Warning("The pool is disabled; " + prefab->name() + " is made unpooled");
        found = Instantiate(*prefab);
    } else {
        found = PopElement(prefab->name());
        while (!found) {
            const int count = ignoreExtend ? 1 : ExtensionSize;
            for (int i = 0; i < count; ++i) Add(Instantiate(*prefab));
            found = PopElement(prefab->name());
        }
    }
    found->transform().SetParent(GetContainer(container));
    found->SetActive(autoActivation);
    return found;
}

engine::GameObject* PoolManager::PopElement(const std::string& name) {
    bool metDestroyed = false;
    auto hit = Pool.end();
    for (auto it = Pool.begin(); it != Pool.end(); ++it) {
        engine::GameObject* go = it->get();
        if (!go) {
            metDestroyed = true;
            continue;
        }
        if (go->name() == name) {
            hit = it;
            break;
        }
    }
    engine::GameObject* result = hit == Pool.end() ? nullptr : hit->get();
    if (result) Pool.erase(hit);
    if (metDestroyed) std::erase_if(Pool, [](const auto& h) { return !h; });
    return result;
}

void PoolManager::Add(engine::GameObject* object) {
    if (!object || !isEnable) return;
    if (std::any_of(Pool.begin(), Pool.end(), [&](const auto& h) { return h.get() == object; }))
        return;
    Pool.emplace_back(object);
    object->SetActive(false);
    object->transform().SetParent(GetContainer(Container::Pool));
    const engine::Vector3 p = object->transform().position();
    object->transform().SetPosition({-50, -50, p.z});
}

void PoolManager::Clear() {
    Pool.clear();
}

}  // namespace Skivra
