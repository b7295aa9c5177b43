#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

uint32_t Le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The start of the first loop in the file's sampler chunk, in frames; 0 without one.
int64_t ReadLoopStart(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!f.read(reinterpret_cast<char*>(riff.data()), riff.size())) return 0;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return 0;
    std::array<unsigned char, 8> header{};
    while (f.read(reinterpret_cast<char*>(header.data()), header.size())) {
        const uint32_t size = Le32(header.data() + 4);
        if (std::memcmp(header.data(), "smpl", 4) == 0) {
            // 36 bytes of sampler fields (the loop count at 28), then 24 bytes a loop with its
            // start at 8.
            std::array<unsigned char, 60> smpl{};
            if (size < smpl.size() || !f.read(reinterpret_cast<char*>(smpl.data()), smpl.size()))
                return 0;
            return Le32(smpl.data() + 28) > 0 ? Le32(smpl.data() + 44) : 0;
        }
        f.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
    return 0;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency,
                     int64_t loopStart, std::string resourcePath)
    : _name(std::move(name)),
      _path(std::move(resourcePath)),
      _data(std::move(samples)),
      _channels(std::clamp(channels, 1, 2)),
      _frequency(std::max(frequency, 1)),
      _frames(static_cast<int64_t>(_data.size()) / _channels),
      _loopStart(loopStart > 0 && loopStart < _frames ? loopStart : 0) {
    _data.resize(static_cast<size_t>(_frames * _channels));
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<int16_t> samples, int channels,
                                    int frequency, int64_t loopStart) {
    if (channels < 1 || channels > 2 || frequency <= 0) {
        Log::Error("Audio clip " + name + ": needs 1 or 2 channels and a positive rate");
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels,
                                             frequency, loopStart);
}

AudioClipPtr AudioClip::FromWav(const std::string& path, std::string name,
                                std::string resourcePath) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &buffer, &length)) {
        Log::Error("Cannot read sound " + path + ": " + SDL_GetError());
        return nullptr;
    }
    const int channels = format.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(channels), format.freq) < 0) {
        Log::Error("Cannot read sound " + path + ": " + SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Error("Cannot read sound " + path + ": " + SDL_GetError());
        return nullptr;
    }
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    std::vector<int16_t> samples(bytes / sizeof(int16_t));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels,
                                             format.freq, ReadLoopStart(path),
                                             std::move(resourcePath));
}

bool FieldCodec<AudioClipPtr>::Read(const Json& value, AudioClipPtr& out, FieldContext& ctx) {
    if (value.is_null()) {
        out = nullptr;
        return true;
    }
    if (!value.is_string()) return ctx.Fail("expected a sound path");
    out = AudioClipLibrary::Shared().Find(value.get<std::string>());
    if (!out) return ctx.Fail("no sound \"" + value.get<std::string>() + "\"");
    return true;
}

}  // namespace engine
