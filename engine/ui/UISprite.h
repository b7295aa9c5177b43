#pragma once

#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// How a sprite fills its rectangle: stretched whole (Simple), or with its borders kept at
// their natural size and only the middle stretched (Sliced, for buttons and panels of any
// size).
enum class UISpriteType { Simple, Sliced };

// A named sprite of the UI atlas: "ButtonBuy" is the picture the art build draws as
// sprites/ui/ButtonBuy.png. One UI unit shows one pixel of the picture at its natural size.
class UISprite : public UIWidget {
public:
    std::string spriteName;
    UISpriteType spriteType = UISpriteType::Simple;
    // Sliced borders in picture pixels: left, bottom, right, top.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    bool flipX = false;
    bool flipY = false;

    // Changes the picture (the size stays; MakePixelPerfect takes the picture's).
    void SetSprite(std::string name);
    // The picture, loaded on first use; the atlas's placeholder when the name is unknown.
    SpritePtr sprite() const;
    bool HasSprite() const;

    // The picture's own size in pixels; zero when there is no name.
    Vector2 nativeSize() const;
    // Takes the picture's size. With a kept aspect ratio, the ratio becomes the picture's.
    void MakePixelPerfect() override;

    // Starts decoding the picture on a worker, so the first frame that draws it does not
    // wait on the disk for it.
    void Awake() override;
    void Draw(const RenderContext& context) override;

    // Where the atlas's pictures live in the sprite library: "ui/<name>".
    static std::string AtlasPath(std::string_view name);

    static void Register();

private:
    mutable SpritePtr _sprite;
    mutable std::string _loadedName;
};

// A whole picture on the interface: a texture given by code, or a picture of the sprite
// library by path ("Backgrounds/Desert").
class UITexture : public UIWidget {
public:
    std::string texturePath;
    bool flipX = false;
    bool flipY = false;

    // The texture drawn from: the one given by code, or the library picture's (which may be
    // an atlas page holding other pictures too; the picture's own region is what is drawn).
    std::shared_ptr<Texture> mainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> texture);
    Vector2 nativeSize() const;
    void MakePixelPerfect() override;

    // Starts decoding a library picture on a worker, as UISprite does.
    void Awake() override;
    void Draw(const RenderContext& context) override;

    static void Register();

private:
    std::shared_ptr<Texture> _texture;  // given by code, wins over the path
    mutable SpritePtr _loaded;
    mutable std::string _loadedPath;
};

}  // namespace engine
