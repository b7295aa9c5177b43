#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    _started = TTF_Init() == 0;
    if (!_started) Log::Error(std::string("Cannot start the font rasteriser: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    _texts.clear();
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

std::shared_ptr<Texture> FontLibrary::Render(std::string_view utf8, int pixelSize, FontStyle style,
                                             TextAlignment align) {
    if (utf8.empty()) return nullptr;
    // Bounded so a runaway scale cannot ask for a picture of gigabytes.
    pixelSize = std::clamp(pixelSize, 4, 256);
    Key key{std::string(utf8), pixelSize, style, align};
    if (auto it = _texts.find(key); it != _texts.end()) {
        _ages.splice(_ages.begin(), _ages, it->second.age);
        return it->second.texture;
    }
    TTF_Font* font = Open(style, pixelSize);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, align == TextAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_LEFT);
    const SDL_Color white{255, 255, 255, 255};
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        TTF_RenderUTF8_Blended_Wrapped(font, std::get<0>(key).c_str(), white, 0), &SDL_FreeSurface);
    if (!surface) return nullptr;
    ++_rasterised;
    auto texture = std::make_shared<Texture>(Image::FromSurface(surface.get()), std::get<0>(key));
    _ages.push_front(key);
    _texts.emplace(std::move(key), Entry{texture, _ages.begin()});
    while (_texts.size() > std::max<std::size_t>(1, capacity)) {
        _texts.erase(_ages.back());
        _ages.pop_back();
    }
    return texture;
}

}  // namespace engine
