/*
 * Turns a source's settings and place in the scene into mixer voices. Play and PlayOneShot start
 * voices and keep their ids; Refresh, run by the audio system each frame, forgets ended ones and
 * sends the rest new levels worked out in Settings. The system holds a plain pointer to each
 * source, so OnDisable and the destructor take the source off its list, while Forget cuts the link
 * from the system's side.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// std::clamp would let NaN through, so a non-finite value becomes the fallback: SetPitch(5) stores
// 3, SetPitch(NaN) stores 1.
float Clamped(float value, float lo, float hi, float fallback) {
    return std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
}

// Reads a float field and clamps it the way its setter does.
auto ClampedReader(float lo, float hi) {
    return [lo, hi](const Json& j, float& out, FieldContext& ctx) {
        double v = 0;
        if (!detail::ReadFloat(j, v, ctx)) return false;
        out = Clamped(static_cast<float>(v), lo, hi, lo);
        return true;
    };
}

}  // namespace

AudioSource::~AudioSource() {
    if (_system) _system->Remove(*this);
}

void AudioSource::SetVolume(float volume) {
    _volume = Clamped(volume, 0.0f, 1.0f, 0.0f);
}

void AudioSource::SetPitch(float pitch) {
    _pitch = Clamped(pitch, 0.0f, 3.0f, 1.0f);
}

void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = Clamped(blend, 0.0f, 1.0f, 1.0f);
}

void AudioSource::SetPanStereo(float pan) {
    _panStereo = Clamped(pan, -1.0f, 1.0f, 0.0f);
}

// A source enabled before there was a system joins here at its next play request; null means there
// is still none.
AudioSystem* AudioSource::System() {
    if (!_system) {
        _system = AudioSystem::Current();
        if (_system) _system->Add(*this);
    }
    return _system;
}

VoiceSettings AudioSource::Settings(const AudioListener* listener, float master, float scale,
                                    bool looping) const {
    float gain = mute ? 0.0f : _volume * master * scale;
    float pan = _panStereo;
    if (_spatialBlend > 0 && listener) {
        const Vector3 offset = transform().position() - listener->transform().position();
        const float distance = offset.magnitude();
        float attenuation = 1;
        if (distance > minDistance) {
            if (rolloffMode == AudioRolloffMode::Linear) {
                const float span = maxDistance - minDistance;
                // With minDistance 2 and maxDistance 10, a source 6 away gets 1 - 4/8 = 0.5.
                // Without a positive span it is silent past minDistance.
                attenuation =
                    span > 0 ? 1.0f - std::min(1.0f, (distance - minDistance) / span) : 0.0f;
            } else {
                // With the same 2 and 10, distance 6 gives 0.33 and everything past 10 holds at
                // 0.2. The inner max matters when maxDistance is below minDistance: the level then
                // stays at 1.
                attenuation = minDistance / std::min(distance, std::max(maxDistance, minDistance));
            }
        }
        const Vector3 right = listener->transform().right();
        const float across = offset.x * right.x + offset.y * right.y + offset.z * right.z;
        // The share of the offset along the listener's right: 1 straight to the right, 0 dead
        // ahead or behind. Almost on top of the listener there is no usable direction, so it is
        // centred.
        const float spatialPan = distance > 1e-4f ? across / distance : 0.0f;
        // Blend 0.5 with attenuation 0.2 keeps 0.5 + 0.5 * 0.2 = 0.6 of the gain.
        gain *= (1.0f - _spatialBlend) + _spatialBlend * std::max(attenuation, 0.0f);
        pan = pan * (1.0f - _spatialBlend) + spatialPan * _spatialBlend;
    }
    pan = std::clamp(pan, -1.0f, 1.0f);
    VoiceSettings s;
    // Balance: the centre keeps full level on both sides; turning away lowers the far side.
    s.gainLeft = gain * (pan > 0 ? 1.0f - pan : 1.0f);
    s.gainRight = gain * (pan < 0 ? 1.0f + pan : 1.0f);
    s.pitch = _pitch;
    s.loop = looping;
    s.paused = _paused;
    return s;
}

// Calls System() first, which is why Play and PlayOneShot can use _system unchecked after a true
// result. A missing system is reported once, a disabled source at every try.
bool AudioSource::CanPlay() {
    if (!System()) {
        static bool reported = false;
        if (!reported) Log::Warning("Audio: no audio system; sounds are not played");
        reported = true;
        return false;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Audio: \"" + name() + "\" cannot play: its audio source is disabled");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay()) return;
    AudioSystem* system = _system;
    Mixer& mixer = system->mixer();
    mixer.Stop(_voice);
    _voice = {};
    _paused = false;
    // Clearing _paused also releases held one-shots, so they get fresh settings now, even when
    // there is no clip to start.
    for (OneShot& s : _oneShots)
        mixer.Set(s.voice, Settings(system->listener(), system->volume(), s.volumeScale, false));
    if (!clip) return;
    _voice = mixer.Play(clip, Settings(system->listener(), system->volume(), 1, loop));
}

// Leaves _paused alone: a one-shot begun on a paused source is held until UnPause or Play. A
// volumeScale above 1 boosts; a non-finite one gives silence.
void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!oneShot || !CanPlay()) return;
    AudioSystem* system = _system;
    const float scale = Clamped(volumeScale, 0.0f, 1e6f, 0.0f);
    const Mixer::VoiceId voice = system->mixer().Play(
        std::move(oneShot), Settings(system->listener(), system->volume(), scale, false));
    if (voice) _oneShots.push_back({voice, scale});
}

void AudioSource::Pause() {
    _paused = true;
    Refresh();
}

void AudioSource::UnPause() {
    _paused = false;
    Refresh();
}

void AudioSource::Stop() {
    _paused = false;
    if (!_system) return;
    Mixer& mixer = _system->mixer();
    mixer.Stop(_voice);
    _voice = {};
    for (OneShot& s : _oneShots) mixer.Stop(s.voice);
    _oneShots.clear();
}

bool AudioSource::isPlaying() const {
    if (!_system || _paused) return false;
    const Mixer& mixer = _system->mixer();
    if (mixer.IsPlaying(_voice)) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [&](const OneShot& s) { return mixer.IsPlaying(s.voice); });
}

float AudioSource::time() const {
    if (!_system || !clip || !_system->mixer().IsPlaying(_voice)) return 0;
    return static_cast<float>(_system->mixer().Position(_voice) / clip->frequency());
}

void AudioSource::SetTime(float seconds) {
    if (!_system || !clip) return;
    const double frame = Clamped(seconds, 0.0f, clip->length(), 0.0f) * clip->frequency();
    _system->mixer().Seek(_voice, frame);
}

void AudioSource::Refresh() {
    if (!_system) return;
    Mixer& mixer = _system->mixer();
    const AudioListener* listener = _system->listener();
    const float master = _system->volume();
    if (_voice && !mixer.IsPlaying(_voice)) _voice = {};
    if (_voice) mixer.Set(_voice, Settings(listener, master, 1, loop));
    // Without this the list would grow with every one-shot played.
    std::erase_if(_oneShots, [&](const OneShot& s) { return !mixer.IsPlaying(s.voice); });
    for (const OneShot& s : _oneShots)
        mixer.Set(s.voice, Settings(listener, master, s.volumeScale, false));
}

// Does not call Remove, because the system's destructor is walking its source list during this
// call.
void AudioSource::Forget() {
    _system = nullptr;
    _voice = {};
    _oneShots.clear();
}

void AudioSource::OnEnable() {
    if (System() && playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Must run before _system is cleared, since Stop reaches the mixer through it.
    Stop();
    if (_system) _system->Remove(*this);
    _system = nullptr;
}

void AudioSource::Register() {
    Registry::Enum<AudioRolloffMode>(
        "AudioRolloffMode",
        {{"Logarithmic", AudioRolloffMode::Logarithmic}, {"Linear", AudioRolloffMode::Linear}});
    Registry::Register<AudioSource>("AudioSource", [](Fields<AudioSource>& f) {
        f.Field("clip", &AudioSource::clip);
        f.Field("playOnAwake", &AudioSource::playOnAwake);
        f.Field("loop", &AudioSource::loop);
        f.Field("mute", &AudioSource::mute);
        // These four bind to the members directly, bypassing the setters, so the reader does the
        // clamping. The distances load unchecked, and Settings must cope with any order of the
        // two.
        f.Field("volume", &AudioSource::_volume, ClampedReader(0, 1));
        f.Field("pitch", &AudioSource::_pitch, ClampedReader(0, 3));
        f.Field("spatialBlend", &AudioSource::_spatialBlend, ClampedReader(0, 1));
        f.Field("panStereo", &AudioSource::_panStereo, ClampedReader(-1, 1));
        f.Field("minDistance", &AudioSource::minDistance);
        f.Field("maxDistance", &AudioSource::maxDistance);
        f.Field("rolloffMode", &AudioSource::rolloffMode);
    });
}

}  // namespace engine
