#pragma once

#include <optional>

#include "engine/math/Vector.h"

namespace engine {
class Transform;
}

namespace Skivra::UI {

// Points between the world (the main camera), the screen (pixels from the bottom left) and
// the interface (the UI camera; the root's local space is UI units).
class UiSpaceConversions {
public:
    UiSpaceConversions() = delete;

    // Nothing when there is no UI camera.
    static std::optional<engine::Vector3> RootToScreen(engine::Vector3 position);
    static std::optional<engine::Vector3> RootToWorldSpace(engine::Vector3 rootPoint);
    static engine::Vector3 ToRootSpace(engine::Vector3 screenPoint);
    static engine::Vector3 ToWorldSpace(engine::Vector3 screenPoint);
    static engine::Vector3 WorldToUISpace(engine::Vector3 point);
    static engine::Vector3 WorldToRootSpace(engine::Vector3 point, const engine::Transform& root);
    // Through the first camera that sees the layer; zero (and a log line) when none does.
    static engine::Vector3 WorldToRootSpace(engine::Vector3 point, int layer);
};

}  // namespace Skivra::UI
