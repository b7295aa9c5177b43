#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

namespace test {

// Serves the engine's resource files from a table in memory for as long as it lives:
// files["resources/Units/Tank.json"] = "{...}" is the template "Units/Tank",
// files["scenes/Main.json"] the scene "Main". Paths not in the table are missing, or, with
// FallBackToAssets, read from the asset folder. The template cache is emptied on the way in
// and out, and the reader that was there before comes back afterwards.
class MemoryResources {
public:
    MemoryResources();
    explicit MemoryResources(std::map<std::string, std::string> files);
    ~MemoryResources();
    MemoryResources(const MemoryResources&) = delete;
    MemoryResources& operator=(const MemoryResources&) = delete;

    std::string& operator[](const std::string& path) { return _files[path]; }
    // The path is missing from then on (unless a fallback folder has it).
    void erase(const std::string& path) { _files.erase(path); }
    // The path is missing from then on, wherever else it may be.
    void Hide(const std::string& path) {
        _files.erase(path);
        _hidden.insert(path);
    }
    // Paths not in the table are looked for in this folder next (folders in the order they
    // were given), as "<folder>/scenes/Main.json".
    void FallBackTo(std::filesystem::path folder) { _folders.push_back(std::move(folder)); }
    // Paths found nowhere else are read as before: by the reader that was there, or from the
    // asset folder (the real assets).
    void FallBackToAssets() { _fallBack = true; }

private:
    std::map<std::string, std::string> _files;
    std::set<std::string> _hidden;
    std::vector<std::filesystem::path> _folders;
    bool _fallBack = false;
    engine::Resources::Reader _previous;
};

}  // namespace test
