/*
 * Runs the static Register of both audio components, the source first.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioTypes() {
    AudioSource::Register();
    AudioListener::Register();
}

}  // namespace engine
