/*
 * Provides the building blocks of a sound synthesiser: random numbers, breakpoint curves,
 * oscillators, a filter, an envelope and a stereo reverb. Curves and envelopes are read at a given
 * time and keep nothing between reads. Oscillators, filters and reverbs carry state from call to
 * call, so each instance serves one signal, called once per sample in order. A filter's Set
 * computes the coefficients that Process uses until the next Set.
 */
#include "tools/synth/Dsp.h"

#include <algorithm>
#include <cmath>

namespace synth {

// The state itself only steps by an odd constant and the mixing works on a copy, so equal states
// give equal sequences.
uint64_t Rng::Next() {
    // splitmix64: tiny, and every bit of the output is well mixed.
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Curve::Curve(std::vector<std::pair<double, double>> points, bool logScale)
    : _points(std::move(points)), _log(logScale) {
    // A stable sort keeps points of equal time in the order given, so two of them make a jump: the
    // first value holds at that time, the second just after.
    std::stable_sort(_points.begin(), _points.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (_log) {
        // Log interpolation divides by one value and raises the ratio to a power, so zero and
        // negative values are lifted to a small positive one.
        for (auto& p : _points) p.second = std::max(p.second, 1e-6);
    }
}

double Curve::At(double t) const {
    if (_points.empty()) return 0;
    if (t <= _points.front().first) return _points.front().second;
    if (t >= _points.back().first) return _points.back().second;
    for (size_t i = 1; i < _points.size(); ++i) {
        const auto& b = _points[i];
        if (t > b.first) continue;
        const auto& a = _points[i - 1];
        const double span = b.first - a.first;
        const double x = span > 0 ? (t - a.first) / span : 1.0;
        // Moves by equal ratios: halfway from 100 to 400 gives 200, where the linear form below
        // gives 250.
        if (_log) return a.second * std::pow(b.second / a.second, x);
        return a.second + (b.second - a.second) * x;
    }
    return _points.back().second;
}

void Curve::Scale(double factor) {
    for (auto& p : _points) p.second *= factor;
}

namespace {

// The polyBLEP residual that rounds off a waveform's jump where the phase wraps.
double PolyBlep(double t, double dt) {
    if (dt <= 0) return 0;
    // Only phases within one step of the wrap are corrected. The residual runs from 0 at 1 - dt up
    // to 1 just before the wrap, then from -1 back to 0 at dt.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}

}  // namespace

double Oscillator::Next(double freq, double duty) {
    // At most half a cycle per sample, so the correction zones on either side of a jump can't
    // overlap.
    const double dt = std::clamp(freq / kSampleRate, 0.0, 0.5);
    double v = 0;
    switch (_wave) {
        case Wave::Sine:
            v = std::sin(2.0 * kPi * _phase);
            break;
        case Wave::Saw:
            v = 2.0 * _phase - 1.0 - PolyBlep(_phase, dt);
            break;
        case Wave::Square: {
            duty = std::clamp(duty, 0.05, 0.95);
            v = _phase < duty ? 1.0 : -1.0;
            v += PolyBlep(_phase, dt);
            // The falling edge lies at phase duty, so the phase is shifted to put it at 0: with
            // duty 0.25, phase 0.25 becomes fmod(1.0, 1.0) = 0.
            v -= PolyBlep(std::fmod(_phase + 1.0 - duty, 1.0), dt);
            break;
        }
        case Wave::Triangle:
            v = 1.0 - 4.0 * std::abs(_phase - 0.5);
            break;
        case Wave::Noise:
            // Without a frequency each call gives a fresh random value; otherwise freq is how many
            // new values are drawn per second, with a smooth glide between them. This branch steps
            // the phase itself and returns before the shared step.
            if (freq <= 0) return _rng.Bipolar();
            {
                const double x = _phase;
                const double s = x * x * (3.0 - 2.0 * x);
                v = _noiseFrom + (_noiseTo - _noiseFrom) * s;
                _phase += freq / kSampleRate;
                while (_phase >= 1.0) {
                    _phase -= 1.0;
                    _noiseFrom = _noiseTo;
                    _noiseTo = _rng.Bipolar();
                }
                // Smoothed noise loses loudness; bring it back near white noise's level.
                return v * 1.6;
            }
    }
    _phase += dt;
    while (_phase >= 1.0) _phase -= 1.0;
    return v;
}

void Oscillator::AddPhase(double delta) {
    _phase += delta;
    // floor also wraps negative phases: -0.25 becomes 0.75.
    _phase -= std::floor(_phase);
}

void Filter::Set(double cutoffHz, double q) {
    // tan grows without bound at half the sample rate, so the cutoff stops short of it. The
    // filter's memory is left alone, so the cutoff can move while a sound plays.
    const double fc = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
    const double g = std::tan(kPi * fc / kSampleRate);
    _k = 1.0 / std::max(q, 0.05);
    _a1 = 1.0 / (1.0 + g * (g + _k));
    _a2 = g * _a1;
    _a3 = g * _a2;
}

double Filter::Process(double in) {
    const double k = _k;
    const double v3 = in - _ic2;
    const double v1 = _a1 * _ic1 + _a2 * v3;
    const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    // _ic1 and _ic2 are the two integrators' memories, updated only after both outputs are worked
    // out from the old values.
    _ic1 = 2.0 * v1 - _ic1;
    _ic2 = 2.0 * v2 - _ic2;
    switch (_type) {
        case FilterType::LowPass:
            return v2;
        case FilterType::BandPass:
            return v1;
        case FilterType::HighPass:
            return in - k * v1 - v2;
        case FilterType::Notch:
            return in - k * v1;
    }
    return v2;
}

double Envelope::BeforeRelease(double t) const {
    if (t < attack) return attack > 0 ? t / attack : 1.0;
    // Each stage subtracts its length, so t counts from the start of the next. With attack 0.1,
    // hold 0.1, decay 0.2, sustain 0.5 and curve 1, time 0.3 is halfway through the decay and
    // gives 0.75.
    t -= attack;
    if (t < hold) return 1.0;
    t -= hold;
    if (t < decay && decay > 0) {
        const double x = t / decay;
        return sustain + (1.0 - sustain) * std::pow(1.0 - x, curve);
    }
    return sustain;
}

double Envelope::At(double t, double gate) const {
    if (t < 0) return 0;
    if (t < gate) return BeforeRelease(t);
    const double r = std::max(release, 0.001);
    const double x = (t - gate) / r;
    if (x >= 1.0) return 0;
    // Release falls from the level reached at the gate, so a note let go halfway through its
    // attack fades from 0.5 without a jump.
    return BeforeRelease(gate) * std::pow(1.0 - x, curve);
}

Reverb::Reverb(double room, double damp, double width)
    : _feedback(static_cast<float>(0.7 + 0.28 * std::clamp(room, 0.0, 1.0))),
      _damp(static_cast<float>(0.4 * std::clamp(damp, 0.0, 1.0))),
      _width(static_cast<float>(std::clamp(width, 0.0, 1.0))) {
    // Delay lengths (samples at 44.1 kHz) chosen mutually prime-ish so the echoes do not
    // line up into a metallic ring; the right channel is stretched by a few samples.
    static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int kAllPasses[] = {556, 441, 341, 225};
    const int spread = 23;
    for (int n : kCombs) {
        _combL.push_back(Comb{std::vector<float>(n, 0.0f)});
        _combR.push_back(Comb{std::vector<float>(n + spread, 0.0f)});
    }
    for (int n : kAllPasses) {
        _allL.push_back(AllPass{std::vector<float>(n, 0.0f)});
        _allR.push_back(AllPass{std::vector<float>(n + spread, 0.0f)});
    }
}

float Reverb::RunComb(Comb& c, float in, float feedback, float damp) {
    const float out = c.buffer[c.index];
    // A one-pole low-pass inside the loop: the larger damp is, the faster high frequencies fade
    // with each pass.
    c.store = out * (1.0f - damp) + c.store * damp;
    c.buffer[c.index] = in + c.store * feedback;
    if (++c.index == c.buffer.size()) c.index = 0;
    return out;
}

float Reverb::RunAllPass(AllPass& a, float in) {
    const float delayed = a.buffer[a.index];
    const float out = delayed - in;
    a.buffer[a.index] = in + delayed * 0.5f;
    if (++a.index == a.buffer.size()) a.index = 0;
    return out;
}

void Reverb::Process(float in, float& outL, float& outR) {
    // A comb at feedback 0.98 can build a steady input up 50 times, and eight are summed, so the
    // input is cut down first.
    const float input = in * 0.015f;
    float l = 0, r = 0;
    for (auto& c : _combL) l += RunComb(c, input, _feedback, _damp);
    for (auto& c : _combR) r += RunComb(c, input, _feedback, _damp);
    for (auto& a : _allL) l = RunAllPass(a, l);
    for (auto& a : _allR) r = RunAllPass(a, r);
    // Freeverb-like output scale, then the stereo width blend.
    l *= 3.0f;
    r *= 3.0f;
    const float wet1 = 0.5f + _width * 0.5f;
    const float wet2 = 0.5f - _width * 0.5f;
    // Adds to the outputs, so the caller must set them beforehand. Width 1 keeps the sides apart
    // (1 and 0); width 0 gives both the same mix (0.5 and 0.5).
    outL += l * wet1 + r * wet2;
    outR += r * wet1 + l * wet2;
}

}  // namespace synth
