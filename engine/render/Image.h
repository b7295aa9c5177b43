#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// One pixel as four 8-bit channels, straight (not premultiplied) alpha.
struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr bool operator==(const Pixel&) const = default;
};

// A picture in memory: rows from the top, as in a PNG file. Screenshots and image tests read
// rendered frames into one; sprites start as one.
class Image {
public:
    Image() = default;
    Image(int width, int height, Pixel fill = {});

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width == 0 || _height == 0; }

    // Row y counts from the top. Out-of-range reads give a transparent black pixel.
    Pixel At(int x, int y) const;
    void Set(int x, int y, Pixel p);
    // The same pixel addressed the way screen points are: y from the bottom.
    Pixel AtScreen(int x, int yFromBottom) const { return At(x, _height - 1 - yFromBottom); }

    std::uint8_t* data() { return reinterpret_cast<std::uint8_t*>(_pixels.data()); }
    const std::uint8_t* data() const {
        return reinterpret_cast<const std::uint8_t*>(_pixels.data());
    }
    int pitch() const { return _width * 4; }

    // Writes a PNG; false (with one log line) when the file cannot be written.
    bool SavePng(const std::string& path) const;
    // Reads a PNG (or any format SDL2_image knows); an empty image when it cannot. Any thread
    // may call it once PrepareLoading has run on the main thread.
    static Image LoadPng(const std::string& path);
    // Readies the PNG decoder, so that LoadPng may run on worker threads too.
    static void PrepareLoading();
    // A copy of an SDL surface's pixels in this layout; empty for a null surface.
    static Image FromSurface(SDL_Surface* surface);

private:
    int _width = 0;
    int _height = 0;
    std::vector<Pixel> _pixels;
};

}  // namespace engine
