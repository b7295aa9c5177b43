/*
 * Plays clips through sources in a headless application and checks the result in two ways. Frames
 * runs whole application frames, after which a test reads the play position or the meter; MixNow
 * takes a block straight from the mixer, and its mean level shows the gain applied to a clip of
 * known level. The fixture adds a silent AudioSystem, while the last three tests build an
 * Application of their own to look at the output device. Time scale, master volume and the driver
 * variable outlive a test, so whoever changes them sets them back.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/CoreFixtures.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// A constant level, so the mixed output shows exactly how loud a source is.
AudioClipPtr Level(double seconds, int16_t value = 16384) {
    // A value of 16384 out of 32768 is a level of 0.5, and 8192 is 0.25; the expected levels below
    // build on these. The length is rounded, not cut, because a product such as 0.07 * 44100 need
    // not come out whole in floating point.
    return AudioClip::FromSamples(
        "level", std::vector<int16_t>(std::lround(seconds * 44100), value), 1, 44100);
}

struct Mixed {
    double left = 0, right = 0;  // mean levels
};

// Renders the next `frames` of what the system plays, as the device would.
Mixed MixNow(AudioSystem& audio, int frames = 2048) {
    // A step of zero seconds hands over what the test has just changed without moving the clock.
    // The Mix call below does move the voices on, so every MixNow uses up a little of each clip.
    audio.Step(0);
    std::vector<float> out(2 * frames);
    audio.mixer().Mix(out.data(), frames);
    Mixed m;
    for (int i = 0; i < frames; ++i) {
        m.left += out[2 * i];
        m.right += out[2 * i + 1];
    }
    // A signed mean, which equals the level only because the clips mixed here are constant. A wave
    // that swings both ways would average out to about zero.
    m.left /= frames;
    m.right /= frames;
    return m;
}

// A headless application playing through the null device (every frame is 1/60 s), with
// templates served from memory.
class AudioSourceTest : public testing::CoreTest {
protected:
    void SetUp() override {
        // Must come first: the base class sets up the app that the next line uses.
        CoreTest::SetUp();
        audio = &app->AddSystem<AudioSystem>(AudioSystem::Output::Silent);
    }

    // A member, so it is already capturing when SetUp adds the audio system.
    LogCapture log;  // the null device's line, and anything else, stays out of the output
    // Belongs to the app; set in SetUp and only borrowed here.
    AudioSystem* audio = nullptr;

    AudioSource& MakeSource(Vector3 position = {}) {
        GameObject* go = world().CreateGameObject("Sound");
        go->transform().SetPosition(position);
        return go->AddComponent<AudioSource>();
    }
    // With several listeners the one enabled last is the one used, so a second call takes over the
    // hearing.
    AudioListener& MakeListener(Vector3 position = {}) {
        GameObject* go = world().CreateGameObject("Ears");
        go->transform().SetPosition(position);
        return go->AddComponent<AudioListener>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame();
    }
};

TEST_F(AudioSourceTest, TheNullDeviceMovesThePlayPositionByTheClock) {
    AudioSource& source = MakeSource();
    source.clip = Level(2.0);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
    Frames(60);
    EXPECT_NEAR(source.time(), 1.0, 1e-4);
    Frames(59);  // 119 frames: one frame short of two seconds
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 119.0 / 60, 1e-4);
    Frames(1);  // the end of the clip
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
}

TEST_F(AudioSourceTest, TheMeterGivesTheLoudnessOfEverySecondItPlays) {
    // Switched on before the first frame, so window 0 begins together with the sound.
    audio->SetMetering(true);
    AudioSource& s = MakeSource();
    s.SetVolume(0.5f);
    s.clip = Level(1.5);  // a level of one half, at half volume: 0.25 on both sides
    s.Play();
    Frames(150);  // 2.5 s
    const auto& w = audio->meterWindows();
    ASSERT_GE(w.size(), 2u);
    EXPECT_NEAR(w[0].peak, 0.25f, 0.01f);
    EXPECT_NEAR(w[0].rms(), 0.25f, 0.01f);
    // A level of 0.25 over half the window gives an rms of 0.25 * sqrt(0.5), about 0.18.
    EXPECT_GT(w[1].rms(), 0.1f);  // half a second of sound, half of silence
    EXPECT_LT(w[1].rms(), 0.2f);
    EXPECT_LT(w[2].peak, 0.01f);
    EXPECT_FALSE(s.isPlaying()) << "metering moves the sounds on as the clock does";
}

// Like Level, but with a name of the caller's choice, since the meter sorts sounds into buses by
// the start of the clip's name.
AudioClipPtr Named(std::string name, double seconds, int16_t value) {
    return AudioClip::FromSamples(
        std::move(name), std::vector<int16_t>(std::lround(seconds * 44100), value), 1, 44100);
}

TEST_F(AudioSourceTest, TheMeterReadsEachBusOnItsOwn) {
    audio->SetMetering(true);
    // Each entry is a name prefix: the first takes in Effects/EngineHeavy, the second everything
    // below Music/. A sound that fits neither still counts in the sum.
    audio->SetMeterBuses({"Effects/Engine", "Music/"});
    AudioSource& engine = MakeSource();
    engine.clip = Named("Effects/EngineHeavy", 3, 8192);  // 0.25
    engine.loop = true;
    engine.Play();
    AudioSource& music = MakeSource();
    music.clip = Named("Music/Game/Track", 1, 4096);  // 0.125
    music.Play();
    AudioSource& shot = MakeSource();
    shot.clip = Named("Effects/MachineGun", 1, 4096);  // in no bus: the sum only
    shot.Play();
    Frames(150);  // 2.5 s
    const auto& buses = audio->meterBuses();
    ASSERT_EQ(buses.size(), 2u);
    EXPECT_EQ(buses[0].prefix, "Effects/Engine");
    // The buses share the windows of the sum, so the same index means the same second in each.
    ASSERT_EQ(buses[0].windows.size(), audio->meterWindows().size());
    EXPECT_NEAR(buses[0].windows[0].rms(), 0.25f, 0.01f);
    EXPECT_NEAR(buses[0].windows[1].rms(), 0.25f, 0.01f) << "the hum goes on";
    EXPECT_NEAR(buses[1].windows[0].rms(), 0.125f, 0.01f);
    EXPECT_LT(buses[1].windows[1].peak, 0.01f) << "the track ended after one second";
    // 0.25 + 0.125 + 0.125 in the first second; in the next one only the looping engine is left,
    // at 0.25.
    EXPECT_NEAR(audio->meterWindows()[0].rms(), 0.5f, 0.01f) << "the sum holds every sound";
    EXPECT_NEAR(audio->meterWindows()[1].rms(), 0.25f, 0.01f);
}

// A square wave of `hz` (at pitch 1), one second long.
AudioClipPtr Square(std::string name, int hz) {
    std::vector<int16_t> s(44100);
    // i * 2 * hz / 44100 is the number of half cycles gone by, and the odd ones are negative. At
    // 100 Hz a half cycle is 220.5 samples, so the whole-number division gives runs of 220 and
    // 221. The last sample falls in half cycle 199, a negative one, so looping back to the
    // positive start is one more regular crossing.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = (i * 2 * hz / 44100) % 2 ? -8000 : 8000;
    return AudioClip::FromSamples(std::move(name), std::move(s), 1, 44100);
}

TEST_F(AudioSourceTest, TheMeterCountsCrossingsThatRiseWithThePitch) {
    audio->SetMetering(true);
    audio->SetMeterBuses({"Effects/Engine"});
    AudioSource& engine = MakeSource();
    engine.clip = Square("Effects/EngineLoop", 100);
    engine.loop = true;
    engine.Play();
    Frames(60);
    // Changed exactly one second in, so window 0 holds only the old pitch. The check further down
    // reads window 2, which lies well clear of the change.
    engine.SetPitch(1.5f);
    Frames(120);
    const auto& w = audio->meterBuses()[0].windows;
    ASSERT_GE(w.size(), 3u);
    // 100 cycles with two crossings each make 200, and at pitch 1.5 they make 300. The margin
    // allows for crossings that fall on a window's edge.
    EXPECT_NEAR(w[0].crossingsPerSecond(), 200, 4) << "two a cycle";
    EXPECT_NEAR(w[2].crossingsPerSecond(), 300, 4) << "half as fast again";
}

TEST_F(AudioSourceTest, ALoopingClipGoesBackToItsLoopStart) {
    // One second of intro at one level, then a one-second body at another.
    std::vector<int16_t> samples(44100, 4096);
    // resize fills only the new second half; the first 44100 samples keep the intro's level.
    samples.resize(2 * 44100, 16384);
    // The last argument is the loop start in frames, here the first frame of the body.
    const AudioClipPtr clip = AudioClip::FromSamples("track", std::move(samples), 1, 44100, 44100);
    ASSERT_EQ(clip->loopStart(), 44100);
    AudioSource& source = MakeSource();
    source.clip = clip;
    source.loop = true;
    source.Play();
    Frames(150);  // 2.5 s: the end came and the body plays again from its start
    EXPECT_TRUE(source.isPlaying());
    // Two seconds reach the end, and the remaining half second counts from the loop start: 1.0 +
    // 0.5. Going back to the very beginning would give 0.5 instead.
    EXPECT_NEAR(source.time(), 1.5, 1e-3);
    EXPECT_NEAR(MixNow(*audio, 512).left, 0.5, 0.01) << "the body's level, not the intro's";
    Frames(60);
    // Sixty frames are one full round of the body, so the position comes back to where it was. The
    // margin is wider here because the MixNow above also played 512 frames, about 0.012 s at 44100
    // Hz.
    EXPECT_NEAR(source.time(), 1.5, 0.02);
    EXPECT_EQ(
        AudioClip::FromSamples("short", std::vector<int16_t>(100), 1, 44100, 500)->loopStart(), 0)
        << "a loop start past the end means the start";
}

TEST_F(AudioSourceTest, PitchChangesPlayTime) {
    struct Case {
        float pitch;
        int framesToEnd;  // of a two-second clip at 60 frames a second
    };
    // Two seconds are 120 frames, divided by the pitch: 120 / 2 = 60, 120 / 0.5 = 240 and 120 /
    // 1.5 = 80.
    for (const Case c : {Case{2, 60}, Case{0.5f, 240}, Case{1.5f, 80}}) {
        AudioSource& source = MakeSource();
        source.clip = Level(2.0);
        source.SetPitch(c.pitch);
        source.Play();
        // Stops one frame short, so that the pair of checks pins the end to a single frame.
        Frames(c.framesToEnd - 1);
        EXPECT_TRUE(source.isPlaying()) << "pitch " << c.pitch;
        Frames(1);
        EXPECT_FALSE(source.isPlaying()) << "pitch " << c.pitch;
    }
}

TEST_F(AudioSourceTest, PausingTheGameDoesNotStopASource) {
    AudioSource& source = MakeSource();
    source.clip = Level(1.0);
    source.Play();
    // The time scale is global and has to go back to 1 at the end, or later tests would run with
    // the game standing still.
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5, 1e-4);
    Frames(30);
    EXPECT_FALSE(source.isPlaying());  // it ended on real time while the game stood still
    Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    AudioSource& source = MakeSource();
    source.clip = Level(2.0);
    source.Play();
    Frames(30);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    Frames(60);
    // Thirty frames were played before the pause; the sixty that passed during it must not count.
    EXPECT_NEAR(source.time(), 0.5, 1e-4);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    Frames(30);
    EXPECT_NEAR(source.time(), 1.0, 1e-4);
    // Play restarts from the start, paused or not.
    source.Pause();
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
}

TEST_F(AudioSourceTest, StopEndsEverySoundOfTheSource) {
    AudioSource& source = MakeSource();
    source.clip = Level(2.0);
    source.Play();
    // A one-shot is a sound apart from the clip started by Play, and Stop has to end both.
    source.PlayOneShot(Level(2.0));
    Frames(10);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
    // The source itself reports the stop at once; the mixer's voices are counted after the system
    // has run again.
    Frames(2);
    EXPECT_EQ(audio->mixer().playingVoices(), 0);
}

TEST_F(AudioSourceTest, LoopingGoesRoundAndTimeWraps) {
    AudioSource& source = MakeSource();
    source.clip = Level(1.0);
    source.loop = true;
    source.Play();
    Frames(90);
    EXPECT_TRUE(source.isPlaying());
    // 90 frames are 1.5 s, which is half a second into the second round.
    EXPECT_NEAR(source.time(), 0.5, 1e-4);
    // Turning the loop off lets it end at the next end of the clip.
    source.loop = false;
    // Thirty frames remain to the end of this round, and one more makes sure it has been passed.
    Frames(31);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, SettingTimeSeeks) {
    AudioSource& source = MakeSource();
    source.clip = Level(2.0);
    source.Play();
    source.SetTime(1.5f);
    EXPECT_NEAR(source.time(), 1.5, 1e-4);
    // From 1.5 s there is half a second left, or 30 frames: still playing after 29, over after one
    // more.
    Frames(29);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapOnOneSource) {
    AudioSource& source = MakeSource();
    const AudioClipPtr shot = Level(1.0, 8192);
    source.PlayOneShot(shot);
    // Measured on the voice's very first block, so a new voice has to start at its full gain and
    // not fade in.
    const Mixed single = MixNow(*audio);
    source.PlayOneShot(shot);
    const Mixed both = MixNow(*audio);
    EXPECT_NEAR(single.left, 0.25, 1e-3);
    EXPECT_NEAR(both.left, 0.5, 1e-3);
    EXPECT_TRUE(source.isPlaying());
    // A clip played with Play does not cut the one-shots off, nor they it.
    source.clip = Level(1.0, 8192);
    source.Play();
    // Three voices at 0.25 each: the two one-shots and the clip.
    EXPECT_NEAR(MixNow(*audio).left, 0.75, 1e-3);
}

TEST_F(AudioSourceTest, VolumeAndMasterVolumeScaleTheMix) {
    AudioSource& source = MakeSource();
    source.clip = Level(5.0, 16384);
    source.loop = true;
    source.Play();
    struct Case {
        float volume, master;
        bool mute;
        double level;
    };
    // The level is 0.5 times the volume times the master volume, or zero when muted. A volume of 3
    // counts as 1 and one of -1 as 0.
    for (const Case c :
         {Case{1, 1, false, 0.5}, Case{0.5f, 1, false, 0.25}, Case{0.5f, 0.5f, false, 0.125},
          Case{1, 1, true, 0}, Case{3, 1, false, 0.5}, Case{-1, 1, false, 0}}) {
        source.SetVolume(c.volume);
        AudioListener::SetVolume(c.master);
        source.mute = c.mute;
        MixNow(*audio);  // the gain glides over one block
        const Mixed m = MixNow(*audio);
        EXPECT_NEAR(m.left, c.level, 1e-3) << c.volume << " " << c.master << " " << c.mute;
        EXPECT_NEAR(m.right, c.level, 1e-3);
    }
    // The master volume is static, so it would carry over into the tests that follow.
    AudioListener::SetVolume(1);
}

TEST_F(AudioSourceTest, LinearRollOffFadesWithDistance) {
    MakeListener({0, 0, 0});
    struct Case {
        float distance;
        double level;  // of a 0.5 level clip, fully positional, min 1, max 50
    };
    // Between 1 and 50 the gain is 1 - (distance - 1) / 49. At 25.5 that is 1 - 24.5 / 49 = 0.5,
    // and at 40.2 it is 1 - 39.2 / 49 = 0.2, each times the clip's level of 0.5. Nearer than 1 it
    // stays full, and from 50 on it is silent.
    for (const Case c : {Case{0.5f, 0.5}, Case{1, 0.5}, Case{25.5f, 0.25}, Case{40.2f, 0.1},
                         Case{50, 0}, Case{80, 0}}) {
        AudioSource& source = MakeSource({0, c.distance, 0});  // straight above: no pan
        source.clip = Level(1.0, 16384);
        source.SetSpatialBlend(std::numeric_limits<float>::max());
        source.maxDistance = 50;
        source.rolloffMode = AudioRolloffMode::Linear;
        source.Play();
        const Mixed m = MixNow(*audio);
        EXPECT_NEAR(m.left, c.level, 2e-3) << "distance " << c.distance;
        EXPECT_NEAR(m.right, c.level, 2e-3) << "distance " << c.distance;
        source.Stop();
        // Mixes the stopped voice out, so that nothing of it is left in the next case's block.
        MixNow(*audio);
    }
}

TEST_F(AudioSourceTest, SpatialBlendMixesPlainAndPositionalSound) {
    MakeListener();
    AudioSource& source = MakeSource({0, 25.5f, 0});  // half volume when fully positional
    source.clip = Level(2.0, 16384);
    source.maxDistance = 50;
    source.rolloffMode = AudioRolloffMode::Linear;
    source.SetSpatialBlend(0.5f);
    source.Play();
    // Half of the sound ignores distance and half is faded to 0.5, a gain of 0.75 in all, and so a
    // level of 0.375.
    EXPECT_NEAR(MixNow(*audio).left, 0.5 * (0.5 + 0.5 * 0.5), 2e-3);
    source.SetSpatialBlend(0);
    // Lets the gain glide to its new value, so the next block is measured when it has settled.
    MixNow(*audio);
    EXPECT_NEAR(MixNow(*audio).left, 0.5, 2e-3);
}

TEST_F(AudioSourceTest, ASourceToTheRightIsHeardOnTheRight) {
    MakeListener();
    AudioSource& right = MakeSource({10, 0, 0});
    right.clip = Level(1.0, 16384);
    right.SetSpatialBlend(1);
    right.maxDistance = 50;
    right.rolloffMode = AudioRolloffMode::Linear;
    right.Play();
    const Mixed m = MixNow(*audio);
    // At distance 10 the roll-off leaves 1 - 9 / 49, about 0.82. Panning hard right silences the
    // left side but does not make the right any louder than that.
    EXPECT_NEAR(m.right, 0.5 * (1 - 9.0 / 49), 2e-3);
    EXPECT_NEAR(m.left, 0, 1e-4);
    right.Stop();
    MixNow(*audio);

    AudioSource& plain = MakeSource();
    plain.clip = Level(1.0, 16384);
    plain.SetPanStereo(-0.5f);
    plain.Play();
    const Mixed p = MixNow(*audio);
    // Panning lowers only the far side: the left stays at 0.5 while the right is halved.
    EXPECT_NEAR(p.left, 0.5, 1e-3);
    EXPECT_NEAR(p.right, 0.25, 1e-3);
}

TEST_F(AudioSourceTest, TheListenerEnabledLastIsTheOneThatHears) {
    AudioListener& near = MakeListener({0, 0, 0});
    AudioListener& far = MakeListener({0, 100, 0});
    EXPECT_EQ(audio->listener(), &far);
    AudioSource& source = MakeSource();
    source.clip = Level(2.0, 16384);
    source.SetSpatialBlend(1);
    source.maxDistance = 50;
    source.rolloffMode = AudioRolloffMode::Linear;
    source.Play();
    // The far listener is 100 away, beyond maxDistance, so nothing is heard even though the other
    // one sits right at the source.
    EXPECT_NEAR(MixNow(*audio).left, 0, 1e-4);
    far.SetEnabled(false);
    // Disabling the current listener hands the hearing back to the one enabled before it.
    EXPECT_EQ(audio->listener(), &near);
    MixNow(*audio);
    EXPECT_NEAR(MixNow(*audio).left, 0.5, 1e-3);
}

TEST_F(AudioSourceTest, SettersClampTheirValues) {
    AudioSource& source = MakeSource();
    source.SetVolume(1.5f);
    EXPECT_EQ(source.volume(), 1);
    source.SetVolume(-0.5f);
    EXPECT_EQ(source.volume(), 0);
    // NaN fails every ordered comparison, so a plain clamp would let it through; it has to end up
    // as 0.
    source.SetVolume(std::nanf(""));
    EXPECT_EQ(source.volume(), 0);
    source.SetPitch(10);
    EXPECT_EQ(source.pitch(), 3);
    source.SetSpatialBlend(std::numeric_limits<float>::max());
    EXPECT_EQ(source.spatialBlend(), 1);
    source.SetPanStereo(-4);
    EXPECT_EQ(source.panStereo(), -1);
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakePlaysOnEnable) {
    AudioSource& source = MakeSource();
    source.clip = Level(2.0);
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    // Emptied here so that the message looked for below can only come from the next Play.
    log.Clear();
    source.Play();  // an inactive source plays nothing, and says so
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log.Contains("\"Sound\" cannot play"));
    // Has to be set before the object is activated again, because that is when it is read.
    source.playOnAwake = true;
    source.gameObject().SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_NEAR(source.time(), 1.0 / 60, 1e-4);
}

TEST_F(AudioSourceTest, ADestroyedSourceLetsGoOfItsSounds) {
    AudioSource& source = MakeSource();
    source.clip = Level(2.0);
    source.Play();
    // The source goes with its object, so the reference must not be used after this; only the
    // mixer is asked.
    world().Destroy(&source.gameObject());
    Frames(2);
    EXPECT_EQ(audio->mixer().playingVoices(), 0);
}

TEST_F(AudioSourceTest, SourcesComeFromTemplatesWithTheirSettingsClamped) {
    // The generated interface click is a real clip of the build.
    files["resources/Sounds/UISource.json"] = R"({
        "name": "UISource",
        "components": [ { "type": "AudioSource", "clip": "UI/ButtonClick", "volume": 3,
                          "spatialBlend": 3.4028235e38, "maxDistance": 50,
                          "rolloffMode": "Linear", "loop": true, "pitch": 0.5 } ] })";
    // The name leaves out the leading resources/ and the .json ending that the key in files
    // carries.
    const Template* t = Resources::Load("Sounds/UISource");
    ASSERT_NE(t, nullptr);
    GameObject* go = world().Instantiate(*t);
    auto* source = go->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->clip);
    EXPECT_EQ(source->clip->name(), "ButtonClick");
    // Values from a template obey the same limits as the setters: 3 becomes 1, and so does the
    // huge spatialBlend.
    EXPECT_EQ(source->volume(), 1);
    EXPECT_EQ(source->spatialBlend(), 1);
    EXPECT_EQ(source->maxDistance, 50);
    EXPECT_EQ(source->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->pitch(), 0.5f);
    EXPECT_FALSE(source->isPlaying());  // playOnAwake is off unless asked for
}

TEST_F(AudioSourceTest, AMissingClipIsALoadErrorNamingTheField) {
    files["resources/Sounds/Bad.json"] = R"({
        "name": "Bad", "components": [ { "type": "AudioSource", "clip": "UI/NoSuchSound" } ] })";
    log.Clear();
    // One bad field fails the whole template; there is no half-loaded result with an empty clip.
    EXPECT_EQ(Resources::Load("Sounds/Bad"), nullptr);
    EXPECT_TRUE(log.Contains("no sound \"UI/NoSuchSound\""));
    EXPECT_TRUE(log.Contains("clip"));
}

// A headless run is silent by choice: nothing to tell the console about.
TEST(AudioSystemTest, ASilentSystemSaysNothing) {
    // Declared before the app, so it also catches what is logged while the system starts up and
    // shuts down.
    LogCapture log;
    Application app;
    app.AddSystem<AudioSystem>(AudioSystem::Output::Silent);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(app.GetSystem<AudioSystem>()->hasDevice());
}

TEST(AudioSystemTest, WithoutADeviceSoundsStillRunOnTheClock) {
    // A driver that does not exist: opening fails, one line says so, and the null device
    // takes over.
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied, because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        // The inner scope ends the app before the driver variable is put back.
        Application app;
        AudioSystem& audio = app.AddSystem<AudioSystem>();
        EXPECT_FALSE(audio.hasDevice());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        GameObject* go = app.world().CreateGameObject("Sound");
        AudioSource& source = go->AddComponent<AudioSource>();
        source.clip = Level(0.5);
        source.Play();
        // Half a second is 30 frames, so the clip is still playing after 29.
        for (int i = 0; i < 29; ++i) app.Frame();
        EXPECT_TRUE(source.isPlaying());
        app.Frame();
        EXPECT_FALSE(source.isPlaying());
    }
    // Only tests whether there was a value at all. A variable that was unset is removed again,
    // since setting it to an empty string would not be the same.
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioSystemTest, TheDummyDriverRendersOnItsOwnThreadWhileSoundsComeAndGo) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Runs only where the environment already selects this driver; the test does not set the
    // variable itself.
    if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy";
    LogCapture log;
    Application app;
    AudioSystem& audio = app.AddSystem<AudioSystem>();
    ASSERT_TRUE(audio.hasDevice());
    GameObject* go = app.world().CreateGameObject("Sound");
    AudioSource& source = go->AddComponent<AudioSource>();
    // Clips made and dropped all the time: each must stay alive while the callback may still
    // read it, which AddressSanitizer would catch.
    for (int i = 0; i < 400; ++i) {
        // Lengths run from 0.01 to 0.07 s, so some clips end by themselves while others are cut
        // off by the Stop in every third round.
        source.PlayOneShot(Level(0.01 * (1 + i % 7), static_cast<int16_t>(100 + i)));
        if (i % 3 == 0) source.Stop();
        audio.Step(0);
    }
    source.Stop();
    // Carries the last Stop over to the mixer; the count must be zero right after it, with no wait
    // for the audio thread.
    audio.Step(0);
    EXPECT_EQ(audio.mixer().playingVoices(), 0);
}

}  // namespace
}  // namespace engine
