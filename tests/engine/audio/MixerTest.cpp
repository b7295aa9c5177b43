/*
 * Checks the audio mixer with synthetic clips, either by measuring the stereo float samples it
 * renders or by moving time on with Advance and reading voice positions. A test starts voices with
 * Play on a mixer of its own, usually calls Sync before Mix or Advance, and calls it again before
 * reading the state they leave. Sine clips serve the level measurements. Constant clips serve
 * timing, because a zero in the output then means that nothing is sounding.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;

// `amplitude` is a fraction of full scale and has to stay within 0 to 1, or the rounded value no
// longer fits an int16_t: 0.5 peaks near 16384. The frame count is cut to a whole number, so 1.0 s
// at 44100 gives 44100 frames.
AudioClipPtr Sine(double seconds, double hz, double amplitude, int rate = 44100) {
    const int frames = static_cast<int>(seconds * rate);
    std::vector<int16_t> s(frames);
    for (int i = 0; i < frames; ++i)
        s[i] = static_cast<int16_t>(
            std::lround(amplitude * 32767 * std::sin(2 * kPi * hz * i / rate)));
    return AudioClip::FromSamples("sine", std::move(s), 1, rate);
}

// A constant level: the output is non-zero exactly while the clip plays.
AudioClipPtr Level(int frames, int16_t value, int rate = 44100) {
    return AudioClip::FromSamples("level", std::vector<int16_t>(frames, value), 1, rate);
}

struct Rms {
    double left = 0, right = 0;
};

// Reads `out` as interleaved pairs, frame i at 2i (left) and 2i + 1 (right). It needs at least one
// frame, since an empty buffer would divide zero by zero and give NaN.
Rms Measure(const std::vector<float>& out) {
    Rms r;
    const size_t frames = out.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        r.left += out[2 * i] * out[2 * i];
        r.right += out[2 * i + 1] * out[2 * i + 1];
    }
    r.left = std::sqrt(r.left / frames);
    r.right = std::sqrt(r.right / frames);
    return r;
}

// Successive calls continue where the last one stopped, which the overlap and fade tests rely on
// to look at neighbouring stretches of a clip.
std::vector<float> MixFrames(Mixer& mixer, int frames) {
    mixer.Sync();
    std::vector<float> out(2 * frames);
    mixer.Mix(out.data(), frames);
    mixer.Sync();
    return out;
}

// Counts output frames until the mix falls silent, mixing in blocks.
int PlayedFrames(Mixer& mixer, int limit) {
    int played = 0;
    mixer.Sync();
    std::vector<float> out(2 * 512);
    // Runs in whole blocks up to `limit`, even after silence begins, so `limit` must exceed the
    // expected length. A limit of 100000 takes 196 blocks, or 100352 frames, enough for the 88200
    // of a clip at pitch 0.5.
    for (int done = 0; done < limit; done += 512) {
        mixer.Mix(out.data(), 512);
        mixer.Sync();
        // Looks at the left side only, so a voice with no left gain would count as silent.
        for (int i = 0; i < 512; ++i)
            if (out[2 * i] != 0) ++played;
    }
    return played;
}

TEST(MixerTest, VolumeScalesTheMixedSignal) {
    const AudioClipPtr clip = Sine(1.0, 440, 0.5);
    // Full gain has to come first: its RMS becomes the reference for the other gains.
    const std::vector<float> gains = {1.0f, 0.5f, 0.25f, 0.0f};
    double reference = 0;
    for (float gain : gains) {
        Mixer mixer;
        VoiceSettings s;
        s.gainLeft = s.gainRight = gain;
        mixer.Play(clip, s);
        // 8192 frames hold about 82 cycles of 440 Hz, so the unfinished last cycle hardly shifts
        // the RMS.
        const Rms rms = Measure(MixFrames(mixer, 8192));
        if (gain == 1.0f) reference = rms.left;
        // The tolerance is 1% of the reference, not of the expected value, so it still leaves room
        // at gain 0.
        EXPECT_NEAR(rms.left, reference * gain, reference * 0.01) << "gain " << gain;
        EXPECT_NEAR(rms.right, rms.left, 1e-6);
    }
    // A half-scale sine has an RMS of 0.5 / sqrt(2).
    EXPECT_NEAR(reference, 0.5 / std::sqrt(2.0), 0.005);
}

TEST(MixerTest, SideGainsSetTheBalance) {
    Mixer mixer;
    VoiceSettings s;
    s.gainLeft = 1;
    s.gainRight = 0.25f;
    mixer.Play(Sine(1.0, 300, 0.5), s);
    const Rms rms = Measure(MixFrames(mixer, 8192));
    // The ratio cancels the clip's own level and leaves only the two gains.
    EXPECT_NEAR(rms.right / rms.left, 0.25, 0.005);
}

TEST(MixerTest, PitchChangesHowLongAClipPlays) {
    struct Case {
        float pitch;
        int frames;
    };
    // A one-second clip; pitch 2 plays it in half the time, 0.5 in twice the time.
    for (const Case c : {Case{1, 44100}, Case{2, 22050}, Case{0.5f, 88200}, Case{3, 14700}}) {
        Mixer mixer;
        VoiceSettings s;
        s.pitch = c.pitch;
        mixer.Play(Level(44100, 8000), s);
        EXPECT_NEAR(PlayedFrames(mixer, 100000), c.frames, 2) << "pitch " << c.pitch;
        EXPECT_EQ(mixer.playingVoices(), 0);
    }
}

TEST(MixerTest, NullDeviceAdvanceEndsAClipAtItsLength) {
    Mixer mixer;
    VoiceSettings s;
    s.pitch = 2;
    const Mixer::VoiceId id = mixer.Play(Level(44100, 100), s);
    mixer.Sync();
    // Advance counts output frames, Position counts clip frames: at pitch 2, 22000 of the first
    // make 44000 of the second, 100 short of the end.
    mixer.Advance(22000);
    mixer.Sync();
    EXPECT_TRUE(mixer.IsPlaying(id));
    EXPECT_NEAR(mixer.Position(id), 44000, 1e-6);
    // 60 more output frames would reach 44120, past the clip's 44100, so the voice ends and its
    // position reads 0.
    mixer.Advance(60);
    mixer.Sync();
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_EQ(mixer.Position(id), 0);
}

TEST(MixerTest, LoopingVoiceWrapsAround) {
    Mixer mixer;
    VoiceSettings s;
    s.loop = true;
    const Mixer::VoiceId id = mixer.Play(Level(1000, 100), s);
    mixer.Sync();
    mixer.Advance(2500);
    mixer.Sync();
    EXPECT_TRUE(mixer.IsPlaying(id));
    // 2500 frames are two full passes of the 1000-frame clip plus 500.
    EXPECT_NEAR(mixer.Position(id), 500, 1e-6);
    // Rendering keeps going past the end too.
    const std::vector<float> out = MixFrames(mixer, 3000);
    // From 500, 3000 frames cross the loop point three times. The level is constant and positive,
    // so even one silent frame at a wrap would fail here.
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v > 0; }));
}

TEST(MixerTest, OneShotsOfOneClipOverlapAndAdd) {
    const AudioClipPtr clip = Level(2000, 4000);
    Mixer mixer;
    mixer.Play(clip, {});
    mixer.Sync();
    std::vector<float> out(2 * 1000);
    mixer.Mix(out.data(), 1000);
    mixer.Play(clip, {});  // the second starts 1000 frames into the first
    mixer.Sync();
    // Covers frames 1000 to 1999 of the first voice and 0 to 999 of the second. The next block
    // then holds only the second half of the second voice.
    const std::vector<float> both = MixFrames(mixer, 1000);
    const std::vector<float> tail = MixFrames(mixer, 1000);
    const float one = 4000.0f / 32768;
    EXPECT_NEAR(out[0], one, 1e-4);
    EXPECT_NEAR(both[0], 2 * one, 1e-4);
    // Index 1998 is the left sample of the last frame, so the overlap is checked at both ends.
    EXPECT_NEAR(both[1998], 2 * one, 1e-4);
    EXPECT_NEAR(tail[0], one, 1e-4);  // the first has ended, the second plays on
    EXPECT_EQ(mixer.playingVoices(), 0);
}

TEST(MixerTest, LimiterKeepsLoudMixesInsideFullScale) {
    Mixer mixer;
    const AudioClipPtr clip = Sine(2.0, 220, 0.9);
    // Twelve equal sines start in phase and add up to 12 * 0.9 = 10.8 times full scale. The 20
    // blocks below take 20480 frames, well inside the two-second clip, so the load never drops.
    for (int i = 0; i < 12; ++i) mixer.Play(clip, {});
    mixer.Sync();
    std::vector<float> out(2 * 1024);
    float lastPeak = 0;
    for (int block = 0; block < 20; ++block) {
        mixer.Mix(out.data(), 1024);
        float peak = 0;
        for (float v : out) {
            ASSERT_LE(std::abs(v), 1.0f);
            peak = std::max(peak, std::abs(v));
        }
        lastPeak = peak;
    }
    // Once it has caught the level, the mix sits just under full scale instead of clipping.
    EXPECT_LE(lastPeak, 0.99f);
    // The lower bound rules out a limiter that passes the checks above by turning the mix down too
    // far.
    EXPECT_GE(lastPeak, 0.8f);
}

TEST(MixerTest, StopFadesOutWithoutAJump) {
    Mixer mixer;
    const Mixer::VoiceId id = mixer.Play(Level(44100, 16000), {});
    MixFrames(mixer, 256);
    mixer.Stop(id);
    // The id stops counting as playing at once, although the voice is still heard fading in the
    // next block.
    EXPECT_FALSE(mixer.IsPlaying(id));
    const std::vector<float> fade = MixFrames(mixer, 256);
    float biggestStep = 0;
    for (int i = 1; i < 256; ++i)
        biggestStep = std::max(biggestStep, std::abs(fade[2 * i] - fade[2 * i - 2]));
    // The loop compares frames inside this block only. This line covers the seam to the block
    // before, which played at 16000 / 32768, about 0.49.
    EXPECT_GT(fade[0], 0.4f);
    EXPECT_LT(fade[2 * 255], 0.01f);
    // An even fade over 256 frames would take steps of about 0.002, while a hard cut would be one
    // step of 0.49.
    EXPECT_LT(biggestStep, 0.01f);
    const std::vector<float> after = MixFrames(mixer, 256);
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](float v) { return v == 0; }));
}

TEST(MixerTest, PausedVoiceHoldsItsPlace) {
    Mixer mixer;
    VoiceSettings s;
    const Mixer::VoiceId id = mixer.Play(Level(44100, 100), s);
    mixer.Sync();
    mixer.Advance(1000);
    s.paused = true;
    mixer.Set(id, s);
    mixer.Sync();
    mixer.Advance(5000);
    mixer.Sync();
    EXPECT_TRUE(mixer.IsPlaying(id));
    // The 5000 frames that pass during the pause are not counted, so the later 500 lead to 1500.
    EXPECT_NEAR(mixer.Position(id), 1000, 1e-6);
    s.paused = false;
    mixer.Set(id, s);
    mixer.Sync();
    mixer.Advance(500);
    mixer.Sync();
    EXPECT_NEAR(mixer.Position(id), 1500, 1e-6);
}

TEST(MixerTest, ClipsAtOtherRatesPlayAtTheirOwnSpeed) {
    Mixer mixer;
    mixer.Play(Level(22050, 8000, 22050), {});  // one second at 22.05 kHz
    // 22050 clip frames have to be stretched over 44100 output frames to last their one second.
    EXPECT_NEAR(PlayedFrames(mixer, 60000), 44100, 2);
}

TEST(MixerTest, SeekMovesThePlayPositionAndKeepsTheId) {
    Mixer mixer;
    const Mixer::VoiceId id = mixer.Play(Level(44100, 100), {});
    mixer.Sync();
    mixer.Advance(100);
    mixer.Seek(id, 30000);
    // Read before the next Sync: the new position shows at once and replaces the 100 frames
    // already advanced.
    EXPECT_NEAR(mixer.Position(id), 30000, 1e-6);
    mixer.Sync();
    mixer.Advance(100);
    mixer.Sync();
    EXPECT_TRUE(mixer.IsPlaying(id));
    EXPECT_NEAR(mixer.Position(id), 30100, 1e-6);
}

TEST(MixerTest, StaleIdsChangeNothing) {
    Mixer mixer;
    const Mixer::VoiceId first = mixer.Play(Level(100, 100), {});
    mixer.Stop(first);
    mixer.Sync();
    mixer.Advance(1000);
    mixer.Sync();
    const Mixer::VoiceId second = mixer.Play(Level(44100, 100), {});
    mixer.Stop(first);  // must not end the voice that took over the slot
    mixer.Seek(first, 5);
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));
    // Still 0, so the Seek to 5 through the old id did not reach the new voice.
    EXPECT_EQ(mixer.Position(second), 0);
}

TEST(MixerTest, WhenEveryVoiceIsBusyNewSoundsAreDroppedWithOneLine) {
    LogCapture log;
    Mixer mixer;
    const AudioClipPtr clip = Level(44100, 10);
    for (int i = 0; i < Mixer::kVoices; ++i) ASSERT_TRUE(mixer.Play(clip, {}));
    // A refused Play returns an id that tests as false. The second refusal must not add another
    // warning.
    EXPECT_FALSE(mixer.Play(clip, {}));
    EXPECT_FALSE(mixer.Play(clip, {}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(mixer.playingVoices(), Mixer::kVoices);
}

TEST(MixerTest, NullClipStartsNothing) {
    Mixer mixer;
    EXPECT_FALSE(mixer.Play(nullptr, {}));
    EXPECT_EQ(mixer.playingVoices(), 0);
}

}  // namespace
}  // namespace engine
