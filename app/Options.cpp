/*
 * Reads the command line into an Options value in one pass from left to right. Switches set a bool
 * directly; a flag with a value is looked up in a table of setters, and its setter checks the text
 * and either stores it or returns an error. The first error ends the parsing. Rules that tie two
 * flags together are checked after the pass, so such flags may come in either order.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "engine/core/SceneManager.h"

namespace skivra_app {
namespace {

// True only when the whole text is one number that fits T. "12" passes; "12x" leaves a rest, " 12"
// and "+12" don't start with a number, and a value too large for T gives an error code. The locale
// plays no part, so the decimal point is always a dot. After a false, out may have changed: "12x"
// leaves 12 in it.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// Written by hand, not built from the parser's table, so a new flag, range or default in
// ParseOptions has to be entered here too.
std::string UsageText() {
    return "usage: skivra [flags]\n"
           "  --headless          no window and no sound device; fixed 1/60 s frames\n"
           "  --data-dir DIR      keep saves, settings and preferences in DIR\n"
           "  --scene NAME        start in scene NAME instead of the start scene; a level\n"
           "                      (a name with \"Level\") starts through the loader\n"
           "  --assets DIR        read the game's templates, scenes, texts and config from DIR\n"
           "  --extra-assets DIR  read templates and scenes from DIR before the assets\n"
           "  --seed N            seed of the random generator (0 to 4294967295)\n"
           "  --autopilot         the plane flies itself\n"
           "  --autopilot-campaign N  the autopilot plays the campaign from the menu up to\n"
           "                      Level N (1 to 40), buying stock, planes and upgrades in the\n"
           "                      shop and the hangar between levels; starts in \"Main\"\n"
           "  --campaign-tries K  (with --autopilot-campaign) give up on a level lost K times\n"
           "                      in a row (3 if not given)\n"
           "  --touch             fly with the touch build's on-screen controls\n"
           "  --fixed-frames      (in a window) frames of exactly 1/60 s, as headless\n"
           "  --frames N          stop after N frames (N > 0)\n"
           "  --seconds S         stop after S seconds of game clock (S > 0)\n"
           "  --input FILE        replay scripted input from FILE\n"
           "  --screenshot FILE   write the last rendered frame to FILE (.png)\n"
           "  --screenshot-every S  (with --screenshot) also a picture every S seconds,\n"
           "                      named after the frame: FILE-000123.png\n"
           "  --draw-every-frame  (headless, with --screenshot) draw every frame, not only\n"
           "                      those pictures are taken of\n"
           "  --report FILE       write a JSON report of the run to FILE\n"
           "  --audio-meter       (headless) the report gives the loudness of every second\n"
           "  --size WxH          the window's (or headless picture's) size, 1280x720 if not "
           "given\n"
           "  --renderer R        who draws the window: auto (the accelerated renderer unless\n"
           "                      it draws in software, then our own), accelerated or raster\n"
           "  --help              print this text\n";
}

// A repeated flag keeps its last value: "--frames 5 --frames 9" gives 9. On an error the options
// read so far are dropped and Parsed is empty.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    Options o;
    // CampaignTries is 3 by default, so its value can't show whether the flag was given; this
    // does.
    bool triesGiven = false;
    using Setter = std::function<std::string(const std::string&)>;  // returns an error or ""
    // The setters hold references to o and triesGiven, so they must not outlive this call.
    const std::map<std::string, Setter> valued = {
        {"--data-dir",
         [&](const std::string& v) {
             o.DataDir = v;
             return std::string();
         }},
        {"--scene",
         [&](const std::string& v) {
             if (!engine::SceneManager::IsSceneName(v))
                 return "--scene needs the name of a scene (no path, not empty), not '" + v + "'";
             o.Scene = v;
             return std::string();
         }},
        {"--assets",
         [&](const std::string& v) {
             o.Assets = v;
             return std::string();
         }},
        {"--extra-assets",
         [&](const std::string& v) {
             o.ExtraAssets = v;
             return std::string();
         }},
        {"--input",
         [&](const std::string& v) {
             o.InputFile = v;
             return std::string();
         }},
        {"--report",
         [&](const std::string& v) {
             o.ReportFile = v;
             return std::string();
         }},
        {"--screenshot",
         [&](const std::string& v) {
             // At least one character has to stand before ".png". The size is tested first because
             // size() - 4 would wrap around for a shorter text and substr would throw. Case
             // counts: "shot.PNG" is refused.
             if (v.size() < 5 || v.substr(v.size() - 4) != ".png")
                 return std::string("--screenshot needs a file name ending in .png");
             o.ScreenshotFile = v;
             return std::string();
         }},
        {"--screenshot-every",
         [&](const std::string& v) {
             double s = 0;
             // The parser accepts "inf" and "nan" as numbers. The finite test is needed because
             // nan <= 0 is false, so nan would pass the last test.
             if (!ParseNumber(v, s) || !std::isfinite(s) || s <= 0)
                 return "--screenshot-every needs a positive number of seconds, not '" + v + "'";
             o.ScreenshotEvery = s;
             return std::string();
         }},
        {"--size",
         [&](const std::string& v) {
             // The split is at the first x: "1280x720" gives 1280 and 720. "1280x720x2" fails
             // because "720x2" isn't wholly a number, and "x720" fails on its empty width.
             const std::size_t x = v.find('x');
             int w = 0, h = 0;
             if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                 !ParseNumber(v.substr(x + 1), h) || w <= 0 || h <= 0)
                 return "--size needs WIDTHxHEIGHT in pixels, not '" + v + "'";
             // Stored only after both halves have passed, so Width and Height change together.
             o.Width = w;
             o.Height = h;
             return std::string();
         }},
        {"--renderer",
         [&](const std::string& v) {
             const auto drawing = engine::ParseWindowDrawing(v);
             if (!drawing) return "--renderer needs auto, accelerated or raster, not '" + v + "'";
             o.Drawing = *drawing;
             return std::string();
         }},
        {"--seed",
         [&](const std::string& v) {
             std::uint32_t n = 0;
             // The 32-bit type sets the range: 4294967296 overflows it, and a minus sign isn't
             // accepted for an unsigned type. 0 is a valid seed, kept apart from no seed by the
             // optional.
             if (!ParseNumber(v, n))
                 return "--seed needs an unsigned 32-bit integer (0 to 4294967295), not '" + v +
                        "'";
             o.Seed = n;
             return std::string();
         }},
        {"--autopilot-campaign",
         [&](const std::string& v) {
             int n = 0;
             if (!ParseNumber(v, n) || n < 1 || n > 40)
                 return "--autopilot-campaign needs the last level to play, 1 to 40, not '" + v +
                        "'";
             o.CampaignLastLevel = n;
             return std::string();
         }},
        {"--campaign-tries",
         [&](const std::string& v) {
             int n = 0;
             if (!ParseNumber(v, n) || n < 1)
                 return "--campaign-tries needs a positive integer, not '" + v + "'";
             o.CampaignTries = n;
             triesGiven = true;
             return std::string();
         }},
        {"--frames",
         [&](const std::string& v) {
             long n = 0;
             if (!ParseNumber(v, n) || n <= 0)
                 return "--frames needs a positive integer, not '" + v + "'";
             o.Frames = n;
             return std::string();
         }},
        {"--seconds",
         [&](const std::string& v) {
             double s = 0;
             if (!ParseNumber(v, s) || !std::isfinite(s) || s <= 0)
                 return "--seconds needs a positive number, not '" + v + "'";
             o.Seconds = s;
             return std::string();
         }},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.Headless = true;
        } else if (a == "--autopilot") {
            o.Autopilot = true;
        } else if (a == "--touch") {
            o.Touch = true;
        } else if (a == "--fixed-frames") {
            o.FixedFrames = true;
        } else if (a == "--draw-every-frame") {
            o.DrawEveryFrame = true;
        } else if (a == "--audio-meter") {
            o.AudioMeter = true;
        } else if (a == "--help" || a == "-h") {
            // Doesn't stop the pass, so "--help --unknown" is still a wrong command line.
            o.Help = true;
        } else if (auto it = valued.find(a); it != valued.end()) {
            // Only the end of the list counts as a missing value. Otherwise the next argument is
            // taken as it is, even one that starts with dashes: "--report --headless" names the
            // report file "--headless" and leaves Headless false.
            if (i + 1 >= args.size()) return {std::nullopt, a + " needs a value"};
            // The increment also steps over the value, so the loop doesn't read it as a flag.
            std::string error = it->second(args[++i]);
            if (!error.empty()) return {std::nullopt, error};
        } else {
            return {std::nullopt, "unknown flag '" + a + "'"};
        }
    }
    if (triesGiven && !o.CampaignLastLevel)
        return {std::nullopt, "--campaign-tries needs --autopilot-campaign N"};
    // Scene is never empty after this for a campaign, so a run's default scene doesn't apply to
    // it.
    if (o.CampaignLastLevel) {
        o.Autopilot = true;
        if (o.Scene.empty()) o.Scene = "Main";
    }
    if (o.ScreenshotEvery && o.ScreenshotFile.empty())
        return {std::nullopt, "--screenshot-every needs --screenshot FILE.png"};
    if (o.DrawEveryFrame && o.ScreenshotFile.empty())
        return {std::nullopt, "--draw-every-frame needs --screenshot FILE.png"};
    return {o, ""};
}

}  // namespace skivra_app
