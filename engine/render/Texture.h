#pragma once

#include <memory>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/math/Vector.h"
#include "engine/render/Image.h"

struct SDL_Texture;

namespace engine {

class RenderDevice;

// A picture kept in memory and uploaded to the device that draws it on first use. The pixels
// stay here so a texture survives a new device (tests make many; a window may be recreated),
// and so the null device never uploads at all.
class Texture {
public:
    explicit Texture(Image pixels, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return _pixels.width(); }
    int height() const { return _pixels.height(); }
    const std::string& name() const { return _name; }
    const Image& pixels() const { return _pixels; }
    // The pixels, to change the rectangle (rows from the top) in place; a device that has
    // the texture gets the change at its next draw.
    Image& Edit(int x, int y, int w, int h);

    // Smooth (linear) or blocky (nearest) when scaled. Sprites are smooth.
    bool smooth = true;

    // The device's copy, uploaded now if needed; null when the device does not draw.
    SDL_Texture* On(RenderDevice& device);

private:
    void Release();

    Image _pixels;
    std::string _name;
    SDL_Texture* _uploaded = nullptr;
    std::weak_ptr<void> _uploadedFor;  // the device's token: expired once the device is gone
    // What changed since the upload: [x0, x1) × [y0, y1); empty when x1 <= x0.
    int _changedX0 = 0, _changedY0 = 0, _changedX1 = 0, _changedY1 = 0;
};

// A region of a texture with a pivot, drawn at pixelsPerUnit texture pixels per world unit.
struct Sprite {
    std::shared_ptr<Texture> texture;
    int x = 0, y = 0, w = 0, h = 0;  // region inside the texture, rows from the top
    Vector2 pivot{0.5f, 0.5f};       // as a fraction of the region, from its bottom left
    float pixelsPerUnit = 64;
    std::string name;  // the resource path it was loaded from
    bool placeholder = false;

    // Size in world units.
    Vector2 size() const { return {w / pixelsPerUnit, h / pixelsPerUnit}; }

    // A sprite covering a whole texture.
    static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                                     float pixelsPerUnit = 64,
                                                     std::string name = {});
};

using SpritePtr = std::shared_ptr<const Sprite>;

// Sprite fields of templates and scenes hold resource paths ("Units/Tank/0"); null clears.
template <>
struct FieldCodec<SpritePtr> {
    static bool Read(const Json& value, SpritePtr& out, FieldContext& ctx);
};

}  // namespace engine
