/*
 * Hands the work to the static Register of three audio classes, one after another.
 */
#include "game/audio/AudioTypes.h"

#include "game/audio/PitchSampler.h"
#include "game/audio/SoundController.h"
#include "game/audio/SoundPlayer.h"

namespace Skivra {

void RegisterAudioTypes() {
    SoundController::Register();
    PitchSampler::Register();
    SoundPlayer::Register();
}

}  // namespace Skivra
