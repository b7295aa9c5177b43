/*
 * Works out which folders hold the game's data and points the shared readers at them.
 * RunningExecutable gives the path FindDataLocations starts from, and UseDataLocations applies the
 * result.
 */
#include "engine/host/DataLocations.h"

#include <system_error>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

DataLocations FindDataLocations(const std::filesystem::path& executable) {
    const std::filesystem::path share = executable.parent_path().parent_path() / "share" / "skivra";
    std::error_code ec;
    // For /opt/x/bin/skivra the share folder is /opt/x/share/skivra. The scenes folder must exist
    // there as well, so a bin folder alone does not count as an installed copy. The error_code
    // form makes a failed check answer no instead of throwing.
    if (!executable.empty() && executable.parent_path().filename() == "bin" &&
        std::filesystem::is_directory(share / "assets" / "scenes", ec))
        return {share / "assets", share / "generated"};
    return {SKIVRA_ASSET_DIR, SKIVRA_GENERATED_DIR};
}

std::filesystem::path RunningExecutable() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An empty path makes FindDataLocations fall back to the built-in folders.
    return ec ? std::filesystem::path() : self;
}

void UseDataLocations(const DataLocations& locations, const std::string& assetsOverride) {
    const std::string assets = assetsOverride.empty() ? locations.assets.string() : assetsOverride;
    // Each reader forgets what it read only when its folder changes.
    if (Resources::assetDir() != assets) Resources::SetAssetDir(assets);
    const std::filesystem::path sprites = locations.generated / "sprites";
    if (SpriteLibrary::Shared().root() != sprites) SpriteLibrary::Shared().SetRoot(sprites);
    const std::filesystem::path sounds = locations.generated / "sounds";
    if (AudioClipLibrary::Shared().root() != sounds) AudioClipLibrary::Shared().SetRoot(sounds);
}

}  // namespace engine
