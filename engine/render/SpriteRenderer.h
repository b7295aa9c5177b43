#pragma once

#include <cstdint>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

// Draws one sprite at its object: pivot at the object's position, turned and scaled with
// it (a negative scale mirrors it), tinted by color and by the material's "_Color".
class SpriteRenderer : public Renderer {
public:
    SpritePtr sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    bool GetBounds(RenderBounds& bounds) const override;
    void Draw(const RenderContext& context) override;

    // Where the sprite lies in the world now.
    SpriteQuad WorldQuad() const;

    static void Register();

private:
    // The last quad worked out, kept while the transform, the sprite's size and its pivot
    // stay the same (visibility and drawing both ask for it every frame).
    struct KeptQuad {
        std::uint32_t version = 0;
        Vector2 size;
        Vector2 pivot;
        SpriteQuad quad;
        bool held = false;
    };
    mutable KeptQuad _kept;
};

}  // namespace engine
