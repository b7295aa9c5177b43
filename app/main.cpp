#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/WindowedRun.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const skivra_app::ParseResult result = skivra_app::ParseOptions(args);
    if (!result.Parsed) {
        std::fprintf(stderr, "skivra: %s\n%s", result.Error.c_str(),
                     skivra_app::UsageText().c_str());
        return 2;
    }
    const skivra_app::Options& options = *result.Parsed;
    if (options.Help) {
        std::fputs(skivra_app::UsageText().c_str(), stdout);
        return 0;
    }
    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (!options.Headless && !hasDisplay) {
        std::puts("skivra: no display found, so this is a headless run.");
        std::puts("To play in a window, start skivra from a desktop session (DISPLAY set).");
    }
    if (!options.Headless && hasDisplay) return skivra_app::RunWindowed(options);
    return skivra_app::RunHeadless(options);
}
