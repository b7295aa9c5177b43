/*
 * Gives the object's audio source a random clip and, if asked, a random pitch. Start chooses and
 * plays only when the source is still idle, while Choose alone leaves playing to its caller.
 */
#include "game/audio/PlayRandomSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"

namespace Skivra {

void PlayRandomSound::Choose() {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source || Clips.empty()) return;
    const int index = engine::Random::Range(0, static_cast<int>(Clips.size()));
    source->clip = Clips[static_cast<std::size_t>(index)];
    // With PitchJitter at 0 the source keeps the pitch it already has; 0.1 puts it between 0.9 and
    // 1.1.
    if (PitchJitter > 0) source->SetPitch(1 + engine::Random::Range(-PitchJitter, PitchJitter));
}

void PlayRandomSound::Start() {
    auto* source = GetComponent<engine::AudioSource>();
    // A pooled sound's controller has already chosen and played it this frame.
    if (!source || Clips.empty() || source->isPlaying()) return;
    Choose();
    source->Play();
}

void PlayRandomSound::Register() {
    engine::Registry::Register<PlayRandomSound>(
        "PlayRandomSound", [](engine::Fields<PlayRandomSound>& f) {
            f.Field("Clips", &PlayRandomSound::Clips);
            f.Field("PitchJitter", &PlayRandomSound::PitchJitter);
        });
}

}  // namespace Skivra
