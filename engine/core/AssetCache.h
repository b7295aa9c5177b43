#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Files of one kind under a root folder, named by resource path: with the extension ".png",
// "Units/Tank/0" is <root>/Units/Tank/0.png. What the sprite and sound libraries share.
// Paths use '/' or '\\', may start with '/' and may carry the extension. A path that would
// leave the root (a ".." part, or an absolute path) names nothing.
class AssetFolder {
public:
    AssetFolder(std::filesystem::path root, std::string extension)
        : _root(std::move(root)), _extension(std::move(extension)) {}

    const std::filesystem::path& root() const { return _root; }
    const std::string& extension() const { return _extension; }

    // The key of a path: '/' separators, none at either end, no extension.
    std::string Key(std::string_view path) const;
    // Whether a key stays inside the root ("" is the root itself).
    static bool IsInside(const std::string& key);
    // The file of a key.
    std::filesystem::path FileOf(const std::string& key) const {
        return _root / (key + _extension);
    }
    // The keys of the files with the extension directly inside the folder of a key, in
    // natural order; none when the key leaves the root or names no folder.
    std::vector<std::string> KeysIn(const std::string& folderKey) const;

    // Orders names the way people count: digit runs compare by value, the rest by character
    // (ignoring case first), so "2.png" < "10.png" and "a9" < "a10" < "b1".
    static bool NaturalLess(std::string_view a, std::string_view b);

protected:
    void SetRootPath(std::filesystem::path root) { _root = std::move(root); }

private:
    std::filesystem::path _root;
    std::string _extension;
};

// An AssetFolder whose files are read once, by a reader given at construction, and kept for
// the run (T may be const: AssetCache<const Sprite>). A file that is missing is remembered as
// missing; a file that exists but does not read is the reader's to report, and counts as reported.
template <class T>
class AssetCache : public AssetFolder {
public:
    using Ptr = std::shared_ptr<T>;
    // Reads the file of a key; null when it cannot.
    using Reader = std::function<Ptr(const std::filesystem::path& file, const std::string& key)>;

    AssetCache(std::filesystem::path root, std::string extension, Reader reader)
        : AssetFolder(std::move(root), std::move(extension)), _reader(std::move(reader)) {}
    virtual ~AssetCache() = default;
    AssetCache(const AssetCache&) = default;
    AssetCache& operator=(const AssetCache&) = default;

    // Points the cache at another folder and forgets everything.
    void SetRoot(std::filesystem::path root) {
        SetRootPath(std::move(root));
        Clear();
    }
    // Forgets every asset and report. Virtual, so a library that keeps state of its own beside
    // the assets (an atlas of them, say) forgets that too, SetRoot included.
    virtual void Clear() {
        _assets.clear();
        _reported.clear();
    }

    // The asset of a key, read on first use; null when there is none.
    Ptr Get(const std::string& key) {
        if (auto it = _assets.find(key); it != _assets.end()) return it->second;
        Ptr asset;
        if (!key.empty() && IsInside(key)) {
            const std::filesystem::path file = FileOf(key);
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error)) {
                asset = _reader(file, key);
                if (!asset) _reported.insert(key);
            }
        }
        _assets.emplace(key, asset);
        return asset;
    }

    // Keeps an asset read elsewhere (on a worker thread) as the key's. Null: it did not read,
    // which its reader has reported.
    void Put(const std::string& key, Ptr asset) {
        if (!asset) _reported.insert(key);
        _assets.insert_or_assign(key, std::move(asset));
    }

    // Whether the key has been read (or found missing) already.
    bool Has(const std::string& key) const { return _assets.find(key) != _assets.end(); }

    // Every asset directly inside the folder of a key, in natural order of their names.
    std::vector<Ptr> GetAll(const std::string& folderKey) {
        std::vector<Ptr> assets;
        for (const std::string& key : KeysIn(folderKey))
            if (Ptr asset = Get(key)) assets.push_back(std::move(asset));
        return assets;
    }

    // True the first time it is asked about a name: for logging a problem once.
    bool FirstReport(const std::string& name) { return _reported.insert(name).second; }

private:
    Reader _reader;
    std::map<std::string, Ptr, std::less<>> _assets;  // null entries: known missing
    std::set<std::string, std::less<>> _reported;
};

}  // namespace engine
