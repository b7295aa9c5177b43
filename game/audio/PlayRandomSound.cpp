#include "game/audio/PlayRandomSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"

namespace Skivra {

void PlayRandomSound::Start() {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source || Clips.empty()) return;
    const int index = engine::Random::Range(0, static_cast<int>(Clips.size()));
    source->clip = Clips[static_cast<std::size_t>(index)];
    source->Play();
}

void PlayRandomSound::Register() {
    engine::Registry::Register<PlayRandomSound>(
        "PlayRandomSound",
        [](engine::Fields<PlayRandomSound>& f) { f.Field("Clips", &PlayRandomSound::Clips); });
}

}  // namespace Skivra
