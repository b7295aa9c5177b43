#include "engine/core/Resources.h"

#include <filesystem>
#include <map>
#include <set>

#include "engine/core/Files.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectReader.h"

namespace engine {
namespace {

struct Cache {
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
    std::set<std::string, std::less<>> missing;  // looked for and not found
    std::set<std::string, std::less<>> failed;   // found and did not load
    std::vector<std::string> loadOrder;          // to evict what a failed load pulled in
    Resources::Reader reader;
    std::string assetDir = SKIVRA_ASSET_DIR;
};

Cache& cache() {
    static Cache c;
    return c;
}

std::optional<std::string> ReadFromDisk(const std::string& relativePath) {
    TextReadResult read = Files::ReadAllText(cache().assetDir + "/" + relativePath);
    if (read.ok()) return std::move(read.text);
    if (read.error != FileError::NotFound) Log::Error(read.message);
    return std::nullopt;
}

// A path that stays inside the asset folder: relative, and without a ".." step.
bool StaysInside(std::string_view relativePath) {
    if (relativePath.empty() || relativePath.front() == '/') return false;
    for (const auto& part : std::filesystem::path(relativePath))
        if (part == "..") return false;
    return true;
}

// How many templates are being read inside one another right now.
int& NestedLoads() {
    static int depth = 0;
    return depth;
}

}  // namespace

Template::Template(std::string path, std::vector<std::unique_ptr<GameObject>> objects)
    : _path(std::move(path)), _objects(std::move(objects)) {
    const std::size_t slash = _path.rfind('/');
    _name = slash == std::string::npos ? _path : _path.substr(slash + 1);
}

Template::~Template() {
    // Children first, so no object outlives the one it hangs from.
    while (!_objects.empty()) _objects.pop_back();
}

const Template* Resources::Load(std::string_view path) {
    Cache& c = cache();
    if (auto it = c.templates.find(path); it != c.templates.end()) return it->second.get();
    if (c.missing.contains(path) || c.failed.contains(path)) return nullptr;

    const std::string key(path);
    const std::string file = key + ".json";
    const std::optional<std::string> text = ReadText("resources/" + file);
    if (!text) {
        c.missing.insert(key);
        return nullptr;
    }
    std::string problem;
    std::optional<Json> parsed = ParseJsonText<Json>(*text, MaxJsonDepth, &problem);
    if (!parsed) {
        Log::Error(file + ": not valid JSON: " + problem);
        c.failed.insert(key);
        return nullptr;
    }
    // Templates instancing templates instancing templates...: a chain this long is a fault.
    if (NestedLoads() >= MaxTemplateNesting) {
        Log::Error(file + ": templates nest deeper than " + std::to_string(MaxTemplateNesting) +
                   " inside one another");
        c.failed.insert(key);
        return nullptr;
    }
    const Json json = std::move(*parsed);

    // The template is cached before it is read, so a template that refers to itself (a
    // spawner of its own kind) gets its own pointer.
    auto objects = std::vector<std::unique_ptr<GameObject>>();
    auto placeholder = std::make_unique<Template>(key, std::move(objects));
    Template* result = placeholder.get();
    const std::size_t mark = c.loadOrder.size();
    c.templates.emplace(key, std::move(placeholder));
    c.loadOrder.push_back(key);

    detail::ObjectReader reader(file, false);
    std::vector<std::unique_ptr<GameObject>> built;
    ++NestedLoads();
    GameObject* root = reader.ReadObject(json, nullptr, built);
    --NestedLoads();
    if (root) reader.ResolveReferences(root, built);
    if (!root || reader.failed()) {
        // Whatever this load pulled in may point at it: forget all of it.
        for (std::size_t i = c.loadOrder.size(); i > mark; --i)
            c.templates.erase(c.loadOrder[i - 1]);
        c.loadOrder.resize(mark);
        c.failed.insert(key);
        return nullptr;
    }
    root->SetName(result->name());
    result->_objects = std::move(built);
    return result;
}

Resources::Reader Resources::SetReader(Reader reader) {
    Reader previous = std::move(cache().reader);
    cache().reader = std::move(reader);
    return previous;
}

std::optional<std::string> Resources::ReadText(const std::string& relativePath) {
    if (!StaysInside(relativePath)) {
        Log::Error("Refused the resource path " + QuoteText(relativePath) +
                   ": it leads out of the asset folder");
        return std::nullopt;
    }
    const Cache& c = cache();
    return c.reader ? c.reader(relativePath) : ReadFromDisk(relativePath);
}

const std::string& Resources::assetDir() {
    return cache().assetDir;
}

void Resources::SetAssetDir(std::string dir) {
    cache().assetDir = std::move(dir);
    Clear();
}

void Resources::Clear() {
    Cache& c = cache();
    c.templates.clear();
    c.missing.clear();
    c.failed.clear();
    c.loadOrder.clear();
}

}  // namespace engine
