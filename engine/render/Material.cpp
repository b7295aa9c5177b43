/*
 * Keeps named numbers, colours and texture placements in three separate maps, so one name can hold
 * a number and a colour at once. The maps compare with std::less<>, which lets a string_view be
 * looked up directly; a std::string is built only when a new name goes in. Getters do not insert,
 * so asking for an unset name leaves the material equal to what it was.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {
template <class Map, class V>
void Put(Map& map, std::string_view key, V value) {
    if (auto it = map.find(key); it != map.end()) {
        it->second = value;
    } else {
        map.emplace(std::string(key), value);
    }
}
}  // namespace

void Material::SetFloat(std::string_view param, float value) {
    Put(_floats, param, value);
}

float Material::GetFloat(std::string_view param, float fallback) const {
    auto it = _floats.find(param);
    return it == _floats.end() ? fallback : it->second;
}

bool Material::HasFloat(std::string_view param) const {
    return _floats.contains(param);
}

void Material::SetColor(std::string_view param, Color value) {
    Put(_colors, param, value);
}

Color Material::GetColor(std::string_view param, Color fallback) const {
    auto it = _colors.find(param);
    return it == _colors.end() ? fallback : it->second;
}

bool Material::HasColor(std::string_view param) const {
    return _colors.contains(param);
}

void Material::SetTextureOffset(std::string_view texture, Vector2 offset) {
    auto it = _textures.find(texture);
    // A new entry starts from the TextureParams defaults, so setting only the offset leaves the
    // scale at 1, 1.
    if (it == _textures.end()) it = _textures.emplace(std::string(texture), TextureParams{}).first;
    it->second.offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view texture) const {
    auto it = _textures.find(texture);
    return it == _textures.end() ? Vector2{0, 0} : it->second.offset;
}

void Material::SetTextureScale(std::string_view texture, Vector2 scale) {
    auto it = _textures.find(texture);
    if (it == _textures.end()) it = _textures.emplace(std::string(texture), TextureParams{}).first;
    it->second.scale = scale;
}

Vector2 Material::GetTextureScale(std::string_view texture) const {
    auto it = _textures.find(texture);
    // The same default as in TextureParams: a texture never set reads like one whose offset alone
    // was set.
    return it == _textures.end() ? Vector2{1, 1} : it->second.scale;
}

}  // namespace engine
