#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

// A sound in memory: 16-bit samples, interleaved when stereo, at the clip's own rate (the
// mixer resamples). Clips never change once made, so voices and components share them.
class AudioClip {
public:
    // Reads a WAV file (any format SDL reads; converted to 16-bit, more than two channels
    // down-mixed to stereo). Null, with one log line naming the file, if it cannot be read.
    // The first loop of a sampler ("smpl") chunk gives the loop start. `resourcePath` is the
    // path the game knows it by ("Effects/MachineGun"); empty, the name serves.
    static std::shared_ptr<const AudioClip> FromWav(const std::string& path, std::string name,
                                                    std::string resourcePath = "");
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
    // The frame a looping voice goes back to at the clip's end: past an intro that is heard
    // only once. 0 (the start) unless the clip says otherwise.
    int64_t loopStart() const { return _loopStart; }
    float loopStartSeconds() const {
        return static_cast<float>(static_cast<double>(_loopStart) / _frequency);
    }

    // `loopStart` outside the clip counts as 0.
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency,
              int64_t loopStart = 0, std::string resourcePath = "");

private:
    std::string _name;
    std::string _path;
    std::vector<int16_t> _data;
    int _channels;
    int _frequency;
    int64_t _frames;
    int64_t _loopStart;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Clip fields in templates hold a path under the generated sounds ("UI/ButtonClick");
// null leaves the field empty.
template <>
struct FieldCodec<AudioClipPtr> {
    static bool Read(const Json& value, AudioClipPtr& out, FieldContext& ctx);
};

}  // namespace engine
