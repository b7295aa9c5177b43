#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// WAV files written by the audio tests.
namespace engine::testing {

inline void Put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A PCM WAV file: `bits` 8 or 16, `data` the raw sample bytes, `extra` whole chunks after them.
inline void WriteWav(const std::filesystem::path& path, int channels, int rate, int bits,
                     const std::string& data, const std::string& extra = "") {
    std::string out = "RIFF";
    Put(out, 36 + static_cast<uint32_t>(data.size() + extra.size()), 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, channels, 2);
    Put(out, rate, 4);
    Put(out, rate * channels * bits / 8, 4);
    Put(out, channels * bits / 8, 2);
    Put(out, bits, 2);
    out += "data";
    Put(out, static_cast<uint32_t>(data.size()), 4);
    out += data;
    out += extra;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << out;
}

inline std::string Samples16(const std::vector<int16_t>& s) {
    std::string out;
    for (int16_t v : s) Put(out, static_cast<uint16_t>(v), 2);
    return out;
}

// A sampler chunk with `loops` forward loops, the first starting at `start`.
inline std::string SamplerChunk(int loops, uint32_t start, uint32_t end) {
    std::string out = "smpl";
    Put(out, 36 + 24 * static_cast<uint32_t>(loops), 4);
    for (int i = 0; i < 7; ++i) Put(out, 0, 4);
    Put(out, static_cast<uint32_t>(loops), 4);
    Put(out, 0, 4);
    for (int l = 0; l < loops; ++l) {
        Put(out, 0, 4);
        Put(out, 0, 4);
        Put(out, start, 4);
        Put(out, end, 4);
        Put(out, 0, 4);
        Put(out, 0, 4);
    }
    return out;
}

}  // namespace engine::testing
