#pragma once

// The small signal-processing kit the synthesiser builds every sound from: a seeded random
// source, band-limited oscillators, a state-variable filter, envelopes, breakpoint curves and
// a plate-like reverb. Everything works on float samples at one fixed rate.

#include <cstddef>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace synth {

constexpr double kSampleRate = 44100.0;
constexpr double kPi = std::numbers::pi;

// Small, fast and reproducible: the same seed gives the same sound on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed = 1) : _state(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}

    uint64_t Next();
    // Uniform in [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [-1, 1).
    double Bipolar() { return Uniform() * 2.0 - 1.0; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

private:
    uint64_t _state;
};

// A value that changes over time through (time, value) points. Frequencies and cut-offs
// glide on a log scale (so a sweep sounds even); other values glide linearly.
class Curve {
public:
    Curve() = default;
    explicit Curve(double constant) : _points{{0.0, constant}} {}
    Curve(std::vector<std::pair<double, double>> points, bool logScale);

    double At(double t) const;
    bool empty() const { return _points.empty(); }
    void Scale(double factor);

private:
    std::vector<std::pair<double, double>> _points;
    bool _log = false;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Phase-accumulating oscillator. Square and saw use polyBLEP corrections so high notes do not
// fold back into harsh aliasing; noise is white, or a smoothed random walk when given a rate.
class Oscillator {
public:
    Oscillator(Wave wave, Rng& rng, double phase) : _wave(wave), _rng(rng), _phase(phase) {}

    // freq in Hz; for noise it is the rate of new random values (0 = white noise).
    double Next(double freq, double duty = 0.5);
    void AddPhase(double delta);

private:
    Wave _wave;
    Rng& _rng;
    double _phase;
    double _noiseFrom = 0, _noiseTo = 0;
};

enum class FilterType { LowPass, HighPass, BandPass, Notch };

// Zero-delay-feedback state-variable filter: stays stable while its cut-off sweeps fast.
class Filter {
public:
    explicit Filter(FilterType type = FilterType::LowPass) : _type(type) {}
    // Coefficients change at control rate; Process runs every sample.
    void Set(double cutoffHz, double q);
    double Process(double in);
    void Reset() { _ic1 = _ic2 = 0; }

private:
    FilterType _type;
    double _ic1 = 0, _ic2 = 0;
    double _k = 1.4, _a1 = 1, _a2 = 0, _a3 = 0;
};

// Attack, hold, decay to a sustain level, and a release once the gate closes. Segments bend
// by `curve` (1 = straight lines, higher = snappier, more natural decays).
struct Envelope {
    double attack = 0.002;
    double hold = 0;
    double decay = 0.1;
    double sustain = 1.0;
    double release = 0.02;
    double curve = 2.0;

    // Level at time t for a note whose gate closes at `gate` seconds.
    double At(double t, double gate) const;
    double Length(double gate) const { return gate + release; }

private:
    double BeforeRelease(double t) const;
};

// A Schroeder/Moorer style reverb: parallel damped combs into series all-passes, with the
// right channel's delays spread a little from the left so the tail opens up in stereo.
class Reverb {
public:
    Reverb(double room, double damp, double width);
    // Adds the reverberated input into outL/outR.
    void Process(float in, float& outL, float& outR);

private:
    struct Comb {
        std::vector<float> buffer;
        size_t index = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> buffer;
        size_t index = 0;
    };
    static float RunComb(Comb& c, float in, float feedback, float damp);
    static float RunAllPass(AllPass& a, float in);

    std::vector<Comb> _combL, _combR;
    std::vector<AllPass> _allL, _allR;
    float _feedback, _damp, _width;
};

}  // namespace synth
