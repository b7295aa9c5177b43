/*
 * Enters the render module's types in the reflection registry, in an order that puts shared
 * records before the types that build on them. A static flag turns later calls into no-ops, so
 * several render systems can be made in one process.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFollower.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void RegisterRenderTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work, so a nested call made during registration returns at once.
    done = true;
    Renderer::Register();  // first: every renderer inherits its fields
    SpriteRenderer::Register();
    TextMesh::Register();
    ParticleSystem::Register();
    TrailRenderer::Register();
    AnimationClip::Register();  // the clips' records, before the components that hold clips
    Animator::Register();
    Animation::Register();
    Camera::Register();
    CameraFollower::Register();
    VignetteEffect::Register();
    ColorTintEffect::Register();
}

}  // namespace engine
