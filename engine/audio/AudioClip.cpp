#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : _name(std::move(name)),
      _data(std::move(samples)),
      _channels(std::clamp(channels, 1, 2)),
      _frequency(std::max(frequency, 1)),
      _frames(static_cast<int64_t>(_data.size()) / _channels) {
    _data.resize(static_cast<size_t>(_frames * _channels));
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<int16_t> samples, int channels,
                                    int frequency) {
    if (channels < 1 || channels > 2 || frequency <= 0) {
        Log::Error("Audio clip " + name + ": needs 1 or 2 channels and a positive rate");
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels,
                                             frequency);
}

AudioClipPtr AudioClip::FromWav(const std::string& path, std::string name) {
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
                                             format.freq);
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
