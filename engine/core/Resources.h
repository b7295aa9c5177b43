#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A loaded template: a hierarchy of objects that never runs, cloned by Instantiate. Its root
// is named after the template (the last part of its resource path).
class Template {
public:
    // objects: the root first, then its descendants.
    Template(std::string path, std::vector<std::unique_ptr<GameObject>> objects);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& path() const { return _path; }  // "Units/Tank"
    const std::string& name() const { return _name; }  // "Tank"
    // The template's objects, to read designer values (root().GetComponent<Unit>()).
    const GameObject& root() const { return *_objects.front(); }
    // False only while the template is being read (it refers to itself).
    bool loaded() const { return !_objects.empty(); }

private:
    friend class Resources;
    std::string _path;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

// Templates by resource path: Resources::Load("Planes/Plane5") reads
// <asset dir>/resources/Planes/Plane5.json once and keeps it for the life of the process.
// Sprites and clips are loaded by the render and audio modules.
class Resources {
public:
    // Templates and scenes nest arrays and objects at most this deep (a few levels per object
    // of the hierarchy); templates instance one another at most MaxTemplateNesting deep.
    static constexpr int MaxJsonDepth = 256;
    static constexpr int MaxTemplateNesting = 32;

    // Null if there is no such file (silently: callers decide) or it does not load (one log
    // line naming the file and the field).
    static const Template* Load(std::string_view path);

    // Where files are read from. The default reads <asset dir>/<relative path>; tests install
    // a reader over an in-memory table. Returns the previous reader. An asynchronous scene
    // load calls the reader from its worker thread, so a reader must not change what it
    // serves while a load runs (the world waits for its loads when it goes).
    using Reader = std::function<std::optional<std::string>(const std::string& relativePath)>;
    static Reader SetReader(Reader reader);
    // Reads "resources/<path>.json" or "scenes/<name>.json" through the reader. A path that
    // would leave the asset folder (absolute, or with a ".." step) is refused with a log line;
    // files are read only when they are regular files of a few megabytes at most.
    static std::optional<std::string> ReadText(const std::string& relativePath);

    // The asset directory (default: the source tree's assets/).
    static const std::string& assetDir();
    static void SetAssetDir(std::string dir);

    // Forgets every cached template. Only safe when no object refers to one (tests).
    static void Clear();
    // The game asks this at every main-menu start; templates are small, so it keeps them.
    static void UnloadUnusedAssets() {}
};

}  // namespace engine
