/*
 * Turns WAV files and sample arrays into shared clips of 16-bit samples, and works out where the
 * parts of a WAV lie. A whole-file read goes through ReadWav: SDL decodes and converts the
 * samples, and WavLayout::Read adds the loop start. A streamed clip starts as silence with nothing
 * available; the streamer writes samples first and then publishes the count through SetAvailable,
 * the value WaitUntilAvailable sleeps on. The codec at the end turns a template's path into a clip
 * through the shared library.
 */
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

// Built byte by byte, so the host's byte order and the alignment of p do not matter: 44 AC 00 00
// gives 0xAC44, 44100. Each byte is widened before its shift, since p[3] << 24 in a plain int
// could reach the sign bit.
uint32_t Le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

std::optional<WavLayout> WavLayout::Read(const std::filesystem::path& file) {
    std::ifstream f(file, std::ios::binary | std::ios::ate);
    if (!f) return std::nullopt;
    // The file was opened at its end, so the position is its size, kept to check the data chunk's
    // claim against.
    const auto fileBytes = static_cast<int64_t>(f.tellg());
    f.seekg(0);
    std::array<unsigned char, 12> riff{};
    if (!f.read(reinterpret_cast<char*>(riff.data()), riff.size())) return std::nullopt;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WavLayout layout;
    bool hasFormat = false, hasData = false;
    std::array<unsigned char, 8> header{};
    while (f.read(reinterpret_cast<char*>(header.data()), header.size())) {
        const uint32_t size = Le32(header.data() + 4);
        // The chunk's body starts here; the step to the next chunk counts from it, however much a
        // branch has read.
        const auto at = static_cast<int64_t>(f.tellg());
        if (std::memcmp(header.data(), "fmt ", 4) == 0 && size >= 16) {
            // Tag, channels, rate, bytes a second, block size, bits; an extensible format
            // names its real tag at the start of its sub-format.
            std::array<unsigned char, 40> fmt{};
            const auto want = static_cast<std::streamsize>(std::min<uint32_t>(size, 40));
            if (!f.read(reinterpret_cast<char*>(fmt.data()), want)) return std::nullopt;
            layout.formatTag = Le16(fmt.data());
            // The sub-format's tag takes bytes 24 and 25, so it counts only when at least 26 bytes
            // were read.
            if (layout.formatTag == 0xFFFE && want >= 26) layout.formatTag = Le16(fmt.data() + 24);
            layout.channels = Le16(fmt.data() + 2);
            layout.frequency = static_cast<int>(Le32(fmt.data() + 4));
            layout.bitsPerSample = Le16(fmt.data() + 14);
            hasFormat = true;
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            layout.dataOffset = at;
            // A header may claim more than the file holds: 1000 bytes claimed with 600 left gives
            // 600.
            layout.dataBytes = std::clamp<int64_t>(fileBytes - at, 0, size);
            hasData = true;
        } else if (std::memcmp(header.data(), "smpl", 4) == 0 && size >= 60) {
            // 36 bytes of sampler fields (the loop count at 28), then 24 bytes a loop with its
            // start at 8.
            std::array<unsigned char, 60> smpl{};
            if (f.read(reinterpret_cast<char*>(smpl.data()), smpl.size()) &&
                Le32(smpl.data() + 28) > 0)
                layout.loopStart = Le32(smpl.data() + 44);
        }
        // A short read of the sampler chunk leaves the stream failed, and seekg would then not
        // move it. The sum is 64-bit, so a huge size cannot wrap; a size of 5 skips 6 bytes. A
        // seek past the end makes the next header read fail, which ends the walk.
        f.clear();
        f.seekg(at + size + (size & 1));
    }
    if (!hasFormat || !hasData) return std::nullopt;
    return layout;
}

// _frames, _loopStart and _available are computed from members declared before them, so the order
// of the fields in the class matters.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency,
                     int64_t loopStart, std::string resourcePath)
    : _name(std::move(name)),
      _path(std::move(resourcePath)),
      _data(std::move(samples)),
      _channels(std::clamp(channels, 1, 2)),
      _frequency(std::max(frequency, 1)),
      _frames(static_cast<int64_t>(_data.size()) / _channels),
      _loopStart(loopStart > 0 && loopStart < _frames ? loopStart : 0),
      _available(_frames) {
    // Drops a last, partial frame: five stereo samples make two frames and keep four samples.
    _data.resize(static_cast<size_t>(_frames * _channels));
}

// The buffer gets its full, zeroed size here, so it need not grow, and move, while the streamer
// writes into it.
AudioClip::AudioClip(Streamed, std::string name, std::string resourcePath, int channels,
                     int frequency, int64_t frames, int64_t loopStart)
    : AudioClip(std::move(name),
                std::vector<int16_t>(static_cast<size_t>(std::max<int64_t>(frames, 0)) *
                                     static_cast<size_t>(std::clamp(channels, 1, 2))),
                channels, frequency, loopStart, std::move(resourcePath)) {
    // The constructor delegated to has marked every frame available; none has been read yet.
    _available.store(0);
}

// Call only after the samples are written: the release store pairs with the acquire load in
// available(), so a thread that sees the count also sees the samples below it.
void AudioClip::SetAvailable(int64_t frames) {
    _available.store(std::min(frames, _frames), std::memory_order_release);
    _available.notify_all();
}

void AudioClip::WaitUntilAvailable(int64_t frames) const {
    // Without this, asking for more than the clip holds would never return.
    frames = std::min(frames, _frames);
    // The wait sleeps only while the count still equals `now`, so an update just before it is not
    // missed. It loops because one update may fall short: a wait for 100000 frames passes over
    // 44100 and 88200.
    for (int64_t now = available(); now < frames; now = available()) _available.wait(now);
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<int16_t> samples, int channels,
                                    int frequency, int64_t loopStart) {
    // Checked here because the constructor would quietly clamp bad values, playing six-channel
    // samples as stereo.
    if (channels < 1 || channels > 2 || frequency <= 0) {
        Log::Error("Audio clip " + name + ": needs 1 or 2 channels and a positive rate");
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels,
                                             frequency, loopStart);
}

AudioClipPtr AudioClip::FromWav(const std::string& path, std::string name,
                                std::string resourcePath) {
    std::string error;
    AudioClipPtr clip = ReadWav(path, std::move(name), std::move(resourcePath), error);
    if (!clip) Log::Error(error);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::ReadWav(const std::string& path, std::string name,
                                              std::string resourcePath, std::string& error) {
    const auto fail = [&] {
        error = "Cannot read sound " + path + ": " + SDL_GetError();
        return nullptr;
    };
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &buffer, &length)) return fail();
    const int channels = format.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    // The rate is the same on both sides, so only sample format and channel count are converted.
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(channels), format.freq) < 0) {
        SDL_FreeWAV(buffer);
        return fail();
    }
    // SDL converts in place, and the data may grow on the way, so the buffer needs len_mult times
    // the input's size.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return fail();
    // len_cvt is set by the conversion, so without one the loaded length counts.
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    std::vector<int16_t> samples(bytes / sizeof(int16_t));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
    // Only the loop start is taken from the layout, and a failed read of it just means 0. It stays
    // valid as a frame number because the rate was kept.
    const std::optional<WavLayout> layout = WavLayout::Read(path);
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, format.freq,
                                       layout ? layout->loopStart : 0, std::move(resourcePath));
}

bool FieldCodec<AudioClipPtr>::Read(const Json& value, AudioClipPtr& out, FieldContext& ctx) {
    if (value.is_null()) {
        out = nullptr;
        return true;
    }
    if (!value.is_string()) return ctx.Fail("expected a sound path");
    // Find leaves a missing path unlogged, so the failure is reported through ctx. It blocks until
    // the samples are in memory.
    out = AudioClipLibrary::Shared().Find(value.get<std::string>());
    if (!out) return ctx.Fail("no sound \"" + value.get<std::string>() + "\"");
    return true;
}

}  // namespace engine
