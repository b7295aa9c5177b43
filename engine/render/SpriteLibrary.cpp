#include "engine/render/SpriteLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace engine {

namespace fs = std::filesystem;

SpriteLibrary& SpriteLibrary::Shared() {
    static SpriteLibrary library;
    return library;
}

SpriteLibrary::SpriteLibrary() : SpriteLibrary(fs::path(SKIVRA_GENERATED_DIR) / "sprites") {}

SpriteLibrary::SpriteLibrary(fs::path root)
    : AssetCache(std::move(root), ".png", [this](const fs::path& file, const std::string& key) {
          return ReadSprite(file, key);
      }) {}

void SpriteLibrary::Clear() {
    AssetCache::Clear();
    _atlas.Clear();
}

SpritePtr SpriteLibrary::ReadSprite(const fs::path& file, const std::string& key) {
    Image pixels = Image::LoadPng(file.string());
    if (auto place = _atlas.Add(pixels, "sprite atlas ")) {
        auto packed = std::make_shared<Sprite>();
        packed->texture = std::move(place->texture);
        packed->x = place->x;
        packed->y = place->y;
        packed->w = pixels.width();
        packed->h = pixels.height();
        packed->pixelsPerUnit = pixelsPerUnit;
        packed->name = key;
        return packed;
    }
    if (pixels.empty()) return nullptr;
    auto texture = std::make_shared<Texture>(std::move(pixels), key);
    return Sprite::FromTexture(std::move(texture), pixelsPerUnit, key);
}

SpritePtr SpriteLibrary::Find(std::string_view path) {
    return Get(Key(path));
}

SpritePtr SpriteLibrary::Load(std::string_view path) {
    const std::string key = Key(path);
    if (SpritePtr sprite = Get(key)) return sprite;
    if (FirstReport(key)) Log::Warning("Sprite not found: " + std::string(path));
    return Placeholder();
}

std::vector<SpritePtr> SpriteLibrary::LoadAll(std::string_view folder) {
    const std::string key = Key(folder);
    std::vector<SpritePtr> sprites = GetAll(key);
    if (sprites.empty() && FirstReport(key + "/"))
        Log::Warning("No sprites found in " + std::string(folder));
    return sprites;
}

SpritePtr SpriteLibrary::Placeholder() {
    if (_placeholder) return _placeholder;
    const int size = 64;
    Image checker(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            checker.Set(x, y, magenta ? Pixel{255, 0, 255, 255} : Pixel{0, 0, 0, 255});
        }
    }
    auto texture = std::make_shared<Texture>(std::move(checker), "placeholder");
    texture->smooth = false;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->w = size;
    sprite->h = size;
    sprite->pixelsPerUnit = size;
    sprite->name = "placeholder";
    sprite->placeholder = true;
    _placeholder = sprite;
    return _placeholder;
}

bool FieldCodec<SpritePtr>::Read(const Json& value, SpritePtr& out, FieldContext& ctx) {
    if (value.is_null()) {
        out.reset();
        return true;
    }
    if (!value.is_string()) return ctx.Fail("expected a sprite path");
    out = SpriteLibrary::Shared().Load(value.get<std::string>());
    return true;
}

}  // namespace engine
