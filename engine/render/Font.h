#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/render/Texture.h"

struct _TTF_Font;

namespace engine {

enum class FontStyle { Normal, Bold };
enum class TextAlignment { Left, Center, Right };

// Text pictures rasterised by SDL2_ttf from DejaVu Sans (which covers Latin and Cyrillic).
// A text is rasterised once in white at a pixel size and kept: labels that do not change cost
// nothing after their first frame, and colour comes from the vertex colour when drawn. The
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

    // The text in white at pixelSize; lines break at '\n'. Null for an empty text.
    std::shared_ptr<Texture> Render(std::string_view utf8, int pixelSize,
                                    FontStyle style = FontStyle::Normal,
                                    TextAlignment align = TextAlignment::Left);

    // The size of the text's picture at pixelSize, without drawing it.
    Vector2 Measure(std::string_view utf8, int pixelSize, FontStyle style = FontStyle::Normal);

    std::size_t capacity = 512;
    std::size_t cachedTexts() const { return _texts.size(); }
    std::uint64_t rasterisedCount() const { return _rasterised; }

    // Where the font files are looked for.
    static std::string FontPath(FontStyle style);

private:
    using Key = std::tuple<std::string, int, FontStyle, TextAlignment>;
    struct Entry {
        std::shared_ptr<Texture> texture;
        std::list<Key>::iterator age;
    };
    _TTF_Font* Open(FontStyle style, int pixelSize);

    bool _started = false;
    bool _reported = false;
    std::map<std::pair<FontStyle, int>, _TTF_Font*> _fonts;
    std::map<Key, Entry> _texts;
    std::list<Key> _ages;  // most recently used first
    std::uint64_t _rasterised = 0;
};

}  // namespace engine
