#pragma once

#include <cstdint>
#include <memory>

#include "engine/input/ScreenPlacement.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class UIPanel;

// How a widget keeps its shape when one side is set: free, or the height follows the width
// (BasedOnWidth), or the width follows the height (BasedOnHeight).
enum class AspectRatioSource { Free, BasedOnWidth, BasedOnHeight };

// A rectangle of the interface: size in UI units (virtual pixels of the 1280 × 720 canvas),
// a pivot that says which point of the rectangle sits at the object's position (0, 0 the
// bottom left, 1, 1 the top right), a depth inside its panel and a colour. What is drawn takes
// the colour times the alpha of every panel and canvas group above it. A plain widget draws
// nothing; labels, sprites and textures derive from it. Widgets sit on the sorting layer "UI"
// and are drawn by the camera whose culling mask holds their object's layer (the UI camera).
//
// A widget is also the placement of an on-screen control on its object: the control takes
// pointers where the widget is drawn and while its canvas groups let the pointer in.
class UIWidget : public Renderer, public IScreenPlacement {
public:
    UIWidget();

    float width = 100;
    float height = 100;
    Vector2 pivot{0.5f, 0.5f};
    int depth = 0;
    Color color = Color::white();
    AspectRatioSource keepAspectRatio = AspectRatioSource::Free;
    float aspectRatio = 1;  // width / height, kept when keepAspectRatio is not Free
    // The part of the rectangle that is drawn, as fractions (a progress bar's foreground).
    Rect drawRegion{0, 0, 1, 1};

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // The colour drawn: colour × the alpha of the panels and canvas groups above.
    Color finalColor() const;
    float finalAlpha() const { return finalColor().a; }

    // Sets the size; with a kept aspect ratio the other side follows the side it is based on.
    void SetDimensions(float w, float h);
    void SetWidth(float w) { SetDimensions(w, height); }
    void SetHeight(float h) { SetDimensions(width, h); }
    Vector2 size() const { return {width, height}; }

    // The rectangle in the object's local units (the pivot at the origin).
    Rect localRect() const { return {-pivot.x * width, -pivot.y * height, width, height}; }
    // Its corners in the world: bottom left, bottom right, top right, top left.
    void WorldCorners(Vector3 (&out)[4]) const;
    // Whether a world point falls inside the rectangle (the object's rotation and scale count).
    bool ContainsWorldPoint(Vector3 world) const;

    // The nearest panel above (or on) this object; null when none.
    UIPanel* panel() const;
    // The drawing order: panel depth first, then widget depth.
    int drawOrder() const;

    // Where the camera that draws its layer shows it (IScreenPlacement).
    bool ScreenRectangle(Rect& rect) const override;
    bool ScreenToParentLocal(Vector2 screenPoint, Vector2& local) const override;
    bool TakesPointers() const override;

    // Takes the natural size of its picture (sprites and textures; nothing for the others).
    virtual void MakePixelPerfect() {}

    bool GetBounds(RenderBounds& bounds) const override;
    void Draw(const RenderContext& context) override { (void)context; }

    static void Register();

protected:
    // Draws uv (texture fractions, v from the top) of texture over the local rectangle `area`,
    // clipped by the clipping panels above and, when clipToRect, by drawRegion of the widget's
    // rectangle (text may run over its rectangle; pictures do not).
    void DrawQuad(const RenderContext& context, const std::shared_ptr<Texture>& texture, Rect area,
                  Rect uv, Color tint, bool flipX = false, bool flipY = false,
                  bool clipToRect = true) const;
    SortKey UIKey(const RenderContext& context) const;

private:
    // The last corners worked out, kept while the transform and the rectangle stay the same
    // (visibility asks for them every frame).
    struct KeptCorners {
        std::uint32_t version = 0;
        Rect rect;
        Vector3 corners[4];
        bool held = false;
    };
    mutable KeptCorners _kept;
};

// The rectangle, in relativeTo's local units, that covers every widget on content and below
// it (active ones unless includeInactive). False when there is none.
bool CalculateRelativeBounds(const Transform& relativeTo, const Transform& content, Rect& out,
                             bool includeInactive = false);

}  // namespace engine
