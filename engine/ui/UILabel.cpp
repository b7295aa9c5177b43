/*
 * Turns a string into quads sized for the screen. The wrapped text and its measured size are
 * cached and rebuilt by Refresh when an input differs, so the accessors, the shrink scale and Draw
 * all work from the same result. Draw picks a raster size from the on-screen scale, asks the font
 * library for a glyph layout or, failing that, a whole picture, and converts the pixels back to UI
 * units.
 */
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"

namespace engine {

// Each paragraph between '\n' is filled greedily, word by word, so existing breaks survive. If "aa
// bb" fits and "aa bb cc" does not, the result is "aa bb\ncc", the break replacing the space.
std::string UILabel::Wrap(std::string_view text, float width, int fontSize, FontStyle style) {
    FontLibrary& fonts = FontLibrary::Shared();
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t i = 0;
        while (i < paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', i), paragraph.size());
            const std::string_view word = paragraph.substr(i, space - i);
            std::string candidate =
                line.empty() ? std::string(word) : line + " " + std::string(word);
            // The test for an empty line lets a word wider than the limit stand alone instead of
            // putting a blank line before it.
            if (!line.empty() && fonts.Measure(candidate, fontSize, style).x > width) {
                out += line;
                out += '\n';
                line = std::string(word);
            } else {
                line = std::move(candidate);
            }
            i = space + 1;
        }
        out += line;
        if (end >= text.size()) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

void UILabel::Refresh() const {
    // Whatever affects wrapping or measuring must be part of this comparison, or a change to it
    // would leave stale text and size. Alignment is absent because neither step uses it.
    if (_cachedText == text && _cachedWidth == width && _cachedSize == fontSize &&
        _cachedStyle == fontStyle && _cachedWrap == wrap)
        return;
    _cachedText = text;
    _cachedWidth = width;
    _cachedSize = fontSize;
    _cachedStyle = fontStyle;
    _cachedWrap = wrap;
    _processed = wrap ? Wrap(text, width, fontSize, fontStyle) : text;
    _printed = _processed.empty() ? Vector2()
                                  : FontLibrary::Shared().Measure(_processed, fontSize, fontStyle);
}

const std::string& UILabel::processedText() const {
    Refresh();
    return _processed;
}

Vector2 UILabel::printedSize() const {
    Refresh();
    return _printed;
}

float UILabel::fitScale() const {
    if (!shrinkToFit) return 1;
    const Vector2 p = printedSize();
    // One factor serves both axes, so the letters keep their proportions: a 400 by 50 text in a
    // 200 by 40 rectangle gets min(0.5, 0.8) = 0.5.
    float s = 1;
    if (p.x > width && p.x > 0) s = std::min(s, width / p.x);
    if (p.y > height && p.y > 0) s = std::min(s, height / p.y);
    return s;
}

void UILabel::MakePixelPerfect() {
    const Vector2 p = printedSize();
    // Rounded up, so the rectangle is no smaller than the measured text.
    width = std::ceil(p.x);
    height = std::ceil(p.y);
}

void UILabel::Draw(const RenderContext& context) {
    const std::string& shown = processedText();
    if (shown.empty()) return;
    const Color tint = finalColor();
    if (tint.a <= 0) return;
    // Screen pixels per UI unit here: rasterise at the size the text has on screen.
    const Vector3 scale = transform().lossyScale();
    const float pixels =
        context.PixelsPerUnitAt(transform().position().z) * std::abs(scale.y) * fitScale();
    // The font library takes whole sizes, at least 1: fontSize 32 at 1.5 pixels per unit
    // rasterises at 48.
    const int rasterSize = std::max(1, static_cast<int>(std::lround(fontSize * pixels)));
    if (pixels <= 0) return;
    FontLibrary& fonts = FontLibrary::Shared();
    const std::shared_ptr<const TextLayout> layout =
        fonts.Layout(shown, rasterSize, fontStyle, alignment);
    const std::shared_ptr<Texture> picture =
        layout ? nullptr : fonts.Render(shown, rasterSize, fontStyle, alignment);
    if (!layout && !picture) return;
    // The text's picture in UI units.
    const float k = (static_cast<float>(fontSize) / rasterSize) * fitScale();
    const float w = (layout ? layout->width : picture->width()) * k;
    const float h = (layout ? layout->height : picture->height()) * k;
    const Rect r = localRect();
    float x = r.xMin();
    if (alignment == TextAlignment::Center) x = r.xMin() + (r.width - w) / 2;
    if (alignment == TextAlignment::Right) x = r.xMax() - w;
    // The pivot shares out the spare height: 0 rests the text on the bottom edge, 1 against the
    // top, 0.5 in the middle.
    float y = r.yMin() + (r.height - h) * pivot.y;
    if (!layout) {
        DrawQuad(context, picture, {x, y, w, h}, {0, 0, 1, 1}, tint, false, false, false);
        return;
    }
    // Glyph by glyph from the atlas pages (the layout's y runs down from the text's top).
    // Glyphs drawn at their own size sit on whole target pixels: between pixels, each glyph
    // would be filtered against its own clear margin where it nearly touches the next one,
    // and the pair would show a seam that the whole text's picture does not have.
    const float perUnit = context.PixelsPerUnitAt(transform().position().z) * std::abs(scale.y);
    // k already holds the shrink scale, so the product strays from 1 only through the rounding of
    // rasterSize: 10.4 rounded to 10 gives 1.04 and no snapping. A product near 1 also means
    // perUnit is not zero in the divisions below.
    if (std::abs(k * perUnit - 1) < 0.01f) {
        const SDL_FPoint corner = context.ToTarget(transform().TransformPoint({x, y + h, 0}));
        // The whole text moves by one offset, so glyph spacing is kept: a corner at 100.3 moves
        // left by 0.3 pixels, which is 0.2 units at 1.5 pixels per unit.
        x += (std::round(corner.x) - corner.x) / perUnit;
        y -= (std::round(corner.y) - corner.y) / perUnit;  // target rows run down
    }
    for (const TextLayout::Glyph& g : layout->glyphs) {
        const float pw = static_cast<float>(g.page->width());
        const float ph = static_cast<float>(g.page->height());
        // The quad is anchored at its lower edge, so the glyph's bottom, g.y + g.h below the
        // text's top, is taken from y + h.
        DrawQuad(context, g.page, {x + g.x * k, y + h - (g.y + g.h) * k, g.w * k, g.h * k},
                 {g.u / pw, g.v / ph, g.w / pw, g.h / ph}, tint, false, false, false);
    }
}

void UILabel::Register() {
    Registry::Register<UILabel>("UILabel", [](Fields<UILabel>& f) {
        f.Inherit<UIWidget>();
        f.Field("text", &UILabel::text);
        f.Field("fontSize", &UILabel::fontSize);
        f.Field("fontStyle", &UILabel::fontStyle);
        f.Field("alignment", &UILabel::alignment);
        f.Field("wrap", &UILabel::wrap);
        f.Field("shrinkToFit", &UILabel::shrinkToFit);
    });
}

}  // namespace engine
