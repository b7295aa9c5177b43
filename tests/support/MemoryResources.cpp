/*
 * Installs a reader that tries the table, then the hidden paths, then the folders, and last the
 * earlier reader or the asset folder.
 */
#include "tests/support/MemoryResources.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "engine/core/Files.h"

namespace test {

MemoryResources::MemoryResources() : MemoryResources(std::map<std::string, std::string>{}) {}

MemoryResources::MemoryResources(std::map<std::string, std::string> files)
    : _files(std::move(files)) {
    engine::Resources::Clear();
    // The reader captures this object, so it must be replaced before the object goes.
    _previous =
        engine::Resources::SetReader([this](const std::string& path) -> std::optional<std::string> {
            // The table comes before the hidden set, so a path set again after Hide is served.
            if (auto it = _files.find(path); it != _files.end()) return it->second;
            if (_hidden.contains(path)) return std::nullopt;
            for (const std::filesystem::path& folder : _folders)
                if (auto file = engine::Files::ReadAllText(folder / path)) return file.text;
            if (!_fallBack) return std::nullopt;
            if (_previous) return _previous(path);
            const auto file = engine::Files::ReadAllText(
                std::filesystem::path(engine::Resources::assetDir()) / path);
            return file ? std::optional<std::string>(file.text) : std::nullopt;
        });
}

MemoryResources::~MemoryResources() {
    engine::Resources::SetReader(std::move(_previous));
    // Cleared last, so no template from the table stays cached.
    engine::Resources::Clear();
}

}  // namespace test
