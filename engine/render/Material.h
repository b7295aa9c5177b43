#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// A renderer's drawing parameters by name. Each renderer holds its own instance, so setting a
// parameter on one health bar never changes another. The sprite drawing understands:
//   "_Color"    a tint multiplied into the renderer's colour
//   "_Step"     the filled fraction of a bar: only the left part of the sprite, 0 … 1, is drawn
//   texture offset and scale of "_MainTex": the sprite's picture scrolls and repeats inside it
// Other names are kept and read back but draw nothing.
class Material {
public:
    Material() = default;
    explicit Material(std::string name) : name(std::move(name)) {}

    std::string name;

    void SetFloat(std::string_view param, float value);
    float GetFloat(std::string_view param, float fallback = 0) const;
    bool HasFloat(std::string_view param) const;
    void SetColor(std::string_view param, Color value);
    Color GetColor(std::string_view param, Color fallback = Color::white()) const;
    bool HasColor(std::string_view param) const;
    void SetTextureOffset(std::string_view texture, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view texture) const;
    void SetTextureScale(std::string_view texture, Vector2 scale);
    Vector2 GetTextureScale(std::string_view texture) const;

    // The same for "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }

    bool operator==(const Material&) const = default;

private:
    struct TextureParams {
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
        bool operator==(const TextureParams&) const = default;
    };
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, TextureParams, std::less<>> _textures;
};

}  // namespace engine
