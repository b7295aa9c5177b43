/*
 * Draws pictures as widgets, either by atlas name or from a library path or a texture given by
 * code. Pictures are resolved on demand: sprite() and mainTexture() load through SpriteLibrary and
 * remember the name or path they loaded, so changing that string is enough to swap the picture.
 * Awake only requests early decoding. Draw turns the picture's pixel region into texture fractions
 * and issues one quad, or up to nine for a sliced sprite.
 */
#include "engine/ui/UISprite.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

std::string UISprite::AtlasPath(std::string_view name) {
    return "ui/" + std::string(name);
}

void UISprite::SetSprite(std::string name) {
    spriteName = std::move(name);
}

SpritePtr UISprite::sprite() const {
    if (spriteName.empty()) return nullptr;
    // The names are compared here because spriteName is public and may be written without
    // SetSprite. An empty name leaves the cached picture in place, so returning to the same name
    // needs no new load.
    if (!_sprite || _loadedName != spriteName) {
        _sprite = SpriteLibrary::Shared().Load(AtlasPath(spriteName));
        _loadedName = spriteName;
    }
    return _sprite;
}

void UISprite::Awake() {
    // Only the decoding goes ahead: the picture joins its atlas page on first use, as ever.
    if (!spriteName.empty()) SpriteLibrary::Shared().Prefetch({AtlasPath(spriteName)});
}

// An unknown name still yields a placeholder, so a non-null picture alone proves nothing. Asking
// loads the picture if it is not loaded yet.
bool UISprite::HasSprite() const {
    const SpritePtr s = sprite();
    return s && !s->placeholder;
}

Vector2 UISprite::nativeSize() const {
    const SpritePtr s = sprite();
    if (!s) return {};
    return {static_cast<float>(s->w), static_cast<float>(s->h)};
}

void UISprite::MakePixelPerfect() {
    const Vector2 n = nativeSize();
    // Without a picture the widget keeps its size, and the ratio below never divides by zero. A
    // 200 × 50 picture gives a ratio of 4.
    if (n.x <= 0 || n.y <= 0) return;
    if (keepAspectRatio != AspectRatioSource::Free) aspectRatio = n.x / n.y;
    width = n.x;
    height = n.y;
}

void UISprite::Draw(const RenderContext& context) {
    const SpritePtr s = sprite();
    if (!s || !s->texture || s->w <= 0 || s->h <= 0) return;
    const Color tint = finalColor();
    // Pixel regions become fractions of the whole page: a picture 64 wide at x 256 on a page 1024
    // wide has u 0.25 and width 0.0625.
    const float tw = static_cast<float>(s->texture->width());
    const float th = static_cast<float>(s->texture->height());
    const Rect r = localRect();
    // The picture's region in texture fractions, v from the top.
    const Rect uv{s->x / tw, s->y / th, s->w / tw, s->h / th};

    // A Sliced sprite whose borders are all zero is drawn as a single stretched quad.
    const bool sliced = spriteType == UISpriteType::Sliced &&
                        (borderLeft > 0 || borderRight > 0 || borderTop > 0 || borderBottom > 0);
    if (!sliced) {
        DrawQuad(context, s->texture, r, uv, tint, flipX, flipY);
        return;
    }
    // Nine pieces: corners at natural size (shrunk when the rectangle is too small for them),
    // edges stretched along one side, the middle along both.
    const float sw = static_cast<float>(s->w);
    const float sh = static_cast<float>(s->h);
    // Borders of 30 and 30 in a rectangle 40 wide give a fit of 2/3, so each corner is 20 wide and
    // the middle vanishes. The inner maximum avoids dividing by zero when an axis has no borders.
    const float fitX = std::min(1.0f, r.width / std::max(1.0f, borderLeft + borderRight));
    const float fitY = std::min(1.0f, r.height / std::max(1.0f, borderBottom + borderTop));
    const float xs[4] = {r.xMin(), r.xMin() + borderLeft * fitX, r.xMax() - borderRight * fitX,
                         r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + borderBottom * fitY, r.yMax() - borderTop * fitY,
                         r.yMax()};
    // Picture fractions across (u from the left) and up (from the bottom).
    const float us[4] = {0, borderLeft / sw, 1 - borderRight / sw, 1};
    const float vs[4] = {0, borderBottom / sh, 1 - borderTop / sh, 1};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const Rect area = Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]);
            // Skips pieces with no area, such as those of a zero border or a middle squeezed out
            // by the fit.
            if (area.width <= 0 || area.height <= 0) continue;
            // Rows run from the bottom but v runs from the top, hence 1 - vs[j + 1]. With a top
            // border of 20 on a picture 100 high, the top row has vs from 0.8 to 1, so it starts
            // at v 0 and covers 0.2 of the picture's height.
            const Rect piece{uv.x + us[i] * uv.width, uv.y + (1 - vs[j + 1]) * uv.height,
                             (us[i + 1] - us[i]) * uv.width, (vs[j + 1] - vs[j]) * uv.height};
            DrawQuad(context, s->texture, area, piece, tint, flipX, flipY);
        }
    }
}

// A texture already given by code wins over the path, so decoding the path's picture would be
// wasted work.
void UITexture::Awake() {
    if (!_texture && !texturePath.empty()) SpriteLibrary::Shared().Prefetch({texturePath});
}

std::shared_ptr<Texture> UITexture::mainTexture() const {
    if (_texture) return _texture;
    if (texturePath.empty()) return nullptr;
    if (!_loaded || _loadedPath != texturePath) {
        _loaded = SpriteLibrary::Shared().Load(texturePath);
        _loadedPath = texturePath;
    }
    return _loaded ? _loaded->texture : nullptr;
}

// Passing null goes back to the picture named by texturePath.
void UITexture::SetMainTexture(std::shared_ptr<Texture> texture) {
    _texture = std::move(texture);
}

Vector2 UITexture::nativeSize() const {
    const std::shared_ptr<Texture> t = mainTexture();
    if (!t) return {};
    // A library picture reports its own region's size, since its texture may be a larger atlas
    // page.
    if (!_texture && _loaded)
        return {static_cast<float>(_loaded->w), static_cast<float>(_loaded->h)};
    return {static_cast<float>(t->width()), static_cast<float>(t->height())};
}

void UITexture::MakePixelPerfect() {
    const Vector2 n = nativeSize();
    if (n.x <= 0 || n.y <= 0) return;
    if (keepAspectRatio != AspectRatioSource::Free) aspectRatio = n.x / n.y;
    width = n.x;
    height = n.y;
}

void UITexture::Draw(const RenderContext& context) {
    const std::shared_ptr<Texture> t = mainTexture();
    if (!t) return;
    Rect uv{0, 0, 1, 1};
    if (!_texture && _loaded && t->width() > 0 && t->height() > 0) {
        // A library picture may be a region of an atlas page.
        const float tw = static_cast<float>(t->width()), th = static_cast<float>(t->height());
        uv = {_loaded->x / tw, _loaded->y / th, _loaded->w / tw, _loaded->h / th};
    }
    DrawQuad(context, t, localRect(), uv, finalColor(), flipX, flipY);
}

void UISprite::Register() {
    Registry::Enum<UISpriteType>(
        "UISpriteType", {{"Simple", UISpriteType::Simple}, {"Sliced", UISpriteType::Sliced}});
    Registry::Register<UISprite>("UISprite", [](Fields<UISprite>& f) {
        f.Inherit<UIWidget>();
        f.Field("spriteName", &UISprite::spriteName);
        f.Field("spriteType", &UISprite::spriteType);
        f.Field("borderLeft", &UISprite::borderLeft);
        f.Field("borderBottom", &UISprite::borderBottom);
        f.Field("borderRight", &UISprite::borderRight);
        f.Field("borderTop", &UISprite::borderTop);
        f.Field("flipX", &UISprite::flipX);
        f.Field("flipY", &UISprite::flipY);
    });
}

void UITexture::Register() {
    Registry::Register<UITexture>("UITexture", [](Fields<UITexture>& f) {
        f.Inherit<UIWidget>();
        f.Field("texturePath", &UITexture::texturePath);
        f.Field("flipX", &UITexture::flipX);
        f.Field("flipY", &UITexture::flipY);
    });
}

}  // namespace engine
