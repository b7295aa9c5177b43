/*
 * Works out where a widget lies, how it sorts and which part of it is drawn. Geometry starts from
 * localRect: WorldCorners turns it into four cached world points, from which the screen rectangle,
 * the render bounds and the relative bounds are built, while DrawQuad cuts the rectangle in local
 * space and transforms only the corners that remain. Alpha, clipping and draw order are looked up
 * through the parents on each call, so a change to a panel takes effect without its widgets being
 * told.
 */
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"

namespace engine {

UIWidget::UIWidget() {
    sortingLayerName = "UI";
}

// Multiplies alphas from this object up to the root, leaving red, green and blue alone. A widget
// at 0.8 on a panel at 0.5 inside a canvas group at 0.5 ends at 0.2.
Color UIWidget::finalColor() const {
    float a = color.a;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (const UIPanel* p = go.GetComponent<UIPanel>()) a *= p->alpha;
        if (const UICanvasGroup* g = go.GetComponent<UICanvasGroup>()) a *= g->alpha;
    }
    return color.WithAlpha(a);
}

// Negative sizes become 0 first. With a ratio of 2, a call with 200 and 50 gives 200 by 100 when
// based on width, and 100 by 50 when based on height; the other argument is discarded. Based on
// width, a ratio of 0 or less leaves the height as given, which also avoids dividing by zero.
void UIWidget::SetDimensions(float w, float h) {
    w = std::max(0.0f, w);
    h = std::max(0.0f, h);
    if (keepAspectRatio == AspectRatioSource::BasedOnWidth && aspectRatio > 0)
        h = w / aspectRatio;
    else if (keepAspectRatio == AspectRatioSource::BasedOnHeight)
        w = h * aspectRatio;
    width = w;
    height = h;
}

void UIWidget::WorldCorners(Vector3 (&out)[4]) const {
    const Rect r = localRect();
    const Transform& t = transform();
    const std::uint32_t version = t.worldVersion();
    // The rectangle is compared as well as the transform's version because width, height and pivot
    // are public fields: assigning them changes the corners without touching the transform.
    if (!_kept.held || _kept.version != version || !(_kept.rect == r)) {
        _kept.corners[0] = t.TransformPoint({r.xMin(), r.yMin(), 0});
        _kept.corners[1] = t.TransformPoint({r.xMax(), r.yMin(), 0});
        _kept.corners[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
        _kept.corners[3] = t.TransformPoint({r.xMin(), r.yMax(), 0});
        _kept.version = version;
        _kept.rect = r;
        _kept.held = true;
    }
    std::copy(std::begin(_kept.corners), std::end(_kept.corners), out);
}

// The local z is dropped, so a point in front of the widget's plane or behind it counts as inside
// when its x and y fit.
bool UIWidget::ContainsWorldPoint(Vector3 world) const {
    const Vector3 local = transform().InverseTransformPoint(world);
    return localRect().Contains(local.xy());
}

bool UIWidget::ScreenRectangle(Rect& rect) const {
    if (!isActiveAndEnabled()) return false;
    const Camera* cam = UICamera::FindCameraForLayer(gameObject().layer());
    if (!cam) return false;
    Vector3 corners[4];
    WorldCorners(corners);
    // The limits start inverted so that the first corner sets both. The result is an upright box
    // around the projected corners, larger than the widget itself when it is rotated on screen.
    Vector2 lo(INFINITY, INFINITY), hi(-INFINITY, -INFINITY);
    for (const Vector3& corner : corners) {
        const Vector3 p = cam->WorldToScreenPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    rect = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    return true;
}

bool UIWidget::ScreenToParentLocal(Vector2 screenPoint, Vector2& local) const {
    const Camera* cam = UICamera::FindCameraForLayer(gameObject().layer());
    if (!cam) return false;
    // Depth along world z from the camera to the widget, which puts the converted point at the
    // widget's own z for a camera looking along that axis. A camera at -10 and a widget at 0 give
    // 10.
    const float distance = transform().position().z - cam->transform().position().z;
    const Vector3 world = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, distance});
    const Transform* parent = transform().parent();
    local = (parent ? parent->InverseTransformPoint(world) : world).xy();
    return true;
}

bool UIWidget::TakesPointers() const {
    return isActiveAndEnabled() && UICanvasGroup::IsInteractable(gameObject()) &&
           UICanvasGroup::BlocksRaycasts(gameObject());
}

UIPanel* UIWidget::panel() const {
    return gameObject().GetComponentInParent<UIPanel>(true);
}

// Panel depth 2 and widget depth 15 give 2015; without a panel the first part is 0. The clamp
// makes a widget depth of 5000 count as 999, so it stays below the next panel depth's base of
// 3000.
int UIWidget::drawOrder() const {
    const UIPanel* p = panel();
    return (p ? p->depth : 0) * 1000 + std::clamp(depth, -999, 999);
}

// The bounds are filled in even when the result is false, which is the answer for a widget with no
// width or no height.
bool UIWidget::GetBounds(RenderBounds& bounds) const {
    Vector3 c[4];
    WorldCorners(c);
    bounds = RenderBounds::OfCorners(c);
    return width > 0 && height > 0;
}

SortKey UIWidget::UIKey(const RenderContext& context) const {
    (void)context;
    // Widgets order by panel and depth only: the distance term stays 0, so two widgets of the
    // same depth keep the order they were added in.
    return {sortingLayerID(), drawOrder(), 0};
}

void UIWidget::DrawQuad(const RenderContext& context, const std::shared_ptr<Texture>& texture,
                        Rect area, Rect uv, Color tint, bool flipX, bool flipY,
                        bool clipToRect) const {
    if (!texture || tint.a <= 0) return;
    // What is drawn: the area, cut to the draw region of the widget's rectangle...
    const Rect full = localRect();
    // For a 200 wide widget with a centred pivot, a draw region running from 0 to 0.5 across keeps
    // local x from -100 to 0.
    Rect show = !clipToRect ? area
                            : Rect::MinMaxRect(full.xMin() + drawRegion.xMin() * full.width,
                                               full.yMin() + drawRegion.yMin() * full.height,
                                               full.xMin() + drawRegion.xMax() * full.width,
                                               full.yMin() + drawRegion.yMax() * full.height);
    // ...and to every clipping panel above, taken into this object's local space.
    const Transform& self = transform();
    // The walk starts at the widget's own object, so a panel on it clips too. Nested clipping
    // panels each narrow the same rectangle.
    for (const Transform* t = &self; t; t = t->parent()) {
        const UIPanel* p = t->gameObject().GetComponent<UIPanel>();
        if (!p || !p->clipping) continue;
        const Rect clip = p->finalClipRegion();
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        // All four corners are converted because a rotation between panel and widget can make any
        // of them the extreme one. The clip used is the upright box around them in the widget's
        // space.
        for (Vector2 corner : {clip.min(), clip.max(), Vector2(clip.xMin(), clip.yMax()),
                               Vector2(clip.xMax(), clip.yMin())}) {
            const Vector3 local =
                self.InverseTransformPoint(t->TransformPoint({corner.x, corner.y, 0}));
            x0 = std::min(x0, local.x);
            y0 = std::min(y0, local.y);
            x1 = std::max(x1, local.x);
            y1 = std::max(y1, local.y);
        }
        show = Rect::MinMaxRect(std::max(show.xMin(), x0), std::max(show.yMin(), y0),
                                std::min(show.xMax(), x1), std::min(show.yMax(), y1));
        if (show.width <= 0 || show.height <= 0) return;
    }
    const float ax0 = std::max(area.xMin(), show.xMin());
    const float ay0 = std::max(area.yMin(), show.yMin());
    const float ax1 = std::min(area.xMax(), show.xMax());
    const float ay1 = std::min(area.yMax(), show.yMax());
    // Besides skipping an empty quad, this keeps a zero width or height out of the divisions in u
    // and v below.
    if (ax1 <= ax0 || ay1 <= ay0 || area.width <= 0 || area.height <= 0) return;

    // The part of the picture that the cut area shows. Texture v runs from the top, the
    // widget's y from the bottom.
    auto u = [&](float x) {
        // Fractions are taken over the uncut area, so clipping crops the picture instead of
        // squeezing it. An area from 0 to 100 cut to 25 to 100 shows u from 0.25 to 1, or from
        // 0.75 down to 0 when flipped, for a full-width uv.
        float f = (x - area.xMin()) / area.width;
        if (flipX) f = 1 - f;
        return uv.xMin() + f * uv.width;
    };
    auto v = [&](float y) {
        float f = (y - area.yMin()) / area.height;
        if (flipY) f = 1 - f;
        return uv.yMax() - f * uv.height;
    };
    const SDL_Color c = ToVertexColor(tint);
    auto at = [&](float x, float y) { return context.ToTarget(self.TransformPoint({x, y, 0})); };
    const SDL_Vertex quad[4] = {{at(ax0, ay0), c, {u(ax0), v(ay0)}},
                                {at(ax1, ay0), c, {u(ax1), v(ay0)}},
                                {at(ax1, ay1), c, {u(ax1), v(ay1)}},
                                {at(ax0, ay1), c, {u(ax0), v(ay1)}}};
    context.list.AddQuad(UIKey(context), texture, BlendMode::Alpha, quad);
}

// When no widget is found, out is left as it was. A widget of zero size still counts, as a point
// or a line.
bool CalculateRelativeBounds(const Transform& relativeTo, const Transform& content, Rect& out,
                             bool includeInactive) {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const UIWidget* w :
         content.gameObject().GetComponentsInChildren<UIWidget>(includeInactive)) {
        if (!includeInactive && !w->enabled()) continue;
        Vector3 corners[4];
        w->WorldCorners(corners);
        for (const Vector3& c : corners) {
            const Vector3 p = relativeTo.InverseTransformPoint(c);
            // The first corner seeds the box; starting from the zeros above would stretch it to
            // include the origin.
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            }
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    }
    if (any) out = Rect::MinMaxRect(x0, y0, x1, y1);
    return any;
}

void UIWidget::Register() {
    Registry::Enum<AspectRatioSource>("AspectRatioSource",
                                      {{"Free", AspectRatioSource::Free},
                                       {"BasedOnWidth", AspectRatioSource::BasedOnWidth},
                                       {"BasedOnHeight", AspectRatioSource::BasedOnHeight}});
    Registry::Register<UIWidget>("UIWidget", [](Fields<UIWidget>& f) {
        f.Field("width", &UIWidget::width);
        f.Field("height", &UIWidget::height);
        f.Field("pivot", &UIWidget::pivot);
        f.Field("depth", &UIWidget::depth);
        f.Field("color", &UIWidget::color);
        f.Field("keepAspectRatio", &UIWidget::keepAspectRatio);
        f.Field("aspectRatio", &UIWidget::aspectRatio);
        f.Field("drawRegion", &UIWidget::drawRegion);
    });
}

}  // namespace engine
