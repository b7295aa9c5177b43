// skivra-synth: turns one sound recipe (JSON) into a 44.1 kHz 16-bit WAV file.
//
//   skivra-synth <recipe.json> <out.wav> [--library <folder>] [--stems]
//
// A recipe with "song" is music (see Song.h); any other is an effect (see Effect.h).
// Shared instrument sets named by "instruments_from" are read from the library folder.
// --stems prints how loud each instrument of a song is in the mix.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/synth/Effect.h"
#include "tools/synth/Song.h"
#include "tools/synth/Wav.h"

namespace {

uint64_t NameSeed(const std::string& name) {
    // FNV-1a of the file name: every sound has its own random stream, the same on every run.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path library;
    bool stems = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--library" && i + 1 < argc) {
            library = argv[++i];
        } else if (arg == "--stems") {
            stems = true;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) {
        std::cerr << "usage: skivra-synth <recipe.json> <out.wav> [--library <folder>] [--stems]\n";
        return 2;
    }
    const std::filesystem::path recipePath = files[0];
    const std::filesystem::path outPath = files[1];
    if (library.empty()) library = recipePath.parent_path();
    try {
        std::ifstream in(recipePath);
        if (!in) throw std::runtime_error("cannot read the recipe");
        const nlohmann::json recipe = nlohmann::json::parse(in, nullptr, true, true);
        const uint64_t seed = NameSeed(recipePath.filename().string());
        const synth::Rendered sound = recipe.contains("song")
                                          ? synth::RenderSong(recipe, library, seed, stems)
                                          : synth::RenderEffect(recipe, seed);
        synth::WriteWav(outPath, sound, seed ^ 0x5bd1e995ull);
    } catch (const std::exception& e) {
        std::cerr << "skivra-synth: " << recipePath.string() << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
