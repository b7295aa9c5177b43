#pragma once

#include <memory>
#include <string>

#include "engine/render/Image.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

enum class DeviceKind { Null, Offscreen, Window };

// Where frames go. The window shows them, the offscreen device keeps them in memory for
// screenshots and image tests (SDL's software renderer, no display needed), and the null
// device draws nothing at all: headless runs still have a screen size for cameras and
// visibility, but spend no time on pixels.
class RenderDevice {
public:
    virtual ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    virtual DeviceKind kind() const = 0;
    // Output size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Shows the finished frame (the window); nothing elsewhere.
    virtual void Present() {}

    // The SDL renderer frames are drawn with; null on the null device.
    SDL_Renderer* renderer() const { return _renderer; }
    bool draws() const { return _renderer != nullptr; }
    // Textures uploaded to this device hold a weak copy of this to know whether it still lives.
    const std::shared_ptr<void>& token() const { return _token; }
    // The SDL driver's name ("software", "opengl"), or "null".
    std::string driverName() const;

    // Fills the current target with one colour.
    void Clear(Pixel colour);

    // Copies the frame drawn so far (before Present) into out. False on the null device.
    bool ReadPixels(Image& out) const;

protected:
    RenderDevice();
    SDL_Renderer* _renderer = nullptr;  // owned by the concrete device

private:
    std::shared_ptr<void> _token;
};

class NullDevice final : public RenderDevice {
public:
    NullDevice(int width = 1280, int height = 720);
    DeviceKind kind() const override { return DeviceKind::Null; }
    int width() const override { return _width; }
    int height() const override { return _height; }
    void Resize(int width, int height);

private:
    int _width;
    int _height;
};

// Frames drawn by SDL's software renderer into a surface in memory.
class OffscreenDevice final : public RenderDevice {
public:
    OffscreenDevice(int width = 1280, int height = 720);
    ~OffscreenDevice() override;
    DeviceKind kind() const override { return DeviceKind::Offscreen; }
    int width() const override { return _width; }
    int height() const override { return _height; }

private:
    int _width;
    int _height;
    SDL_Surface* _surface = nullptr;
};

}  // namespace engine
