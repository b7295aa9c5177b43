#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/Mixer.h"

namespace engine {

// The speakers: SDL's default output device, whose callback renders the mixer in blocks of
// 1024 frames (about 23 ms) of 44.1 kHz stereo floats. SDL converts for the hardware.
class AudioDevice {
public:
    explicit AudioDevice(Mixer& mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Starts audio output. False, with SDL's reason in `error`, when no device opens.
    bool Open(std::string& error);
    void Close();
    bool isOpen() const { return _device != 0; }
    const std::string& driver() const { return _driver; }

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    Mixer& _mixer;
    uint32_t _device = 0;
    bool _subsystem = false;
    std::string _driver;
};

}  // namespace engine
