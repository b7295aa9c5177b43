#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "game/foundation/Singleton.h"

namespace BrimoLib::Services {

// Maps a type to one service object. The key is always the type named at the call site:
// Provide<IAchiever>(mockup) is reachable only through Get<IAchiever>(), whatever the
// object's own type. Services are shared: a caller may keep what Get returned.
class ServiceLocator : public BrimoLib::Singleton::Singleton<ServiceLocator> {
public:
    // The service registered under T, or null when there is none.
    template <class T>
    std::shared_ptr<T> Get() const {
        auto it = _services.find(std::type_index(typeid(T)));
        if (it == _services.end()) return nullptr;
        return std::static_pointer_cast<T>(it->second);
    }

    // Registers `service` under T, replacing an earlier one.
    template <class T>
    void Provide(std::shared_ptr<T> service) {
        const std::type_index key(typeid(T));
        _services.erase(key);
        _services.emplace(key, std::static_pointer_cast<void>(std::move(service)));
    }

    void ResetAll() { _services.clear(); }

protected:
    friend class BrimoLib::Singleton::Singleton<ServiceLocator>;
    ServiceLocator() = default;

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> _services;
};

}  // namespace BrimoLib::Services
