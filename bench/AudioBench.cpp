#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/Mixer.h"

namespace {

engine::AudioClipPtr Tone(int channels) {
    std::vector<int16_t> s(static_cast<size_t>(44100 * 2 * channels));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(8000 * std::sin(0.05 * static_cast<double>(i)));
    return engine::AudioClip::FromSamples("tone", std::move(s), channels, 44100);
}

}  // namespace

// One device block (1024 frames, 23 ms of sound) with N voices playing at a pitch that needs
// resampling: the work the audio callback does, which must stay far below 23 ms.
static void BM_MixBlock(benchmark::State& state) {
    engine::Mixer mixer;
    const engine::AudioClipPtr mono = Tone(1), stereo = Tone(2);
    engine::VoiceSettings s;
    s.loop = true;
    s.pitch = 1.37f;
    s.gainLeft = s.gainRight = 0.1f;
    for (int i = 0; i < state.range(0); ++i) mixer.Play(i % 4 == 0 ? stereo : mono, s);
    mixer.Sync();
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        mixer.Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixBlock)->Arg(8)->Arg(32)->Arg(128);

// The once-a-frame exchange between the game and the audio side.
static void BM_MixerSync(benchmark::State& state) {
    engine::Mixer mixer;
    const engine::AudioClipPtr mono = Tone(1);
    for (int i = 0; i < 32; ++i) mixer.Play(mono, {});
    for (auto _ : state) mixer.Sync();
}
BENCHMARK(BM_MixerSync);

// What the frame that starts the longest game track spends on it (a 16 MB WAV, in the page
// cache): 0 reads it whole, as the music player once did; 1 only asks the library's streamer
// for it, after which a window's frame goes on; 2 asks and waits for the header, as much as a
// headless frame may wait. The samples stream in on the worker outside the timing.
static void BM_StartTheLongestTrack(benchmark::State& state) {
    const std::filesystem::path root = std::filesystem::path(SKIVRA_GENERATED_DIR) / "sounds";
    const char* track = "Music/Game/BombingRun";
    engine::AudioClipLibrary library(root);  // its worker thread is made once, as in a run
    engine::AudioClipPtr previous;
    for (auto _ : state) {
        engine::AudioClipPtr clip;
        std::shared_ptr<engine::PendingAudioClip> pending;
        if (state.range(0) == 0) {
            clip = library.Load(track);
        } else {
            pending = library.LoadAsync(track);
            if (state.range(0) == 2) pending->Wait();
        }
        state.PauseTiming();
        if (pending) clip = pending->Wait();
        if (!clip) {
            state.SkipWithError("the track did not read");
            break;
        }
        clip->WaitUntilAvailable(clip->samples());
        // Freed here, paused, rather than by the worker while the next round asks.
        previous = std::move(clip);
        library.Clear();  // the next round reads the track anew
        state.ResumeTiming();
    }
}
// A fixed count: each round also streams the whole track in (untimed).
BENCHMARK(BM_StartTheLongestTrack)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(30);
