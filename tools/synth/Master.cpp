#include "tools/synth/Master.h"

#include <algorithm>
#include <cmath>

namespace synth {

double LinearToDb(double gain) {
    return gain > 0 ? 20.0 * std::log10(gain) : -200.0;
}

namespace {

// One-pole high-pass at about 15 Hz: asymmetric waveforms leave a DC offset that would click
// when the sound starts or stops.
void RemoveDc(std::vector<float>& x) {
    const double r = 1.0 - 2.0 * kPi * 15.0 / kSampleRate;
    double prevIn = 0, prevOut = 0;
    for (float& s : x) {
        const double out = s - prevIn + r * prevOut;
        prevIn = s;
        prevOut = out;
        s = static_cast<float>(out);
    }
}

// The tail past `frames` sounds over the replay, which starts at `loopStart`. Past an intro,
// the sound at the loop start also holds what still rings from the intro, which a replay does
// not lead into: the last moments glide into what comes before the loop start, so going back
// there is as smooth as hearing the intro lead into it.
void FoldTail(std::vector<float>& x, size_t frames, size_t loopStart) {
    const size_t body = frames - loopStart;
    for (size_t i = frames; i < x.size(); ++i) x[loopStart + (i - frames) % body] += x[i];
    x.resize(frames);
    const size_t glide = std::min({static_cast<size_t>(0.05 * kSampleRate), loopStart, body});
    for (size_t i = 0; i < glide; ++i) {
        const double a = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i + 1) / glide);
        float& s = x[frames - glide + i];
        s = static_cast<float>(s * (1 - a) + x[loopStart - glide + i] * a);
    }
}

void CrossfadeTail(std::vector<float>& x, size_t frames, size_t fade, bool linear) {
    fade = std::min({fade, frames, x.size() - std::min(x.size(), frames)});
    for (size_t i = 0; i < fade; ++i) {
        // Equal power keeps uncorrelated noise level through the fade; a periodic sound that
        // repeats exactly across the seam needs gains that sum to one instead.
        const double a = (i + 0.5) / fade;
        const double in = linear ? a : std::sin(a * 0.5 * kPi);
        const double out = linear ? 1.0 - a : std::cos(a * 0.5 * kPi);
        x[i] = static_cast<float>(x[i] * in + x[frames + i] * out);
    }
    x.resize(frames);
}

void FadeOut(std::vector<float>& x, size_t fade) {
    fade = std::min(fade, x.size());
    for (size_t i = 0; i < fade; ++i) {
        const double g = static_cast<double>(i) / fade;
        x[x.size() - 1 - i] *= static_cast<float>(g * g);
    }
}

// Above the ceiling the waveform bends smoothly towards `top` instead of clipping.
float SoftLimit(float s, float ceiling, float top) {
    const float a = std::abs(s);
    if (a <= ceiling) return s;
    const float room = top - ceiling;
    const float bent = ceiling + room * std::tanh((a - ceiling) / room);
    return s < 0 ? -bent : bent;
}

struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    Biquad(double nb0, double nb1, double nb2, double na0, double na1, double na2)
        : b0(nb0 / na0), b1(nb1 / na0), b2(nb2 / na0), a1(na1 / na0), a2(na2 / na0) {}

    double Process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

Biquad HighShelf(double freq, double gainDb) {
    const double a = std::pow(10.0, gainDb / 40.0);
    const double w = 2 * kPi * freq / kSampleRate;
    const double c = std::cos(w);
    const double sq = 2 * std::sqrt(a) * std::sin(w) / 2 * std::sqrt(2.0);
    return Biquad(a * ((a + 1) + (a - 1) * c + sq), -2 * a * ((a - 1) + (a + 1) * c),
                  a * ((a + 1) + (a - 1) * c - sq), (a + 1) - (a - 1) * c + sq,
                  2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - sq);
}

Biquad HighPass(double freq, double q) {
    const double w = 2 * kPi * freq / kSampleRate;
    const double c = std::cos(w);
    const double alpha = std::sin(w) / (2 * q);
    return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

}  // namespace

double ShortTermLoudnessDb(const std::vector<std::vector<float>>& channels) {
    if (channels.empty() || channels[0].empty()) return -200.0;
    const size_t n = channels[0].size();
    std::vector<double> power(n, 0.0);
    for (const auto& ch : channels) {
        Biquad shelf = HighShelf(1500.0, 4.0);
        Biquad rumble = HighPass(38.0, 0.5);
        for (size_t i = 0; i < n; ++i) {
            const double w = rumble.Process(shelf.Process(ch[i]));
            power[i] += w * w / static_cast<double>(channels.size());
        }
    }
    const size_t window = std::clamp<size_t>(static_cast<size_t>(0.05 * kSampleRate), 1, n);
    double sum = 0;
    for (size_t i = 0; i < window; ++i) sum += power[i];
    double loudest = sum;
    for (size_t i = window; i < n; ++i) {
        sum += power[i] - power[i - window];
        loudest = std::max(loudest, sum);
    }
    return LinearToDb(std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window)));
}

Rendered Master(Bus& bus, const MasteringSettings& settings) {
    Rendered out;
    out.channels.push_back(std::move(bus.left));
    if (bus.stereo) out.channels.push_back(std::move(bus.right));
    if (settings.loop == LoopMode::Fold && settings.loopStart < settings.frames)
        out.loopStart = settings.loopStart;

    if (settings.useReverb) {
        Reverb reverb(settings.reverb.room, settings.reverb.damp, settings.reverb.width);
        for (size_t i = 0; i < bus.send.size(); ++i) {
            float l = 0, r = 0;
            reverb.Process(bus.send[i], l, r);
            if (bus.stereo) {
                out.channels[0][i] += l;
                out.channels[1][i] += r;
            } else {
                out.channels[0][i] += 0.5f * (l + r);
            }
        }
    }

    for (auto& ch : out.channels) {
        RemoveDc(ch);
        switch (settings.loop) {
            case LoopMode::None:
                ch.resize(settings.frames);
                FadeOut(ch, static_cast<size_t>(0.006 * kSampleRate));
                break;
            case LoopMode::Crossfade:
                CrossfadeTail(ch, settings.frames, settings.crossfade, settings.linearCrossfade);
                break;
            case LoopMode::Fold:
                FoldTail(ch, settings.frames, out.loopStart);
                break;
        }
    }

    double peak = 0, power = 0;
    size_t count = 0;
    for (const auto& ch : out.channels) {
        for (float s : ch) {
            peak = std::max(peak, static_cast<double>(std::abs(s)));
            power += static_cast<double>(s) * s;
        }
        count += ch.size();
    }
    if (peak <= 0 || count == 0) return out;
    const double rms = std::sqrt(power / count);
    const double target = std::pow(10.0, settings.targetDb / 20.0);
    const float ceiling = static_cast<float>(std::pow(10.0, settings.ceilingDb / 20.0));
    const float top = static_cast<float>(std::pow(10.0, settings.topDb / 20.0));
    auto scaled = [&](double gain) {
        std::vector<std::vector<float>> channels = out.channels;
        for (auto& ch : channels)
            for (float& s : ch) s = SoftLimit(static_cast<float>(s * gain), ceiling, top);
        return channels;
    };
    if (!settings.byShortTermLoudness) {
        out.channels = scaled(settings.byLoudness ? target / rms : target / peak);
        return out;
    }
    // The limiter takes a little loudness off a sound with sharp peaks: measure again after it
    // and make up the difference.
    double gain = std::pow(10.0, (settings.targetDb - ShortTermLoudnessDb(out.channels)) / 20.0);
    std::vector<std::vector<float>> levelled = scaled(gain);
    for (int pass = 0; pass < 3; ++pass) {
        const double missing = settings.targetDb - ShortTermLoudnessDb(levelled);
        if (std::abs(missing) < 0.1) break;
        gain *= std::pow(10.0, missing / 20.0);
        levelled = scaled(gain);
    }
    out.channels = std::move(levelled);
    return out;
}

}  // namespace synth
