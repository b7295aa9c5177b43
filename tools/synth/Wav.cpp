#include "tools/synth/Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace synth {

namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

void WriteWav(const std::filesystem::path& path, const Rendered& sound, uint64_t ditherSeed) {
    const uint16_t channels = static_cast<uint16_t>(sound.channels.size());
    if (channels < 1 || channels > 2) throw std::runtime_error("a sound has one or two channels");
    const uint32_t rate = static_cast<uint32_t>(kSampleRate);
    const uint32_t dataBytes = static_cast<uint32_t>(sound.frames() * channels * 2);
    // A sound that loops from a point past its start says where in a sampler chunk: one
    // forward loop from loopStart to the last frame.
    const bool loopPoint = sound.loopStart > 0 && sound.loopStart < sound.frames();
    const uint32_t smplBytes = loopPoint ? 8 + 36 + 24 : 0;

    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes + smplBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * 2);
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);

    Rng rng(ditherSeed);
    for (size_t i = 0; i < sound.frames(); ++i) {
        for (uint16_t c = 0; c < channels; ++c) {
            // Triangular dither of one step keeps quiet fades smooth instead of grainy.
            const double dither = (rng.Uniform() - rng.Uniform());
            const double v = std::round(sound.channels[c][i] * 32767.0 + dither);
            const auto s = static_cast<int16_t>(std::clamp(v, -32767.0, 32767.0));
            Put16(out, static_cast<uint16_t>(s));
        }
    }

    if (loopPoint) {
        PutTag(out, "smpl");
        Put32(out, smplBytes - 8);
        for (int i = 0; i < 2; ++i) Put32(out, 0);      // manufacturer, product
        Put32(out, static_cast<uint32_t>(1e9 / rate));  // sample period, ns
        Put32(out, 60);                                 // MIDI unity note
        for (int i = 0; i < 3; ++i) Put32(out, 0);      // pitch fraction, SMPTE format, offset
        Put32(out, 1);                                  // one loop
        Put32(out, 0);                                  // no sampler data
        Put32(out, 0);                                  // cue point id
        Put32(out, 0);                                  // forward loop
        Put32(out, static_cast<uint32_t>(sound.loopStart));
        Put32(out, static_cast<uint32_t>(sound.frames() - 1));
        Put32(out, 0);  // fraction
        Put32(out, 0);  // play count: for ever
    }

    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path temp = path.string() + ".part";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f) throw std::runtime_error("cannot write " + temp.string());
        f.write(reinterpret_cast<const char*>(out.data()),
                static_cast<std::streamsize>(out.size()));
        if (!f) throw std::runtime_error("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, path);
}

}  // namespace synth
