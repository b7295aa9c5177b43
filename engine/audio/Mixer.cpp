#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr float kMaxPitch = 3.0f;
// Above this the limiter pulls the mix down; it recovers by this share of the gap a block.
constexpr float kLimiterCeiling = 0.98f;
constexpr float kLimiterRelease = 0.02f;

float ClampPitch(float pitch) {
    return std::isfinite(pitch) ? std::clamp(pitch, 0.0f, kMaxPitch) : 1.0f;
}

// A looping voice past its clip's end goes on from the clip's loop start.
double WrapLoop(double pos, const AudioClip& clip) {
    const double length = static_cast<double>(clip.samples());
    const double start = static_cast<double>(clip.loopStart());
    if (pos < start) return pos;
    return start + std::fmod(pos - start, length - start);
}

}  // namespace

Mixer::Mixer() = default;

bool Mixer::Current(VoiceId id) const {
    return id.slot >= 0 && id.slot < kVoices && _main[id.slot].active &&
           _main[id.slot].play == id.play;
}

void Mixer::Release(MainVoice& voice) {
    voice.active = false;
    if (voice.clip) _released.push_back({std::move(voice.clip), 0});
    voice.clip = nullptr;
    // Two more audio blocks: the one that may be running now and the one that fades it out.
    voice.quietAfter = _blocksSeen + 2;
}

Mixer::VoiceId Mixer::Play(AudioClipPtr clip, const VoiceSettings& settings, double startFrame) {
    if (!clip) return {};
    // Prefer a slot the audio side has finished with, so a stopped voice still fades out.
    int slot = -1;
    for (int i = 0; i < kVoices; ++i) {
        if (_main[i].active) continue;
        if (_main[i].quietAfter <= _blocksSeen) {
            slot = i;
            break;
        }
        if (slot < 0) slot = i;
    }
    if (slot < 0) {
        if (!_reportedFull) {
            Log::Warning("Audio: more than " + std::to_string(kVoices) +
                         " sounds at once; new ones are dropped");
            _reportedFull = true;
        }
        return {};
    }
    MainVoice& v = _main[slot];
    v.clip = std::move(clip);
    v.settings = settings;
    v.settings.pitch = ClampPitch(settings.pitch);
    v.serial = _nextSerial++;
    v.play = v.serial;
    v.startFrame = std::clamp(startFrame, 0.0, static_cast<double>(v.clip->samples()));
    v.position = v.startFrame;
    v.active = true;
    return {slot, v.play};
}

void Mixer::Set(VoiceId id, const VoiceSettings& settings) {
    if (!Current(id)) return;
    _main[id.slot].settings = settings;
    _main[id.slot].settings.pitch = ClampPitch(settings.pitch);
}

void Mixer::Seek(VoiceId id, double frame) {
    if (!Current(id)) return;
    MainVoice& v = _main[id.slot];
    // A new serial makes the audio side jump there; the caller's id stays good.
    v.startFrame = std::clamp(frame, 0.0, static_cast<double>(v.clip->samples()));
    v.position = v.startFrame;
    v.serial = _nextSerial++;
}

void Mixer::Stop(VoiceId id) {
    if (Current(id)) Release(_main[id.slot]);
}

bool Mixer::IsPlaying(VoiceId id) const {
    return Current(id);
}

double Mixer::Position(VoiceId id) const {
    return Current(id) ? _main[id.slot].position : 0.0;
}

int Mixer::playingVoices() const {
    return static_cast<int>(
        std::count_if(_main.begin(), _main.end(), [](const MainVoice& v) { return v.active; }));
}

void Mixer::WaitForSamples(int frames) const {
    for (const MainVoice& v : _main) {
        if (!v.active || !v.clip || v.clip->complete() || v.settings.paused) continue;
        const double ahead =
            static_cast<double>(frames) * v.settings.pitch * v.clip->frequency() / kOutputRate;
        // Two frames more for the interpolation; a loop about to go round needs the whole clip.
        const auto need = static_cast<int64_t>(std::ceil(v.position + ahead)) + 2;
        v.clip->WaitUntilAvailable(need >= v.clip->samples() ? v.clip->samples() : need);
    }
}

void Mixer::Sync() {
    {
        std::lock_guard<std::mutex> guard(_lock);
        _blocksSeen = _blocks;
        for (int i = 0; i < kVoices; ++i) {
            MainVoice& m = _main[i];
            const State& s = _sharedState[i];
            if (m.active && s.serial == m.serial) {
                m.position = s.position;
                if (s.finished) Release(m);
            }
            Params& p = _sharedParams[i];
            // A stopped voice keeps its clip pointer so the audio side can fade it out;
            // the clip itself waits in _released until then.
            if (m.active) p.clip = m.clip.get();
            p.settings = m.settings;
            p.serial = m.serial;
            p.startFrame = m.startFrame;
            p.active = m.active;
        }
    }
    for (Released& r : _released) {
        if (r.freeAfter == 0) r.freeAfter = _blocksSeen + 2;
    }
    std::erase_if(_released, [this](const Released& r) { return r.freeAfter <= _blocksSeen; });
}

void Mixer::BeginBlock() {
    std::lock_guard<std::mutex> guard(_lock);
    for (int i = 0; i < kVoices; ++i) {
        AudioVoice& a = _audio[i];
        const Params& p = _sharedParams[i];
        if (p.serial != a.state.serial) {
            // A new start or a seek: jump there. A new start also takes the new gains at once.
            const bool restart = p.clip != a.params.clip || a.state.finished;
            a.state.serial = p.serial;
            a.state.position = p.startFrame;
            a.state.finished = !p.active;
            a.fresh = restart;
        }
        a.params = p;
    }
}

void Mixer::EndBlock() {
    std::lock_guard<std::mutex> guard(_lock);
    for (int i = 0; i < kVoices; ++i) _sharedState[i] = _audio[i].state;
    ++_blocks;
}

void Mixer::Render(AudioVoice& v, float* out, int frames) {
    const AudioClip& clip = *v.params.clip;
    const VoiceSettings& s = v.params.settings;
    const bool audible = v.params.active && !s.paused;
    const float targetLeft = audible ? s.gainLeft : 0.0f;
    const float targetRight = audible ? s.gainRight : 0.0f;
    if (v.fresh) {
        v.gainLeft = targetLeft;
        v.gainRight = targetRight;
        v.fresh = false;
    }
    if (!audible && v.gainLeft == 0 && v.gainRight == 0) {
        if (!v.params.active) v.state.finished = true;
        return;  // paused and silent: the position holds
    }

    const double length = static_cast<double>(clip.samples());
    const double step = static_cast<double>(s.pitch) * clip.frequency() / kOutputRate;
    const int64_t last = clip.samples() - 1;
    // A clip still streaming in plays what has arrived; the rest is silent until it does.
    const int64_t arrived = clip.available();
    const int16_t* data = clip.data();
    const bool stereo = clip.channels() == 2;
    const float scale = 1.0f / 32768.0f;
    // Gains glide over the block, so volume and pan changes and fades never step.
    const float dl = (targetLeft - v.gainLeft) / static_cast<float>(frames);
    const float dr = (targetRight - v.gainRight) / static_cast<float>(frames);
    float gl = v.gainLeft, gr = v.gainRight;
    double pos = v.state.position;

    for (int n = 0; n < frames; ++n) {
        if (pos >= length) {
            if (s.loop && length > 0) {
                pos = WrapLoop(pos, clip);
            } else {
                v.state.finished = true;
                break;
            }
        }
        const int64_t i = static_cast<int64_t>(pos);
        int64_t j = i < last ? i + 1 : (s.loop ? clip.loopStart() : i);
        if (j >= arrived) j = i;
        const float frac = static_cast<float>(pos - static_cast<double>(i));
        float left, right;
        if (i >= arrived) {
            left = right = 0;
        } else if (stereo) {
            const float l0 = data[2 * i], l1 = data[2 * j];
            const float r0 = data[2 * i + 1], r1 = data[2 * j + 1];
            left = (l0 + (l1 - l0) * frac) * scale;
            right = (r0 + (r1 - r0) * frac) * scale;
        } else {
            const float m0 = data[i], m1 = data[j];
            left = right = (m0 + (m1 - m0) * frac) * scale;
        }
        out[2 * n] += left * gl;
        out[2 * n + 1] += right * gr;
        gl += dl;
        gr += dr;
        pos += step;
    }
    if (pos >= length && !s.loop) v.state.finished = true;
    v.state.position = std::min(pos, length);
    v.gainLeft = targetLeft;
    v.gainRight = targetRight;
    if (!v.params.active) v.state.finished = true;
}

void Mixer::Limit(float* out, int frames) {
    float peak = 0;
    for (int i = 0; i < 2 * frames; ++i) peak = std::max(peak, std::abs(out[i]));
    const float wanted = peak > kLimiterCeiling ? kLimiterCeiling / peak : 1.0f;
    float target = _limiterGain + (1.0f - _limiterGain) * kLimiterRelease;
    target = std::min(target, wanted);
    const float start = _limiterGain;
    const float delta = (target - start) / static_cast<float>(frames);
    for (int n = 0; n < frames; ++n) {
        const float g = start + delta * static_cast<float>(n + 1);
        // The gain glides down over the block; the clamp catches the first samples of a
        // sudden peak, so the output never wraps or clips harder than full scale.
        out[2 * n] = std::clamp(out[2 * n] * g, -1.0f, 1.0f);
        out[2 * n + 1] = std::clamp(out[2 * n + 1] * g, -1.0f, 1.0f);
    }
    _limiterGain = target;
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    BeginBlock();
    for (AudioVoice& v : _audio) {
        if (v.state.finished || !v.params.clip) continue;
        Render(v, out, frames);
    }
    Limit(out, frames);
    EndBlock();
}

void Mixer::Mix(float* out, int frames, const std::function<int(const AudioClip&)>& busOf,
                std::vector<std::vector<float>>& buses) {
    const std::size_t samples = 2 * static_cast<std::size_t>(frames);
    std::fill(out, out + samples, 0.0f);
    for (std::vector<float>& bus : buses) bus.assign(samples, 0.0f);
    BeginBlock();
    for (AudioVoice& v : _audio) {
        if (v.state.finished || !v.params.clip) continue;
        const int b = busOf(*v.params.clip);
        Render(v, b >= 0 && b < static_cast<int>(buses.size()) ? buses[b].data() : out, frames);
    }
    for (const std::vector<float>& bus : buses)
        for (std::size_t i = 0; i < samples; ++i) out[i] += bus[i];
    Limit(out, frames);
    EndBlock();
}

void Mixer::Advance(int frames) {
    BeginBlock();
    for (AudioVoice& v : _audio) {
        if (v.state.finished || !v.params.clip) continue;
        v.fresh = false;
        if (!v.params.active) {
            v.state.finished = true;
            continue;
        }
        const VoiceSettings& s = v.params.settings;
        // Should the device come back to rendering, it starts from the current gains.
        v.gainLeft = s.paused ? 0.0f : s.gainLeft;
        v.gainRight = s.paused ? 0.0f : s.gainRight;
        if (s.paused) continue;
        const AudioClip& clip = *v.params.clip;
        const double length = static_cast<double>(clip.samples());
        double pos = v.state.position +
                     static_cast<double>(frames) * s.pitch * clip.frequency() / kOutputRate;
        if (pos >= length) {
            if (s.loop && length > 0) {
                pos = WrapLoop(pos, clip);
            } else {
                pos = length;
                v.state.finished = true;
            }
        }
        v.state.position = pos;
    }
    EndBlock();
}

}  // namespace engine
