#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object() : _instanceId(nextInstanceId++), _life(std::make_shared<detail::Life>()) {}

Object::~Object() {
    _life->alive = false;
}

Component::~Component() = default;

}  // namespace engine
