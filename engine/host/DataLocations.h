#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Where the game's files are: the authored assets (templates, scenes, texts, config) and the
// sprites and sounds the build generates from the art and sound sources.
struct DataLocations {
    std::filesystem::path assets;
    std::filesystem::path generated;  // holds sprites/ and sounds/
};

// An installed copy, <prefix>/bin/skivra, reads <prefix>/share/skivra/assets and
// <prefix>/share/skivra/generated, wherever the prefix was moved to. Any other copy (the one in
// its build tree) reads the checkout's assets and its build's generated files.
DataLocations FindDataLocations(const std::filesystem::path& executable);

// The running program's own file (/proc/self/exe); empty if it cannot be told.
std::filesystem::path RunningExecutable();

// Points the template, scene, sprite, sound and settings readers at these locations, with
// `assetsOverride` (the --assets flag) in place of the assets when it is not empty.
void UseDataLocations(const DataLocations& locations, const std::string& assetsOverride);

}  // namespace engine
