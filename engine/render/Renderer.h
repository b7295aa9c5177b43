#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Projection.h"

namespace engine {

class Camera;

// Sorting layers by name, drawn in the order listed: "Background" first, "UI" last.
class SortingLayers {
public:
    // The layer's place in the drawing order; an unknown name logs once and counts as
    // "Default".
    static int IdOf(std::string_view name);
    static const std::vector<std::string>& names();
    static void Define(std::vector<std::string> names);  // must hold "Default"
    static void Reset();
};

// The world rectangle a renderer covers and the depth it sits at.
struct RenderBounds {
    ViewRect rect;
    float z = 0;

    // The bounds of a quad given by its four world corners, at the first corner's depth.
    static RenderBounds OfCorners(const Vector3 (&corners)[4]);
};

// The sprite's picture laid on the world: local (0, 0) of the sprite rectangle is at origin,
// (1, 0) at origin + axisX, (0, 1) at origin + axisY.
struct SpriteQuad {
    Vector3 origin;
    Vector3 axisX;
    Vector3 axisY;
};

// One camera's drawing of one frame, handed to every renderer it sees.
class RenderContext {
public:
    RenderContext(const Projection& projection, DrawList& list, float targetHeight,
                  const Camera* camera = nullptr)
        : projection(projection), list(list), targetHeight(targetHeight), camera(camera) {}

    const Projection& projection;
    DrawList& list;
    float targetHeight;  // pixels of the whole target
    const Camera* camera;

    // A world point in target pixels with y down (what SDL draws with).
    SDL_FPoint ToTarget(Vector3 world) const;
    // The sorting depth of a world z: its distance in front of the camera.
    float DepthOf(float worldZ) const { return worldZ - projection.position.z; }
    // How many target pixels one world unit covers at this depth.
    float PixelsPerUnitAt(float worldZ) const { return projection.PixelsPerUnitAt(worldZ); }

    // A sprite through a renderer's material: "_Color" tints, "_Step" clips to the left part,
    // the "_MainTex" offset and scale scroll and repeat the picture inside the quad.
    void DrawSprite(const Sprite& sprite, const SpriteQuad& quad, Color color,
                    const Material* material, SortKey key, BlendMode blend = BlendMode::Alpha,
                    bool flipX = false, bool flipY = false) const;
    // A whole texture on a world quad (corners bottom-left, bottom-right, top-right, top-left).
    void DrawTexture(const std::shared_ptr<Texture>& texture, const Vector3 (&corners)[4],
                     Color color, SortKey key, BlendMode blend = BlendMode::Alpha) const;
};

SDL_Color ToVertexColor(Color c);

// Anything drawn: sprites, texts, particles, trails. A renderer has a sorting layer and order,
// its own material, and knows whether any camera sees it; objects on which it sits get
// OnBecameVisible when a camera first sees it and OnBecameInvisible when none does any more.
class Renderer : public Component {
public:
    ~Renderer() override;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    int sortingLayerID() const { return SortingLayers::IdOf(sortingLayerName); }
    // The renderer's own material (every renderer has its own instance).
    Material& material() { return _material; }
    const Material& sharedMaterial() const { return _material; }
    std::vector<Material*> materials() { return {&_material}; }

    // Whether a camera saw it at the latest visibility pass.
    bool isVisible() const { return _visible; }

    // What it covers now; false when it has nothing to draw.
    virtual bool GetBounds(RenderBounds& bounds) const = 0;
    // Adds its drawing for one camera.
    virtual void Draw(const RenderContext& context) = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled renderer on an active object, oldest first.
    static const std::vector<Renderer*>& enabledRenderers();
    // Works out which renderers the cameras see and sends the notifications of the changes.
    static void UpdateVisibility();

    // The fields every renderer shares (a record each kind inherits).
    static void Register();

protected:
    Material _material;

    Renderer() = default;
    SortKey KeyAt(const RenderContext& context, float worldZ) const {
        return {sortingLayerID(), sortingOrder, context.DepthOf(worldZ)};
    }

private:
    void Unlist();

    bool _listed = false;
    bool _visible = false;
};

}  // namespace engine
