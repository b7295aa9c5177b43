#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

namespace engine {
namespace {

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card alsa-lib writes its own complaints to stderr, eight lines before SDL
// gives up on it; the audio system says in one line what failed. The handler goes into the
// very library SDL loads (it stays loaded for the program's life), so nothing links to it.
void QuietAlsa() {
    static const bool quiet = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
        if (!alsa) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        return set && set(&IgnoreAlsaMessage) == 0;
    }();
    (void)quiet;
}

}  // namespace

AudioDevice::AudioDevice(Mixer& mixer) : _mixer(mixer) {}

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::Open(std::string& error) {
    Close();
    QuietAlsa();
    // Audio gets its own subsystem start: a missing driver must not take video down with it.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    _subsystem = true;
    SDL_AudioSpec want{};
    want.freq = Mixer::kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = [](void* self, Uint8* stream, int bytes) { Callback(self, stream, bytes); };
    want.userdata = this;
    SDL_AudioSpec have{};
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        error = SDL_GetError();
        Close();
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    _driver = driver ? driver : "";
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void AudioDevice::Close() {
    if (_device != 0) {
        // Waits for a callback in progress, so the mixer is not used after this returns.
        SDL_CloseAudioDevice(_device);
        _device = 0;
    }
    if (_subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystem = false;
    }
}

void AudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    device->_mixer.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
