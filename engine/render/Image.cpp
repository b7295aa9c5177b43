/*
 * Holds pictures as tightly packed RGBA rows and moves them between memory, PNG files and SDL
 * surfaces. Both directions use SDL's RGBA32 format, whose bytes lie in r, g, b, a order on any
 * machine, so the pixel array goes to SDL without conversion. A loaded surface is converted,
 * copied out and freed, so an Image holds no SDL memory. A failed load gives an empty image, a
 * failed save gives false.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "engine/core/Log.h"

namespace engine {

// data() views the pixels as raw bytes and pitch() counts four bytes a pixel, so padding or a
// further channel would break both.
static_assert(sizeof(Pixel) == 4, "pixels are packed as RGBA bytes");

// Negative sizes count as 0. The pixel count uses the clamped members, which works because they
// are declared before _pixels.
Image::Image(int width, int height, Pixel fill)
    : _width(width > 0 ? width : 0),
      _height(height > 0 ? height : 0),
      _pixels(static_cast<std::size_t>(_width) * _height, fill) {}

Pixel Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
    return _pixels[static_cast<std::size_t>(y) * _width + x];
}

void Image::Set(int x, int y, Pixel p) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _pixels[static_cast<std::size_t>(y) * _width + x] = p;
}

bool Image::SavePng(const std::string& path) const {
    if (empty()) {
        Log::Error("Cannot write " + path + ": the image is empty");
        return false;
    }
    // SDL only reads the buffer here; the surface does not own it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(data()), _width, _height, 32, pitch(), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("Cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    const int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        Log::Error("Cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Image Image::LoadPng(const std::string& path) {
    // IMG_Load gives null on failure; the deleter is then not called, and FromSurface turns the
    // null into an empty image.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(path.c_str()),
                                                                    &SDL_FreeSurface);
    return FromSurface(loaded.get());
}

void Image::PrepareLoading() {
    // SDL2_image readies its decoders on first use, which two workers must not do at once.
    static const bool ready = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)ready;
}

Image Image::FromSurface(SDL_Surface* surface) {
    if (!surface) return {};
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    if (!rgba) return {};
    Image image(rgba->w, rgba->h);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because SDL may pad its rows, while an Image's rows follow each other
        // without gaps.
        SDL_memcpy(image.data() + y * image.pitch(), src + y * rgba->pitch, image.pitch());
    }
    return image;
}

}  // namespace engine
