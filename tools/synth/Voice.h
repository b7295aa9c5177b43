#pragma once

// A layer is one sound-making part: an oscillator shaped by an envelope, pitch curve, filters
// and modulation. An effect is a stack of layers; a music instrument is a stack of layers that
// follows the notes it is given.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/synth/Dsp.h"

namespace synth {

// Where rendered layers go: a dry mix (mono uses only `left`) and a reverb send.
struct Bus {
    explicit Bus(size_t frames, bool isStereo)
        : left(frames, 0.0f),
          right(isStereo ? frames : 0, 0.0f),
          send(frames, 0.0f),
          stereo(isStereo) {}

    size_t frames() const { return left.size(); }

    std::vector<float> left, right, send;
    bool stereo;
};

// One filter of a layer, in the order the layer runs them.
struct FilterSettings {
    FilterType type = FilterType::LowPass;
    Curve cutoff;  // Hz over the layer's time
    double q = 0.707;
    double keytrack = 0;  // 1 = cut-off follows the note's pitch fully
    double velocity = 0;  // octaves of cut-off per unit of velocity above 0.8
};

struct Layer {
    Wave wave = Wave::Sine;
    bool relative = false;  // `freq` is a ratio of the note's pitch, not Hz
    Curve freq{440.0};
    double detuneCents = 0;
    double duty = 0.5;
    double gain = 1.0;
    double start = 0;    // seconds after the note or effect starts
    double length = -1;  // fixed length in seconds; < 0 follows the note's gate
    Envelope env;
    std::vector<FilterSettings> filters;
    double fmRatio = 0;  // > 0: sine carrier phase-modulated by a sine at freq × ratio
    Curve fmIndex{0.0};
    double vibratoRate = 0, vibratoCents = 0, vibratoDelay = 0;
    double tremoloRate = 0, tremoloDepth = 0;
    double drive = 0;  // tanh saturation amount
    double pan = 0;
    int unison = 1;
    double unisonCents = 0;
    int repeatCount = 1;
    double repeatEvery = 0, repeatJitter = 0, repeatGainJitter = 0, repeatPitchJitter = 0;
    bool randomPhase = true;

    // Seconds from the note's start until this layer is silent.
    double EndTime(double gate) const;
};

// Reads a layer from its JSON form; throws std::runtime_error naming the bad key.
Layer ParseLayer(const nlohmann::json& j, bool relativeByDefault);
Envelope ParseEnvelope(const nlohmann::json& j);
Curve ParseCurve(const nlohmann::json& j, bool logScale);

struct NoteEvent {
    double freq = 261.63;   // the note's pitch in Hz
    double velocity = 0.8;  // 0..1
    double gate = 0.2;      // seconds the note is held
    double start = 0;       // seconds from the start of the bus
    double pan = 0;         // -1 left … 1 right, added to the layer's own pan
    double gain = 1.0;
    double send = 0;  // reverb send level
};

void RenderLayer(const Layer& layer, const NoteEvent& note, Bus& bus, Rng& rng);

}  // namespace synth
