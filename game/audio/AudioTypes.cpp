#include "game/audio/AudioTypes.h"

#include "game/audio/MusicPlayer.h"
#include "game/audio/PitchSampler.h"
#include "game/audio/PlayRandomSound.h"
#include "game/audio/SoundController.h"
#include "game/audio/SoundPlayer.h"
#include "game/audio/SoundVolumeAdapter.h"

namespace Skivra {

void RegisterAudioTypes() {
    SoundController::Register();
    PitchSampler::Register();
    SoundPlayer::Register();
    SoundVolumeAdapter::Register();
    PlayRandomSound::Register();
    ::MusicPlayer::Register();
    ::CustomMusicPlayer::Register();
}

}  // namespace Skivra
