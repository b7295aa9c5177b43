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

void FoldTail(std::vector<float>& x, size_t frames) {
    for (size_t i = frames; i < x.size(); ++i) x[(i - frames) % frames] += x[i];
    x.resize(frames);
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

// Above the ceiling the waveform bends smoothly towards full scale instead of clipping.
float SoftLimit(float s, float ceiling) {
    const float a = std::abs(s);
    if (a <= ceiling) return s;
    const float room = 1.0f - ceiling;
    const float bent = ceiling + room * std::tanh((a - ceiling) / room);
    return s < 0 ? -bent : bent;
}

}  // namespace

Rendered Master(Bus& bus, const MasteringSettings& settings) {
    Rendered out;
    out.channels.push_back(std::move(bus.left));
    if (bus.stereo) out.channels.push_back(std::move(bus.right));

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
                FoldTail(ch, settings.frames);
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
    const double gain = settings.byLoudness ? std::pow(10.0, settings.targetDb / 20.0) / rms
                                            : std::pow(10.0, settings.targetDb / 20.0) / peak;
    const float ceiling = static_cast<float>(std::pow(10.0, settings.ceilingDb / 20.0));
    for (auto& ch : out.channels) {
        for (float& s : ch) s = SoftLimit(static_cast<float>(s * gain), ceiling);
    }
    return out;
}

}  // namespace synth
