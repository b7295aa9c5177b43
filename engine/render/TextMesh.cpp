#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"

namespace engine {

namespace {
// Measured at this em and scaled: the box is the same at every size, near enough.
constexpr int kMeasureSize = 64;

Vector2 AnchorFraction(TextAnchor anchor) {
    const int i = static_cast<int>(anchor);
    const float x = (i % 3) * 0.5f;         // left, centre, right
    const float y = 1.0f - (i / 3) * 0.5f;  // upper, middle, lower
    return {x, y};
}
}  // namespace

Vector2 TextMesh::LocalSize() const {
    if (text.empty() || fontSize <= 0) return {0, 0};
    if (_measuredStyle != static_cast<int>(fontStyle) || _measuredText != text) {
        _measured = FontLibrary::Shared().Measure(text, kMeasureSize, fontStyle);
        _measuredText = text;
        _measuredStyle = static_cast<int>(fontStyle);
    }
    return _measured * (emSize() / kMeasureSize);
}

SpriteQuad TextMesh::WorldQuad(Vector2 size) const {
    const Vector2 a = AnchorFraction(anchor);
    const Transform& t = transform();
    return {t.TransformPoint({-a.x * size.x, -a.y * size.y, 0}), t.TransformVector({size.x, 0, 0}),
            t.TransformVector({0, size.y, 0})};
}

bool TextMesh::GetBounds(RenderBounds& bounds) const {
    const Vector2 size = LocalSize();
    if (size.x <= 0 || size.y <= 0) return false;
    const SpriteQuad q = WorldQuad(size);
    const Vector3 corners[4] = {q.origin, q.origin + q.axisX, q.origin + q.axisX + q.axisY,
                                q.origin + q.axisY};
    bounds = RenderBounds::OfCorners(corners);
    return true;
}

void TextMesh::Draw(const RenderContext& context) {
    if (text.empty() || fontSize <= 0 || characterSize <= 0) return;
    const Vector3 at = transform().position();
    const float scale = std::abs(transform().lossyScale().y);
    // The em's height on screen, rounded to even pixels so a slowly zooming camera does not
    // rasterise the text anew every frame.
    const float screenEm = emSize() * scale * context.PixelsPerUnitAt(at.z);
    const int pixelSize = std::clamp(static_cast<int>(std::lround(screenEm / 2)) * 2, 6, 200);
    const SortKey key = KeyAt(context, at.z);
    // Glyph by glyph from the atlas, unless the material cuts or scrolls the picture (that
    // needs the text as one picture).
    const bool whole = _material.HasFloat("_Step") || _material.mainTextureOffset().x != 0 ||
                       _material.mainTextureOffset().y != 0 ||
                       _material.GetTextureScale("_MainTex").x != 1 ||
                       _material.GetTextureScale("_MainTex").y != 1;
    if (!whole) {
        if (auto layout = FontLibrary::Shared().Layout(text, pixelSize, fontStyle, alignment)) {
            const float w = static_cast<float>(layout->width),
                        h = static_cast<float>(layout->height);
            SpriteQuad box = WorldQuad({w * emSize() / pixelSize, h * emSize() / pixelSize});
            if (std::abs(screenEm / pixelSize - 1) < 0.01f) {
                // At their own size, glyphs sit on whole target pixels: between pixels each
                // would be filtered against its own clear margin where it nearly touches
                // the next, and the pair would show a seam.
                const float perUnit = context.PixelsPerUnitAt(at.z);
                const SDL_FPoint corner = context.ToTarget(box.origin + box.axisY);
                box.origin.x += (std::round(corner.x) - corner.x) / perUnit;
                box.origin.y -= (std::round(corner.y) - corner.y) / perUnit;  // rows run down
            }
            Sprite glyph;
            for (const TextLayout::Glyph& g : layout->glyphs) {
                glyph.texture = g.page;
                glyph.x = g.u;
                glyph.y = g.v;
                glyph.w = g.w;
                glyph.h = g.h;
                // The glyph's part of the text's box (whose y runs up from its bottom).
                const SpriteQuad part{
                    box.origin + box.axisX * (g.x / w) + box.axisY * (1 - (g.y + g.h) / h),
                    box.axisX * (g.w / w), box.axisY * (g.h / h)};
                context.DrawSprite(glyph, part, color, &_material, key);
            }
            return;
        }
    }
    auto texture = FontLibrary::Shared().Render(text, pixelSize, fontStyle, alignment);
    if (!texture) return;
    const Vector2 size{texture->width() * emSize() / pixelSize,
                       texture->height() * emSize() / pixelSize};
    Sprite picture;
    picture.texture = texture;
    picture.w = texture->width();
    picture.h = texture->height();
    context.DrawSprite(picture, WorldQuad(size), color, &_material, key);
}

void TextMesh::Register() {
    Registry::Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                              {"UpperCenter", TextAnchor::UpperCenter},
                                              {"UpperRight", TextAnchor::UpperRight},
                                              {"MiddleLeft", TextAnchor::MiddleLeft},
                                              {"MiddleCenter", TextAnchor::MiddleCenter},
                                              {"MiddleRight", TextAnchor::MiddleRight},
                                              {"LowerLeft", TextAnchor::LowerLeft},
                                              {"LowerCenter", TextAnchor::LowerCenter},
                                              {"LowerRight", TextAnchor::LowerRight}});
    Registry::Enum<TextAlignment>("TextAlignment", {{"Left", TextAlignment::Left},
                                                    {"Center", TextAlignment::Center},
                                                    {"Right", TextAlignment::Right}});
    Registry::Enum<FontStyle>("FontStyle",
                              {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
    Registry::Register<TextMesh>("TextMesh", [](Fields<TextMesh>& f) {
        f.Inherit<Renderer>();
        f.Field("text", &TextMesh::text);
        f.Field("fontSize", &TextMesh::fontSize);
        f.Field("characterSize", &TextMesh::characterSize);
        f.Field("anchor", &TextMesh::anchor);
        f.Field("alignment", &TextMesh::alignment);
        f.Field("fontStyle", &TextMesh::fontStyle);
        f.Field("color", &TextMesh::color);
    });
}

}  // namespace engine
