#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

// Where the parts of a WAV file lie: what the format chunk says, the sample data's place and
// the first loop of a sampler ("smpl") chunk. Chunks are walked by their sizes (an odd size has
// a pad byte), so they may come in any order.
struct WavLayout {
    int formatTag = 0;  // 1: integer PCM (also when an extensible format says so)
    int channels = 0;
    int frequency = 0;
    int bitsPerSample = 0;
    std::int64_t dataOffset = 0;  // of the first sample byte
    std::int64_t dataBytes = 0;   // as many as the file really holds
    std::int64_t loopStart = 0;   // frames; 0 without a sampler loop

    // Whether the samples are 16-bit PCM in one or two channels, as the mixer plays them.
    bool IsPlainPcm16() const {
        return formatTag == 1 && bitsPerSample == 16 && (channels == 1 || channels == 2) &&
               frequency > 0;
    }
    // Null when the file is not a RIFF WAVE with a format and a data chunk.
    static std::optional<WavLayout> Read(const std::filesystem::path& file);
};

// A sound in memory: 16-bit samples, interleaved when stereo, at the clip's own rate (the
// mixer resamples). A clip's length and format never change once made, so voices and
// components share it. A clip streamed in from its file (AudioClipStreamer) is made before its
// samples are read: they arrive in order from the start, and available() says how far they
// have come; the rest reads as silence until then.
class AudioClip {
public:
    // Reads a WAV file (any format SDL reads; converted to 16-bit, more than two channels
    // down-mixed to stereo). Null, with one log line naming the file, if it cannot be read.
    // The first loop of a sampler ("smpl") chunk gives the loop start. `resourcePath` is the
    // path the game knows it by ("Effects/MachineGun"); empty, the name serves.
    static std::shared_ptr<const AudioClip> FromWav(const std::string& path, std::string name,
                                                    std::string resourcePath = "");
    // The same without the log line: `error` says why when the result is null.
    static std::shared_ptr<AudioClip> ReadWav(const std::string& path, std::string name,
                                              std::string resourcePath, std::string& error);
    // A clip made in code: `samples` interleaved, `channels` 1 or 2, `frequency` > 0.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name,
                                                        std::vector<int16_t> samples, int channels,
                                                        int frequency, int64_t loopStart = 0);

    const std::string& name() const { return _name; }
    // The resource path it was loaded by ("Effects/EngineLoop"), or its name for a clip made in
    // code.
    const std::string& path() const { return _path.empty() ? _name : _path; }
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    // Sample frames (one sample per channel each).
    int64_t samples() const { return _frames; }
    // Seconds at normal pitch.
    float length() const { return static_cast<float>(static_cast<double>(_frames) / _frequency); }
    const int16_t* data() const { return _data.data(); }
    // Frames whose samples are in memory, from the start: all of them but while a clip is
    // being streamed in.
    int64_t available() const { return _available.load(std::memory_order_acquire); }
    bool complete() const { return available() >= _frames; }
    // Blocks until `frames` frames (at most the whole clip) are available. A headless run's
    // mixing waits so, never a window's.
    void WaitUntilAvailable(int64_t frames) const;
    // The frame a looping voice goes back to at the clip's end: past an intro that is heard
    // only once. 0 (the start) unless the clip says otherwise.
    int64_t loopStart() const { return _loopStart; }
    float loopStartSeconds() const {
        return static_cast<float>(static_cast<double>(_loopStart) / _frequency);
    }

    // `loopStart` outside the clip counts as 0.
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency,
              int64_t loopStart = 0, std::string resourcePath = "");
    // A clip of `frames` silent frames whose samples its streamer writes in later.
    struct Streamed {};
    AudioClip(Streamed, std::string name, std::string resourcePath, int channels, int frequency,
              int64_t frames, int64_t loopStart);

private:
    friend class AudioClipStreamer;
    // The streamer's side: the samples to write, and how far they are written.
    int16_t* writableData() { return _data.data(); }
    void SetAvailable(int64_t frames);

    std::string _name;
    std::string _path;
    std::vector<int16_t> _data;
    int _channels;
    int _frequency;
    int64_t _frames;
    int64_t _loopStart;
    std::atomic<int64_t> _available;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Clip fields in templates hold a path under the generated sounds ("UI/ButtonClick");
// null leaves the field empty.
template <>
struct FieldCodec<AudioClipPtr> {
    static bool Read(const Json& value, AudioClipPtr& out, FieldContext& ctx);
};

}  // namespace engine
