#pragma once

#include <memory>

namespace BrimoLib::Singleton {

// A lazily created, process-wide object. The class is a base: `class ServiceLocator :
// public Singleton<ServiceLocator>`. Instance creates the object on first use; Reset drops it
// so the next Instance creates a fresh one.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!_instance) _instance.reset(new T());  // T's constructor may be protected
        return *_instance;
    }
    static void Reset() { _instance.reset(); }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline std::unique_ptr<T> _instance;
};

}  // namespace BrimoLib::Singleton
