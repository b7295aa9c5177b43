/*
 * Draws a sprite as a world-space quad taken from the object's transform. Bounds and drawing share
 * one cached quad, rebuilt when the transform's version or the sprite's size or pivot changes.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace engine {

// Needs a sprite; both callers here test for one first. The pivot is a fraction of the size: for a
// 2 × 1 sprite with pivot (0.5, 0.5), the origin corner lies at (-1, -0.5) in local space.
SpriteQuad SpriteRenderer::WorldQuad() const {
    const Vector2 size = sprite->size();
    const Vector2 pivot = sprite->pivot;
    const Transform& t = transform();
    const std::uint32_t version = t.worldVersion();
    if (_kept.held && _kept.version == version && _kept.size == size && _kept.pivot == pivot)
        return _kept.quad;
    const Vector3 local{-pivot.x * size.x, -pivot.y * size.y, 0};
    _kept = {version,
             size,
             pivot,
             {t.TransformPoint(local), t.TransformVector({size.x, 0, 0}),
              t.TransformVector({0, size.y, 0})},
             true};
    return _kept.quad;
}

bool SpriteRenderer::GetBounds(RenderBounds& bounds) const {
    if (!sprite || sprite->w <= 0 || sprite->h <= 0) return false;
    const SpriteQuad q = WorldQuad();
    const Vector3 corners[4] = {q.origin, q.origin + q.axisX, q.origin + q.axisX + q.axisY,
                                q.origin + q.axisY};
    bounds = RenderBounds::OfCorners(corners);
    return true;
}

void SpriteRenderer::Draw(const RenderContext& context) {
    if (!sprite) return;
    const SpriteQuad q = WorldQuad();
    // Flipping is left to DrawSprite, so it changes neither the quad nor the bounds.
    context.DrawSprite(*sprite, q, color, &_material, KeyAt(context, q.origin.z), BlendMode::Alpha,
                       flipX, flipY);
}

void SpriteRenderer::Register() {
    Registry::Register<SpriteRenderer>("SpriteRenderer", [](Fields<SpriteRenderer>& f) {
        f.Inherit<Renderer>();
        f.Field("sprite", &SpriteRenderer::sprite);
        f.Field("color", &SpriteRenderer::color);
        f.Field("flipX", &SpriteRenderer::flipX);
        f.Field("flipY", &SpriteRenderer::flipY);
    });
}

}  // namespace engine
