#pragma once

#include <SDL.h>

#include <memory>
#include <span>
#include <string>

#include "engine/render/EffectPass.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SoftwareCanvas.h"

namespace engine {

class Texture;

enum class DeviceKind { Null, Offscreen, Window };

// Where frames go. The window shows them, the offscreen device keeps them in memory for
// screenshots and image tests (no display needed), and the null device draws nothing at all:
// headless runs still have a screen size for cameras and visibility, but spend no time on
// pixels.
//
// A device draws either with an SDL renderer (a window's accelerated one) or with our own
// rasterizer on a canvas in memory (the offscreen device, and a window without acceleration,
// which copies the finished frame into its surface). The drawing calls below are the same
// for both.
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

    // The SDL renderer frames are drawn with; null on the null device and when our own
    // rasterizer draws.
    SDL_Renderer* renderer() const { return _renderer; }
    // Our own rasterizer's canvas, when it draws.
    SoftwareCanvas* canvas() const { return _canvas.get(); }
    bool draws() const { return _renderer != nullptr || _canvas != nullptr; }
    // Textures uploaded to this device hold a weak copy of this to know whether it still lives.
    const std::shared_ptr<void>& token() const { return _token; }
    // The SDL renderer's name ("opengl", "opengles2", ...), "raster" for our own, or "null".
    std::string driverName() const;

    // Fills the whole target with one colour, whatever the clip.
    void Clear(Pixel colour);
    // Drawing stays inside the rectangle (rows from the top); null: the whole target.
    void SetClip(const SDL_Rect* clip);
    // The rectangle takes the colour as it is, without blending.
    void FillRect(const SDL_Rect& rect, Pixel colour);
    // Triangles of one texture (null: the vertex colours alone) and blend mode, in one call.
    // Positions are target pixels with y down.
    void DrawTriangles(Texture* texture, BlendMode blend, std::span<const SDL_Vertex> vertices,
                       std::span<const int> indices);

    // Between true and false our rasterizer may hold shapes back to skip what later opaque
    // ones paint over (the textures drawn must live until false); other devices draw at once.
    void SetDeferred(bool deferred);

    // A camera's image effects: drawing goes into a picture of the target's size, cleared to
    // transparent, until EndEffects lays it on the target through them. False when the device
    // cannot (then draw straight to the target and skip EndEffects).
    bool BeginEffects();
    void EndEffects(const EffectSettings& settings);

    // Copies the frame drawn so far (before Present) into out. False on the null device.
    bool ReadPixels(Image& out) const;

protected:
    RenderDevice();
    // Frees what the SDL renderer's image effects made; before the renderer goes.
    void ReleaseEffects() { _effects.reset(); }
    SDL_Renderer* _renderer = nullptr;        // owned by the concrete device
    std::unique_ptr<SoftwareCanvas> _canvas;  // set when our own rasterizer draws

private:
    std::shared_ptr<void> _token;
    std::unique_ptr<EffectPass> _effects;  // the SDL renderer's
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

// Frames drawn by our own rasterizer into memory.
class OffscreenDevice final : public RenderDevice {
public:
    OffscreenDevice(int width = 1280, int height = 720, Rasterizer::Path path = Rasterizer::Best());
    DeviceKind kind() const override { return DeviceKind::Offscreen; }
    int width() const override { return _canvas->width(); }
    int height() const override { return _canvas->height(); }
};

}  // namespace engine
