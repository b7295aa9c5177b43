#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

struct _TTF_Font;

namespace engine {

enum class FontStyle { Normal, Bold };
enum class TextAlignment { Left, Center, Right };

// A text laid out in glyphs: each glyph's picture is a region of a shared atlas page, placed
// where SDL2_ttf would draw it in a picture of the whole text (pixels, rows from the top).
// Drawn glyph by glyph, the text shares its texture with the sprites packed on that page.
struct TextLayout {
    struct Glyph {
        std::shared_ptr<Texture> page;
        int u = 0, v = 0, w = 0, h = 0;  // the glyph's picture in its page
        int x = 0, y = 0;                // its top left in the text
    };
    std::vector<Glyph> glyphs;
    int width = 0, height = 0;  // the whole text's picture
};

// Text rasterised by SDL2_ttf from DejaVu Sans (which covers Latin and Cyrillic), in white at
// a pixel size; colour comes from the vertex colour when drawn. Texts are laid out from
// glyphs rasterised once each and packed into atlas pages (the sprite library's, for the
// shared library), so labels join the sprites' draw calls. Larger texts, and texts once the
// glyphs have used their share of the pages, come as one picture each instead. Layouts and
// pictures are kept: labels that do not change cost nothing after their first frame. Each
// cache forgets the texts not drawn for the longest time once it holds `capacity` of them.
class FontLibrary {
public:
    static FontLibrary& Shared();

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when the font files cannot be opened (then every text comes back empty).
    bool ok();

    // The text at pixelSize laid out from atlas glyphs; lines break at '\n'. Null for an
    // empty text, and when its glyphs are too large for the atlas or over its share (then
    // Render draws it).
    std::shared_ptr<const TextLayout> Layout(std::string_view utf8, int pixelSize,
                                             FontStyle style = FontStyle::Normal,
                                             TextAlignment align = TextAlignment::Left);

    // The text in white at pixelSize as one picture; lines break at '\n'. Null for an empty
    // text.
    std::shared_ptr<Texture> Render(std::string_view utf8, int pixelSize,
                                    FontStyle style = FontStyle::Normal,
                                    TextAlignment align = TextAlignment::Left);

    // The size of the text's picture at pixelSize, without drawing it.
    Vector2 Measure(std::string_view utf8, int pixelSize, FontStyle style = FontStyle::Normal);

    std::size_t capacity = 512;
    std::size_t cachedTexts() const { return _texts.size(); }
    std::uint64_t rasterisedCount() const { return _rasterised; }
    std::size_t cachedGlyphs() const { return _glyphs.size(); }

    // Off: Layout lays nothing out, so every text comes as one picture.
    bool useGlyphAtlas = true;
    // Glyphs of larger pixel sizes are not packed (such texts come as pictures).
    static constexpr int kLargestGlyphSize = 96;
    // How many atlas pixels the glyphs may take, all sizes together.
    std::size_t glyphBudget = SpriteAtlas::kPageSize * SpriteAtlas::kPageSize / 2;
    // Glyphs go into these pages from now on (the shared library uses the sprite library's);
    // by default the library has pages of its own.
    void ShareAtlas(SpriteAtlas& atlas) { _atlas = &atlas; }

    // Where the font files are looked for.
    static std::string FontPath(FontStyle style);

private:
    using Key = std::tuple<std::string, int, FontStyle, TextAlignment>;
    // Values by key; once over capacity it forgets the one not asked for the longest time.
    template <class Value>
    class Recent {
    public:
        Value* Find(const Key& key);
        void Put(Key key, Value value, std::size_t capacity);
        std::size_t size() const { return _values.size(); }
        void Clear() {
            _values.clear();
            _ages.clear();
        }

    private:
        struct Entry {
            Value value;
            typename std::list<Key>::iterator age;
        };
        std::map<Key, Entry> _values;
        std::list<Key> _ages;  // most recently used first
    };
    // One glyph at one size: where its picture went and how it sits on the pen.
    struct GlyphPicture {
        bool packed = false;  // false: too large, or over the budget
        SpriteAtlas::Place place;
        int w = 0, h = 0;  // the picture (0 for a glyph without ink, such as a space)
        int x = 0, y = 0;  // its top left from the pen, with the line's top as y = 0
        int left = 0;      // where the glyph's own picture from SDL2_ttf starts (<= 0)
        int advance = 0;
    };
    using GlyphKey = std::tuple<FontStyle, int, char32_t>;

    _TTF_Font* Open(FontStyle style, int pixelSize);
    const GlyphPicture* Glyph(_TTF_Font* font, FontStyle style, int pixelSize, char32_t code);
    std::shared_ptr<const TextLayout> Arrange(_TTF_Font* font, const std::string& utf8,
                                              FontStyle style, int pixelSize, TextAlignment align);

    bool _started = false;
    bool _reported = false;
    std::map<std::pair<FontStyle, int>, _TTF_Font*> _fonts;
    Recent<std::shared_ptr<Texture>> _texts;
    Recent<std::shared_ptr<const TextLayout>> _layouts;
    std::map<GlyphKey, GlyphPicture> _glyphs;
    SpriteAtlas _ownAtlas;
    SpriteAtlas* _atlas = &_ownAtlas;
    std::size_t _glyphPixels = 0;  // atlas pixels the glyphs took
    std::uint64_t _rasterised = 0;
};

}  // namespace engine
