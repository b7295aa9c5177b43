/*
 * Turns resource paths into keys, lists the keys of a folder and orders names naturally. IsInside
 * and KeysIn take a key as it is, so a raw path has to go through Key first. KeysIn checks its
 * folder with IsInside and sorts with NaturalLess.
 */
#include "engine/core/AssetCache.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

std::string AssetFolder::Key(std::string_view path) const {
    std::string key(path);
    std::replace(key.begin(), key.end(), '\\', '/');
    while (!key.empty() && key.front() == '/') key.erase(key.begin());
    while (!key.empty() && key.back() == '/') key.pop_back();
    const std::size_t n = _extension.size();
    // The key must be longer than the extension, so a path of just ".png" is kept instead of
    // becoming the root's empty key. The match is case-sensitive and strips one extension:
    // "a.png.png" gives "a.png".
    if (n > 0 && key.size() > n && key.compare(key.size() - n, n, _extension) == 0)
        key.resize(key.size() - n);
    return key;
}

bool AssetFolder::IsInside(const std::string& key) {
    const fs::path path(key);
    // A drive-relative Windows path such as "C:x" is not absolute but has a root name.
    if (path.is_absolute() || path.has_root_name()) return false;
    return std::none_of(path.begin(), path.end(),
                        [](const fs::path& part) { return part == ".."; });
}

std::vector<std::string> AssetFolder::KeysIn(const std::string& folderKey) const {
    std::vector<std::string> names;
    if (!IsInside(folderKey)) return names;
    std::error_code error;
    const fs::path dir = folderKey.empty() ? _root : _root / folderKey;
    // A folder that cannot be opened sets error and gives no entries.
    for (const auto& entry : fs::directory_iterator(dir, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == _extension)
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
    for (std::string& name : names)
        if (!folderKey.empty()) name = folderKey + "/" + name;
    return names;
}

bool AssetFolder::NaturalLess(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    int caseTie = 0;  // settles names equal but for case or leading zeros
    while (i < a.size() && j < b.size()) {
        const bool da = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
        const bool db = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
        if (da && db) {
            std::size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
            // Leading zeros go but the last digit stays, so "000" compares as "0".
            std::size_t is = i, js = j;
            while (is + 1 < ie && a[is] == '0') ++is;
            while (js + 1 < je && b[js] == '0') ++js;
            const std::string_view na = a.substr(is, ie - is);
            const std::string_view nb = b.substr(js, je - js);
            // Without leading zeros the longer run is the larger number, so no conversion is
            // needed that could overflow: "10" beats "9" by length.
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            // Equal values with different padding: "a7" goes before "a07" if nothing later
            // differs.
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
    // False for identical names, as std::sort requires.
    return caseTie < 0;
}

}  // namespace engine
