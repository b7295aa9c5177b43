/*
 * Converts points between the main camera's world, the screen and the interface by chaining camera
 * projections with the UI root's transform. Screen pixels are the meeting point: one camera
 * projects to them and the other projects back. Cameras and the root are looked up on each call,
 * so nothing is cached between scenes. When a camera is missing, the functions returning an
 * optional give nothing, while the others fall back to the input or to a zero point.
 */
#include "game/ui/UiSpaceConversions.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"

namespace Skivra::UI {
namespace {

engine::Camera* UiCamera() {
    engine::UICamera* ui = engine::UICamera::first();
    return ui ? ui->camera() : nullptr;
}

// Without a root the point is returned as it came, in UI world units.
engine::Vector3 IntoRoot(engine::Vector3 uiWorld) {
    engine::UIRoot* root = engine::UIRoot::first();
    return root ? root->transform().InverseTransformPoint(uiWorld) : uiWorld;
}

// The world point as the UI camera would draw it over the main camera's picture of it.
engine::Vector3 WorldThrough(engine::Camera* ui, engine::Vector3 point) {
    engine::Camera* main = engine::Camera::main();
    if (!main || !ui) return {};
    // The main camera's depth means nothing to the other camera, so z is cleared before projecting
    // back.
    engine::Vector3 screen = main->WorldToScreenPoint(point);
    screen.z = 0;
    return ui->ScreenToWorldPoint(screen);
}

}  // namespace

std::optional<engine::Vector3> UiSpaceConversions::RootToScreen(engine::Vector3 position) {
    engine::Camera* ui = UiCamera();
    engine::UIRoot* root = engine::UIRoot::first();
    if (!ui) return std::nullopt;
    // Root-local to UI world first; without a root the position is taken to be in UI world space
    // already.
    const engine::Vector3 world = root ? root->transform().TransformPoint(position) : position;
    return ui->WorldToScreenPoint(world);
}

std::optional<engine::Vector3> UiSpaceConversions::RootToWorldSpace(engine::Vector3 rootPoint) {
    std::optional<engine::Vector3> screen = RootToScreen(rootPoint);
    engine::Camera* main = engine::Camera::main();
    if (!screen || !main) return std::nullopt;
    // The z that RootToScreen produced is passed on unchanged, unlike in WorldThrough, which
    // clears it.
    return main->ScreenToWorldPoint(*screen);
}

engine::Vector3 UiSpaceConversions::ToRootSpace(engine::Vector3 screenPoint) {
    return IntoRoot(ToWorldSpace(screenPoint));
}

engine::Vector3 UiSpaceConversions::ToWorldSpace(engine::Vector3 screenPoint) {
    engine::Camera* ui = UiCamera();
    return ui ? ui->ScreenToWorldPoint(screenPoint) : screenPoint;
}

engine::Vector3 UiSpaceConversions::WorldToUISpace(engine::Vector3 point) {
    return WorldThrough(UiCamera(), point);
}

engine::Vector3 UiSpaceConversions::WorldToRootSpace(engine::Vector3 point,
                                                     const engine::Transform& root) {
    // If a camera is missing, WorldToUISpace gives zero and the result is the world origin seen
    // from this root, which need not be zero.
    return root.InverseTransformPoint(WorldToUISpace(point));
}

engine::Vector3 UiSpaceConversions::WorldToRootSpace(engine::Vector3 point, int layer) {
    engine::Camera* camera = nullptr;
    // Several cameras may see the layer; the order of allCameras decides which one wins.
    for (engine::Camera* c : engine::Camera::allCameras())
        if (c->Sees(layer)) {
            camera = c;
            break;
        }
    if (!camera) {
        engine::Log::Warning("Can't find camera for layer " + std::to_string(layer));
        return {};
    }
    return IntoRoot(WorldThrough(camera, point));
}

}  // namespace Skivra::UI
