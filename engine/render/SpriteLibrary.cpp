#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

SpriteLibrary& SpriteLibrary::Shared() {
    static SpriteLibrary library;
    return library;
}

SpriteLibrary::SpriteLibrary() : SpriteLibrary(fs::path(SKIVRA_GENERATED_DIR) / "sprites") {}

SpriteLibrary::SpriteLibrary(fs::path root) : _root(std::move(root)) {}

void SpriteLibrary::SetRoot(fs::path root) {
    _root = std::move(root);
    Clear();
}

void SpriteLibrary::Clear() {
    _sprites.clear();
    _atlas.Clear();
    _reported.clear();
}

std::string SpriteLibrary::Normalise(std::string_view path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    while (!p.empty() && p.front() == '/') p.erase(p.begin());
    while (!p.empty() && p.back() == '/') p.pop_back();
    if (p.size() > 4 && p.compare(p.size() - 4, 4, ".png") == 0) p.resize(p.size() - 4);
    return p;
}

// Resource paths stay inside the sprites folder.
static bool IsSafe(const std::string& path) {
    if (path.empty()) return false;
    for (const auto& part : fs::path(path)) {
        if (part == "..") return false;
    }
    return !fs::path(path).is_absolute();
}

SpritePtr SpriteLibrary::Read(const std::string& key) {
    if (auto it = _sprites.find(key); it != _sprites.end()) return it->second;
    SpritePtr sprite;
    if (IsSafe(key)) {
        const fs::path file = _root / (key + ".png");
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
            sprite = packed;
        } else if (!pixels.empty()) {
            auto texture = std::make_shared<Texture>(std::move(pixels), key);
            sprite = Sprite::FromTexture(std::move(texture), pixelsPerUnit, key);
        }
    }
    _sprites.emplace(key, sprite);
    return sprite;
}

SpritePtr SpriteLibrary::Find(std::string_view path) {
    return Read(Normalise(path));
}

SpritePtr SpriteLibrary::Load(std::string_view path) {
    const std::string key = Normalise(path);
    if (SpritePtr sprite = Read(key)) return sprite;
    if (_reported.insert(key).second) Log::Warning("Sprite not found: " + std::string(path));
    return Placeholder();
}

std::vector<SpritePtr> SpriteLibrary::LoadAll(std::string_view folder) {
    const std::string key = Normalise(folder);
    std::vector<std::string> names;
    std::error_code error;
    const fs::path dir = key.empty() ? _root : _root / key;
    if ((key.empty() || IsSafe(key)) && fs::is_directory(dir, error)) {
        for (const auto& entry : fs::directory_iterator(dir, error)) {
            if (entry.is_regular_file(error) && entry.path().extension() == ".png") {
                names.push_back(entry.path().stem().string());
            }
        }
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
    std::vector<SpritePtr> sprites;
    for (const auto& name : names) {
        if (SpritePtr sprite = Read(key.empty() ? name : key + "/" + name)) {
            sprites.push_back(std::move(sprite));
        }
    }
    if (sprites.empty() && _reported.insert(key + "/").second) {
        Log::Warning("No sprites found in " + std::string(folder));
    }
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

bool SpriteLibrary::NaturalLess(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    int caseTie = 0;  // settles names equal but for case or leading zeros
    while (i < a.size() && j < b.size()) {
        const bool da = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
        const bool db = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
        if (da && db) {
            std::size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
            std::size_t is = i, js = j;
            while (is + 1 < ie && a[is] == '0') ++is;
            while (js + 1 < je && b[js] == '0') ++js;
            const std::string_view na = a.substr(is, ie - is);
            const std::string_view nb = b.substr(js, je - js);
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            if (caseTie == 0 && (ie - i) != (je - j)) caseTie = (ie - i) < (je - j) ? -1 : 1;
            i = ie;
            j = je;
            continue;
        }
        const char ca = static_cast<char>(std::tolower(static_cast<unsigned char>(a[i])));
        const char cb = static_cast<char>(std::tolower(static_cast<unsigned char>(b[j])));
        if (ca != cb) return ca < cb;
        if (caseTie == 0 && a[i] != b[j]) caseTie = a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    if ((a.size() - i) != (b.size() - j)) return (a.size() - i) < (b.size() - j);
    return caseTie < 0;
}

}  // namespace engine
