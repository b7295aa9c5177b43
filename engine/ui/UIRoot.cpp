/*
 * Finds the root by searching for its type and its camera by asking UICamera about the root
 * object's layer; neither result is stored, so each call looks again.
 */
#include "engine/ui/UIRoot.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/UICamera.h"

namespace engine {

UIRoot* UIRoot::first() {
    return FindObjectOfType<UIRoot>();
}

Camera* UIRoot::camera() const {
    return UICamera::FindCameraForLayer(gameObject().layer());
}

void UIRoot::Register() {
    Registry::Register<UIRoot>("UIRoot");
}

}  // namespace engine
