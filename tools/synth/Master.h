#pragma once

// The last stage of every sound: removing DC, closing a loop without a seam, setting the level
// (peak for effects, loudness for music) and keeping peaks below full scale.

#include <cstdint>
#include <vector>

#include "tools/synth/Voice.h"

namespace synth {

// The room a sound is mastered in.
struct ReverbSettings {
    double room = 0.6, damp = 0.5, width = 1.0;
};

// Finished audio, ready for the WAV writer: one or two channels of equal length.
struct Rendered {
    std::vector<std::vector<float>> channels;
    // Where a replay of a looping sound goes on from, in frames: a track with an intro loops
    // its body and never hears the intro again. 0 loops the whole sound.
    size_t loopStart = 0;
    size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
};

enum class LoopMode {
    None,       // a one-shot: a short fade at the end so it never stops on a click
    Crossfade,  // a sustained sound: the extra tail is faded over the start
    Fold,       // music: the tail (release, reverb) is added onto the loop start, as a replay would
};

// How Master finishes one sound.
struct MasteringSettings {
    size_t frames = 0;     // length of the finished sound; the bus may hold a tail beyond
    size_t loopStart = 0;  // for LoopMode::Fold: where the replay begins (below frames)
    LoopMode loop = LoopMode::None;
    size_t crossfade = 0;          // frames, for LoopMode::Crossfade
    bool linearCrossfade = false;  // for mostly periodic sounds; equal power suits noise
    bool useReverb = false;
    ReverbSettings reverb;
    bool byLoudness = false;           // level by RMS (music) instead of by peak
    bool byShortTermLoudness = false;  // level by ShortTermLoudnessDb (effects)
    double targetDb = -3.0;
    double ceilingDb = -1.0;  // soft limit for anything above it
    double topDb = 0.0;       // the level the soft limit bends towards and never passes
};

Rendered Master(Bus& bus, const MasteringSettings& settings);

double LinearToDb(double gain);

// How loud a sound seems at its loudest: the channels weighted as the ear weighs loudness (a
// 4 dB lift above about 1.5 kHz, a high-pass under 40 Hz: the broadcast loudness meter's two
// stages), then the RMS of the loudest 50 ms, in dB below full scale. Two effects with the same
// figure sound about as loud, whatever their peaks.
double ShortTermLoudnessDb(const std::vector<std::vector<float>>& channels);

}  // namespace synth
