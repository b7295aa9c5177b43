/*
 * Turns text into drawable pictures in one of two ways. Layout places glyphs that Glyph has
 * rasterised and packed into atlas pages, and returns null when it cannot; Render draws the whole
 * text into a texture of its own. Both clamp the pixel size, look in a least-recently-used cache,
 * and get the font from Open, which keeps one handle per style and size. Fonts, glyphs and the
 * atlas area charged to them stay with the library object until it is destroyed.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    // Glyphs share the pages of the game's sprites, so that texts and sprites batch together.
    static const bool shared = (library.ShareAtlas(SpriteLibrary::Shared().atlas()), true);
    (void)shared;
    return library;
}

FontLibrary::FontLibrary() {
    _started = TTF_Init() == 0;
    if (!_started) Log::Error(std::string("Cannot start the font rasteriser: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    _texts.Clear();
    _layouts.Clear();
    _glyphs.clear();
    // Handles must be closed while SDL_ttf is still running, and failed opens are in the map as
    // null.
    for (auto& [key, font] : _fonts) {
        if (font) TTF_CloseFont(font);
    }
    if (_started) TTF_Quit();
}

std::string FontLibrary::FontPath(FontStyle style) {
    return style == FontStyle::Bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                    : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

bool FontLibrary::ok() {
    return Open(FontStyle::Normal, 16) != nullptr;
}

TTF_Font* FontLibrary::Open(FontStyle style, int pixelSize) {
    if (!_started) return nullptr;
    const auto key = std::make_pair(style, pixelSize);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(FontPath(style).c_str(), pixelSize);
    if (!font && !_reported) {
        _reported = true;
        Log::Error("Cannot open font " + FontPath(style) + ": " + TTF_GetError());
    }
    // A failure is stored as null too, so a missing file is tried once per style and size, and
    // _reported limits the log to one message.
    _fonts.emplace(key, font);
    return font;
}

Vector2 FontLibrary::Measure(std::string_view utf8, int pixelSize, FontStyle style) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    TTF_Font* font = Open(style, pixelSize);
    if (!font || utf8.empty()) return {0, 0};
    int widest = 0;
    int lines = 0;
    std::size_t start = 0;
    // The test is <= so that a text ending in '\n' still yields its last, empty line and counts it
    // in the height.
    while (start <= utf8.size()) {
        const std::size_t end = utf8.find('\n', start);
        const std::string line(
            utf8.substr(start, end == std::string_view::npos ? end : end - start));
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
        ++lines;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const int height = TTF_FontHeight(font) + (lines - 1) * TTF_FontLineSkip(font);
    return {static_cast<float>(widest), static_cast<float>(height)};
}

template <class Value>
Value* FontLibrary::Recent<Value>::Find(const Key& key) {
    auto it = _values.find(key);
    if (it == _values.end()) return nullptr;
    // splice relinks the node without copying it, so the iterator stored in the entry stays valid.
    _ages.splice(_ages.begin(), _ages, it->second.age);
    return &it->second.value;
}

template <class Value>
void FontLibrary::Recent<Value>::Put(Key key, Value value, std::size_t capacity) {
    // Callers put a key only after Find missed it, so each key has one node here; a second node
    // would later evict an entry still in use.
    _ages.push_front(key);
    _values.insert_or_assign(std::move(key), Entry{std::move(value), _ages.begin()});
    // At least one entry is kept, so the value just put survives a capacity of 0.
    while (_values.size() > std::max<std::size_t>(1, capacity)) {
        _values.erase(_ages.back());
        _ages.pop_back();
    }
}

namespace {

// The next character of UTF-8 text at i (moved past it); U+FFFD for a broken sequence.
char32_t NextCharacter(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i++);
    if (lead < 0x80) return lead;
    // Continuation bytes, and 0xC0 and 0xC1, which could only start overlong forms, give -1 and
    // use up one byte.
    const int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the lead byte's payload bits: 5, 4 or 3 for one, two or three more bytes. For 0xD0
    // 0x96, 0xD0 leaves 0x10, and shifting in 0x16 gives U+0416.
    char32_t code = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so it is read as the start of the next character.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (byte(i++) & 0x3F);
    }
    const bool overlong = (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return 0xFFFD;
    return code;
}

// The rectangle of pixels with any alpha; empty (w = 0) when there is none.
SDL_Rect InkOf(const Image& image) {
    int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.At(x, y).a == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    // x1 is still -1 only if no pixel had alpha. The bounds are inclusive, hence the + 1 below:
    // ink in columns 3 to 7 is 5 wide.
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

const FontLibrary::GlyphPicture* FontLibrary::Glyph(TTF_Font* font, FontStyle style, int pixelSize,
                                                    char32_t code) {
    const GlyphKey key{style, pixelSize, code};
    // Entries are not erased while the library lives and std::map does not move them, so Arrange
    // may hold these pointers while further glyphs are added.
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return &it->second;
    GlyphPicture glyph;
    int minX = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, code, &minX, nullptr, nullptr, nullptr, &advance) != 0)
        return nullptr;
    glyph.advance = advance;
    // The rasterised picture is taken to begin left of the pen when minX is negative, and at the
    // pen otherwise.
    glyph.left = std::min(0, minX);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255}), &SDL_FreeSurface);
    if (!surface) return nullptr;
    const Image picture = Image::FromSurface(surface.get());
    const SDL_Rect ink = InkOf(picture);
    // A glyph without ink counts as packed: it needs no room and must not make Arrange give up.
    glyph.packed = true;
    if (ink.w > 0) {
        // The ink and one clear pixel round it, so that filtering at the glyph's edge sees
        // clear pixels, as it does in a picture of the whole text.
        glyph.w = ink.w + 2;
        glyph.h = ink.h + 2;
        glyph.x = glyph.left + ink.x - 1;
        glyph.y = ink.y - 1;
        Image cell(glyph.w, glyph.h);
        for (int y = 0; y < ink.h; ++y)
            for (int x = 0; x < ink.w; ++x)
                cell.Set(x + 1, y + 1, picture.At(ink.x + x, ink.y + y));
        const std::size_t area = static_cast<std::size_t>(glyph.w + 2 * SpriteAtlas::kBorder) *
                                 (glyph.h + 2 * SpriteAtlas::kBorder);
        std::optional<SpriteAtlas::Place> place;
        if (_glyphPixels + area <= glyphBudget) place = _atlas->Add(cell, "glyph atlas ");
        glyph.packed = place.has_value();
        if (place) {
            glyph.place = *place;
            _glyphPixels += area;
        }
    }
    // Unpacked glyphs are remembered as well, so raising glyphBudget later does not bring back
    // those already turned away.
    return &_glyphs.emplace(key, std::move(glyph)).first->second;
}

std::shared_ptr<const TextLayout> FontLibrary::Arrange(TTF_Font* font, const std::string& utf8,
                                                       FontStyle style, int pixelSize,
                                                       TextAlignment align) {
    struct Line {
        std::string_view text;
        int width = 0;
    };
    std::vector<Line> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = utf8.find('\n', start);
        Line line{
            std::string_view(utf8).substr(start, end == std::string::npos ? end : end - start)};
        int h = 0;
        if (!line.text.empty()) TTF_SizeUTF8(font, std::string(line.text).c_str(), &line.width, &h);
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    auto layout = std::make_shared<TextLayout>();
    for (const Line& line : lines) layout->width = std::max(layout->width, line.width);
    layout->height =
        TTF_FontHeight(font) + static_cast<int>(lines.size() - 1) * TTF_FontLineSkip(font);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        std::vector<std::pair<const GlyphPicture*, int>> placed;  // glyph and pen
        int pen = 0, leftmost = 0;
        for (std::size_t i = 0; i < line.text.size();) {
            const GlyphPicture* glyph = Glyph(font, style, pixelSize, NextCharacter(line.text, i));
            // A character the font cannot deliver is left out and takes no width.
            if (!glyph) continue;
            // One unpacked glyph rejects the whole text, so a text is never part atlas, part
            // picture.
            if (glyph->w > 0 && !glyph->packed) return nullptr;
            placed.emplace_back(glyph, pen);
            leftmost = std::min(leftmost, pen + glyph->left);
            pen += glyph->advance;
        }
        // As the whole line is drawn: moved right when a glyph reaches left of the pen's
        // start, then aligned in the widest line.
        int x = -leftmost;
        if (align == TextAlignment::Center) x += (layout->width - line.width) / 2;
        if (align == TextAlignment::Right) x += layout->width - line.width;
        const int y = static_cast<int>(l) * TTF_FontLineSkip(font);
        // Placing waits for this second pass because the shift depends on the leftmost glyph of
        // the whole line.
        for (const auto& [glyph, at] : placed) {
            if (glyph->w == 0) continue;
            layout->glyphs.push_back({glyph->place.texture, glyph->place.x, glyph->place.y,
                                      glyph->w, glyph->h, x + at + glyph->x, y + glyph->y});
        }
    }
    return layout;
}

std::shared_ptr<const TextLayout> FontLibrary::Layout(std::string_view utf8, int pixelSize,
                                                      FontStyle style, TextAlignment align) {
    if (utf8.empty() || !useGlyphAtlas) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 256);
    if (pixelSize > kLargestGlyphSize) return nullptr;
    Key key{std::string(utf8), pixelSize, style, align};
    // Find returns a pointer to the stored value, so a remembered null layout is a hit and differs
    // from a miss.
    if (auto* found = _layouts.Find(key)) return *found;
    TTF_Font* font = Open(style, pixelSize);
    if (!font) return nullptr;
    auto layout = Arrange(font, std::get<0>(key), style, pixelSize, align);
    // A text whose glyphs did not all fit is remembered too, so it is not tried every frame.
    _layouts.Put(std::move(key), layout, capacity);
    return layout;
}

std::shared_ptr<Texture> FontLibrary::Render(std::string_view utf8, int pixelSize, FontStyle style,
                                             TextAlignment align) {
    if (utf8.empty()) return nullptr;
    // Bounded so a runaway scale cannot ask for a picture of gigabytes.
    pixelSize = std::clamp(pixelSize, 4, 256);
    Key key{std::string(utf8), pixelSize, style, align};
    if (auto* found = _texts.Find(key)) return *found;
    TTF_Font* font = Open(style, pixelSize);
    if (!font) return nullptr;
    // The handle is shared by all alignments of this style and size, so the alignment has to be
    // set before each drawing.
    TTF_SetFontWrappedAlign(font, align == TextAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_LEFT);
    const SDL_Color white{255, 255, 255, 255};
    // A wrap length of 0 breaks lines only at newlines.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        TTF_RenderUTF8_Blended_Wrapped(font, std::get<0>(key).c_str(), white, 0), &SDL_FreeSurface);
    // A failure is not cached, so the next call tries again.
    if (!surface) return nullptr;
    ++_rasterised;
    auto texture = std::make_shared<Texture>(Image::FromSurface(surface.get()), std::get<0>(key));
    // The key is moved from here, so the texture had to take its text first.
    _texts.Put(std::move(key), texture, capacity);
    return texture;
}

}  // namespace engine
