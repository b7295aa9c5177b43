// skivra-assetcheck: loads every template and scene through the engine and looks up every
// sprite, sound and localisation key they name. Prints the first fault with its file and
// field and exits with 1; exits with 0 when there is none, 2 for a wrong command line.
#include <cstdio>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "samples/Sandbox.h"
#include "tools/assetcheck/AssetChecker.h"

namespace {

constexpr const char* kUsage =
    "usage: skivra-assetcheck [--assets DIR] [--sprites DIR] [--sounds DIR]\n"
    "  --assets DIR    the authored assets (resources/, scenes/, text/); default: the source\n"
    "                  tree's assets/\n"
    "  --sprites DIR   the generated sprites tree; default: the build tree's generated/sprites\n"
    "  --sounds DIR    the generated sounds tree; default: the build tree's generated/sounds\n";

}  // namespace

int main(int argc, char** argv) {
    skivra_tools::AssetCheckSettings settings;
    settings.AssetDir = SKIVRA_ASSET_DIR;
    settings.SpritesDir = std::string(SKIVRA_GENERATED_DIR) + "/sprites";
    settings.SoundsDir = std::string(SKIVRA_GENERATED_DIR) + "/sounds";
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        std::filesystem::path* target = a == "--assets"    ? &settings.AssetDir
                                        : a == "--sprites" ? &settings.SpritesDir
                                        : a == "--sounds"  ? &settings.SoundsDir
                                                           : nullptr;
        if (!target || i + 1 >= args.size()) {
            std::fprintf(stderr, "skivra-assetcheck: %s '%s'\n%s",
                         target ? "a value is missing after" : "unknown flag", a.c_str(), kUsage);
            return 2;
        }
        *target = args[++i];
    }

    Skivra::RegisterGameTypes();
    samples::RegisterSandboxTypes();  // the sandbox scene is among the assets
    skivra_tools::AssetChecker checker(settings);
    if (const auto fault = checker.Run()) {
        std::fprintf(stderr, "skivra-assetcheck: %s\n", fault->Text().c_str());
        return 1;
    }
    std::printf(
        "skivra-assetcheck: no faults (templates: %zu, data assets: %zu, scenes: %zu, "
        "localisation keys: %zu)\n",
        checker.templatesChecked(), checker.dataAssetsChecked(), checker.scenesChecked(),
        checker.keysChecked());
    return 0;
}
