#pragma once

#include <cstdint>
#include <filesystem>

#include "tools/synth/Master.h"

namespace synth {

// Writes 16-bit PCM at 44.1 kHz with triangular dither, through a temporary file renamed into
// place so a failed run never leaves half a sound behind. Throws on failure.
void WriteWav(const std::filesystem::path& path, const Rendered& sound, uint64_t ditherSeed);

}  // namespace synth
