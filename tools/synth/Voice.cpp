/*
 * Turns the JSON form of a layer into a Layer, then renders that layer for one note into a Bus.
 * Parsing checks names and types and fills in defaults, so RenderLayer works from plain numbers
 * and does no checking of its own. Rendering nests repeats, unison voices, 16-sample blocks and
 * samples; pitch, cut-offs and FM index are refreshed per block, while oscillator, filters, drive
 * and level run per sample. Output is added to the bus, so several layers can share it. The random
 * numbers come from the caller's Rng, so the order of the draws is part of the sound.
 */
#include "tools/synth/Voice.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace synth {

using nlohmann::json;

namespace {

// The fallback covers only a missing key: one that is present with another type, null included,
// throws.
double Number(const json& j, const char* key, double fallback) {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_number()) throw std::runtime_error(std::string("\"") + key + "\" must be a number");
    return v.get<double>();
}

// Amplitude decibels: 20 dB gives 10, 0 dB gives 1 and -6 dB gives about 0.5.
double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

Wave ParseWave(const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "triangle") return Wave::Triangle;
    if (name == "noise") return Wave::Noise;
    throw std::runtime_error("unknown wave \"" + name + "\"");
}

FilterType ParseFilterType(const std::string& name) {
    if (name == "lowpass") return FilterType::LowPass;
    if (name == "highpass") return FilterType::HighPass;
    if (name == "bandpass") return FilterType::BandPass;
    if (name == "notch") return FilterType::Notch;
    throw std::runtime_error("unknown filter \"" + name + "\"");
}

// Only the cut-off is compulsory. Keytrack and velocity default to 0, which RenderLayer takes as
// leaving the cut-off alone.
FilterSettings ParseFilter(const json& j) {
    FilterSettings f;
    f.type = ParseFilterType(j.value("type", "lowpass"));
    if (!j.contains("cutoff")) throw std::runtime_error("a filter needs \"cutoff\"");
    f.cutoff = ParseCurve(j.at("cutoff"), true);
    f.q = Number(j, "q", 0.707);
    f.keytrack = Number(j, "keytrack", 0);
    f.velocity = Number(j, "velocity", 0);
    return f;
}

// Maps -1..1 to an angle of 0..pi/2, so the squares of the two gains add up to 1. Hard left gives
// 1 and 0; the centre gives about 0.707 on both sides.
double Pan(double pan, bool right) {
    // Constant-power pan law.
    const double x = (std::clamp(pan, -1.0, 1.0) + 1.0) * 0.25 * kPi;
    return right ? std::sin(x) : std::cos(x);
}

}  // namespace

// Accepts a constant such as 440, or points such as [[0, 880], [0.2, 440]]. The scale flag matters
// only for the list form, as a constant has nothing to interpolate.
Curve ParseCurve(const json& j, bool logScale) {
    if (j.is_number()) return Curve(j.get<double>());
    if (!j.is_array()) throw std::runtime_error("a curve is a number or a list of [time, value]");
    std::vector<std::pair<double, double>> points;
    for (const json& p : j) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            throw std::runtime_error("a curve point is [time, value]");
        points.emplace_back(p[0].get<double>(), p[1].get<double>());
    }
    if (points.empty()) throw std::runtime_error("a curve needs at least one point");
    return Curve(std::move(points), logScale);
}

// Each fallback is the field's own default, so a partial envelope changes only the keys it names.
Envelope ParseEnvelope(const json& j) {
    Envelope e;
    e.attack = Number(j, "attack", e.attack);
    e.hold = Number(j, "hold", e.hold);
    e.decay = Number(j, "decay", e.decay);
    e.sustain = Number(j, "sustain", e.sustain);
    e.release = Number(j, "release", e.release);
    e.curve = Number(j, "curve", e.curve);
    return e;
}

// Builds on the defaults of Layer, so an absent block leaves its feature off. When keys compete,
// "freq" wins over "ratio" and "gain_db" over "gain".
Layer ParseLayer(const json& j, bool relativeByDefault) {
    if (!j.is_object()) throw std::runtime_error("a layer is an object");
    static const char* kKeys[] = {"wave",    "freq",    "ratio",   "detune", "duty",   "gain",
                                  "gain_db", "start",   "length",  "env",    "filter", "filters",
                                  "fm",      "vibrato", "tremolo", "drive",  "pan",    "unison",
                                  "repeat",  "phase",   "comment"};
    for (const auto& item : j.items()) {
        // A named copy: clang 14 cannot capture a structured binding in a lambda.
        const std::string& key = item.key();
        // A misspelt key stops the run instead of being silently ignored, so a new layer key must
        // also be added to kKeys. Keys inside nested objects are not checked here. "comment" is
        // accepted and has no effect.
        if (std::find_if(std::begin(kKeys), std::end(kKeys),
                         [&](const char* k) { return key == k; }) == std::end(kKeys))
            throw std::runtime_error("unknown layer key \"" + key + "\"");
    }
    Layer l;
    // Read before the pitch, because the default pitch depends on whether the wave is noise.
    l.wave = ParseWave(j.value("wave", "sine"));
    if (j.contains("freq")) {
        l.relative = false;
        l.freq = ParseCurve(j.at("freq"), true);
    } else if (j.contains("ratio")) {
        l.relative = true;
        l.freq = ParseCurve(j.at("ratio"), true);
    } else if (l.wave == Wave::Noise) {
        // Noise has no pitch to follow: plain white noise unless a rate is given.
        l.relative = false;
        l.freq = Curve(0.0);
    } else {
        l.relative = relativeByDefault;
        l.freq = Curve(relativeByDefault ? 1.0 : 440.0);
    }
    l.detuneCents = Number(j, "detune", 0);
    l.duty = Number(j, "duty", 0.5);
    l.gain = j.contains("gain_db") ? DbToGain(Number(j, "gain_db", 0)) : Number(j, "gain", 1.0);
    l.start = Number(j, "start", 0);
    l.length = Number(j, "length", -1);
    if (j.contains("env")) l.env = ParseEnvelope(j.at("env"));
    // A single "filter" goes in ahead of the "filters" list, and RenderLayer runs them in that
    // order.
    if (j.contains("filter")) l.filters.push_back(ParseFilter(j.at("filter")));
    if (j.contains("filters")) {
        for (const json& f : j.at("filters")) l.filters.push_back(ParseFilter(f));
    }
    if (j.contains("fm")) {
        const json& fm = j.at("fm");
        // The ratio doubles as the FM switch: it is 0 in a plain Layer, so even an empty "fm"
        // object turns FM on with ratio 1 and index 1.
        l.fmRatio = Number(fm, "ratio", 1.0);
        l.fmIndex = fm.contains("index") ? ParseCurve(fm.at("index"), false) : Curve(1.0);
    }
    if (j.contains("vibrato")) {
        const json& v = j.at("vibrato");
        l.vibratoRate = Number(v, "rate", 5.0);
        l.vibratoCents = Number(v, "cents", 10.0);
        l.vibratoDelay = Number(v, "delay", 0.0);
    }
    if (j.contains("tremolo")) {
        const json& t = j.at("tremolo");
        l.tremoloRate = Number(t, "rate", 6.0);
        l.tremoloDepth = Number(t, "depth", 0.3);
    }
    l.drive = Number(j, "drive", 0);
    l.pan = Number(j, "pan", 0);
    if (j.contains("unison")) {
        const json& u = j.at("unison");
        // The count is truncated (2.9 becomes 2) and held at 1 or more, since RenderLayer divides
        // by its square root and would loop zero times at 0.
        l.unison = std::max(1, static_cast<int>(Number(u, "count", 1)));
        l.unisonCents = Number(u, "cents", 10);
    }
    if (j.contains("repeat")) {
        const json& r = j.at("repeat");
        l.repeatCount = std::max(1, static_cast<int>(Number(r, "count", 1)));
        l.repeatEvery = Number(r, "every", 0.1);
        l.repeatJitter = Number(r, "jitter", 0);
        l.repeatGainJitter = Number(r, "gain_jitter", 0);
        l.repeatPitchJitter = Number(r, "pitch_jitter", 0);
    }
    // Any value other than "random" makes phases start at 0; leaving the key out keeps the random
    // default.
    if (j.contains("phase")) l.randomPhase = j.at("phase") == "random";
    return l;
}

double Layer::EndTime(double gate) const {
    const double len = length >= 0 ? length : env.Length(gate);
    // Counts the jitter in full instead of a drawn amount. With start 0.1, three repeats every
    // 0.2, jitter 0.05 and length 0.3, the result is 0.1 + 0.4 + 0.05 + 0.3 = 0.85 s.
    return start + (repeatCount - 1) * repeatEvery + repeatJitter + len;
}

void RenderLayer(const Layer& layer, const NoteEvent& note, Bus& bus, Rng& rng) {
    // A fixed-length layer (a drum, an effect part) closes its own gate before its release.
    const double gate = layer.length >= 0 ? std::max(0.0, layer.length - layer.env.release)
                                          : std::max(0.0, note.gate - layer.start);
    const double length = layer.env.Length(gate);
    // The exponent makes soft notes quieter than a linear scale would: velocity 0.5 gives about
    // 0.41.
    const double amp = layer.gain * note.gain * std::pow(std::clamp(note.velocity, 0.0, 1.0), 1.3);
    const double basePan = std::clamp(note.pan + layer.pan, -1.0, 1.0);

    for (int rep = 0; rep < layer.repeatCount; ++rep) {
        const double repStart =
            note.start + layer.start + rep * layer.repeatEvery + layer.repeatJitter * rng.Uniform();
        const double repGain = amp * (1.0 - layer.repeatGainJitter * rng.Uniform());
        // The pitch jitter is in semitones, hence the division by 12.
        const double repPitch = std::pow(2.0, layer.repeatPitchJitter * rng.Bipolar() / 12.0);
        const int64_t first = static_cast<int64_t>(std::llround(repStart * kSampleRate));
        const int64_t count = static_cast<int64_t>(std::ceil(length * kSampleRate));

        for (int u = 0; u < layer.unison; ++u) {
            // Spreads the voices evenly over -0.5..0.5. Three voices with 10 cents of unison sit
            // at -5, 0 and +5 cents, and at -0.3, 0 and +0.3 around the base pan.
            const double spread =
                layer.unison > 1 ? (static_cast<double>(u) / (layer.unison - 1) - 0.5) : 0.0;
            const double detune =
                std::pow(2.0, (layer.detuneCents + spread * layer.unisonCents) / 1200.0);
            // Dividing by the square root keeps the power of unrelated voices about level: four
            // voices play at half gain each.
            const double uniGain = repGain / std::sqrt(static_cast<double>(layer.unison));
            const double pan = std::clamp(basePan + spread * 0.6, -1.0, 1.0);
            const double gl = bus.stereo ? Pan(pan, false) : 1.0;
            const double gr = bus.stereo ? Pan(pan, true) : 0.0;

            // Oscillator and filters are made anew for each voice of each repeat, so no phase or
            // filter state carries over. Adding or moving a random draw here changes what a given
            // seed produces.
            Oscillator osc(layer.wave, rng, layer.randomPhase ? rng.Uniform() : 0.0);
            double modPhase = 0, carPhase = layer.randomPhase ? rng.Uniform() : 0.0;
            const double vibPhase0 = rng.Uniform();
            std::vector<Filter> filters;
            for (const auto& f : layer.filters) filters.emplace_back(f.type);
            const double keyScale = note.freq / 261.63;
            // Scales the saturation so that an input of 1 still comes out as 1, whatever the
            // drive.
            const double driveNorm = layer.drive > 0 ? 1.0 / std::tanh(1.0 + layer.drive) : 1.0;

            // Pitch, filter cut-offs and modulation move at a control rate of one value per
            // block; the envelope is interpolated across the block so it never steps.
            constexpr int64_t kBlock = 16;
            for (int64_t b = 0; b < count; b += kBlock) {
                const int64_t blockEnd = std::min(count, b + kBlock);
                // Blocks wholly before the bus are skipped without running the oscillator, but
                // time still counts from the start of the repeat, so curves and envelope stay in
                // place.
                if (first + blockEnd <= 0) continue;
                if (first + b >= static_cast<int64_t>(bus.frames())) break;
                const double t = static_cast<double>(b) / kSampleRate;
                const double t1 = static_cast<double>(blockEnd) / kSampleRate;
                double f = layer.freq.At(t) * detune * repPitch;
                if (layer.relative) f *= note.freq;
                if (layer.vibratoCents > 0 && t > layer.vibratoDelay) {
                    // Vibrato fades in over a quarter of a second after its delay: with a delay of
                    // 0.5, it has half its depth at 0.625 s.
                    const double ramp = std::min(1.0, (t - layer.vibratoDelay) / 0.25);
                    f *= std::exp2(ramp * layer.vibratoCents / 1200.0 *
                                   std::sin(2 * kPi * (vibPhase0 + layer.vibratoRate * t)));
                }
                for (size_t k = 0; k < filters.size(); ++k) {
                    const FilterSettings& filter = layer.filters[k];
                    double cutoff = filter.cutoff.At(t);
                    // With keytrack 1, a note at 523.26 Hz doubles the cut-off; with 0.5 it rises
                    // by about 1.41.
                    if (filter.keytrack != 0) cutoff *= std::pow(keyScale, filter.keytrack);
                    if (filter.velocity != 0)
                        cutoff *= std::exp2(filter.velocity * (note.velocity - 0.8));
                    filters[k].Set(cutoff, filter.q);
                }
                const double index = layer.fmRatio > 0 ? layer.fmIndex.At(t) : 0.0;
                double trem0 = 1.0, trem1 = 1.0;
                if (layer.tremoloDepth > 0) {
                    // Tremolo only lowers the level: depth 0.3 swings it between 1 and 0.7. It is
                    // taken at both ends of the block so that it is interpolated along with the
                    // envelope.
                    trem0 = 1.0 - layer.tremoloDepth * 0.5 *
                                      (1.0 + std::sin(2 * kPi * layer.tremoloRate * t));
                    trem1 = 1.0 - layer.tremoloDepth * 0.5 *
                                      (1.0 + std::sin(2 * kPi * layer.tremoloRate * t1));
                }
                const double e0 = layer.env.At(t, gate) * trem0 * uniGain;
                const double e1 = layer.env.At(t1, gate) * trem1 * uniGain;
                // Divides by the real block size, as the last block may be shorter than 16.
                const double step = (e1 - e0) / static_cast<double>(blockEnd - b);
                const double carStep = f / kSampleRate, modStep = f * layer.fmRatio / kSampleRate;

                for (int64_t i = b; i < blockEnd; ++i) {
                    const int64_t at = first + i;
                    const double level = e0 + step * static_cast<double>(i - b);
                    double v;
                    if (layer.fmRatio > 0) {
                        // In FM mode the layer's wave and duty are not used. Phases are counted in
                        // cycles and wrapped to 0..1, which keeps precision over long notes; the
                        // index is in radians.
                        v = std::sin(2 * kPi * carPhase + index * std::sin(2 * kPi * modPhase));
                        carPhase += carStep;
                        carPhase -= std::floor(carPhase);
                        modPhase += modStep;
                        modPhase -= std::floor(modPhase);
                    } else {
                        v = osc.Next(f, layer.duty);
                    }
                    for (auto& flt : filters) v = flt.Process(v);
                    // Drive comes after the filters but before the level, so the amount of
                    // saturation does not change with envelope, velocity or gain.
                    if (layer.drive > 0) v = std::tanh(v * (1.0 + layer.drive)) * driveNorm;
                    // Tested only after the sample is computed, so oscillator and filter state
                    // keep advancing through a block that straddles an edge of the bus.
                    if (at < 0 || at >= static_cast<int64_t>(bus.frames())) continue;
                    v *= level;
                    bus.left[at] += static_cast<float>(v * gl);
                    if (bus.stereo) bus.right[at] += static_cast<float>(v * gr);
                    // The send is mono and taken after the level but before panning, so pan does
                    // not affect it.
                    if (note.send > 0) bus.send[at] += static_cast<float>(v * note.send);
                }
            }
        }
    }
}

}  // namespace synth
