/*
 * Plays the game's sounds and music through the audio engine and judges them two ways: by the
 * state of the sources (clip, volume, playing or not) and by the levels the mixer renders. Clips
 * hold one constant level, so an expected loudness is a plain product of sample level and volumes.
 * The sound fixture adds a listener to the play scene, and the music fixture builds on it with a
 * player whose track choices are counted. Tests start something, advance by frames or seconds,
 * then read the result. Objects whose fields must be set before they wake are built inactive,
 * filled in and then activated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "game/GameTestKit.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/PlayRandomSound.h"
#include "game/audio/SoundController.h"
#include "game/audio/SoundPlayer.h"
#include "game/audio/SoundVolumeAdapter.h"

namespace Skivra::testing {
namespace {

// A constant level, so the mix shows exactly how loud a source plays.
engine::AudioClipPtr Level(std::string name, double seconds, int16_t value = 16384) {
    // One channel at 44100 Hz, so 5 seconds are 220500 samples. The default 16384 is half of full
    // scale and shows as 0.5 in the mix at volume 1.
    return engine::AudioClip::FromSamples(
        std::move(name), std::vector<int16_t>(std::lround(seconds * 44100), value), 1, 44100);
}

struct Mixed {
    double left = 0, right = 0;  // mean levels of the two sides
};

// The next `frames` of what the game plays, rendered as the device would render them.
Mixed MixNow(int frames = 1024) {
    // Needs a current AudioSystem. The zero step comes before the rendering and lets no time pass
    // in the audio system.
    engine::AudioSystem& audio = *engine::AudioSystem::Current();
    audio.Step(0);
    // The output is interleaved, left at even and right at odd indices, so 1024 frames need 2048
    // floats.
    std::vector<float> out(2 * static_cast<std::size_t>(frames));
    audio.mixer().Mix(out.data(), frames);
    Mixed m;
    for (int i = 0; i < frames; ++i) {
        m.left += out[2 * static_cast<std::size_t>(i)];
        m.right += out[2 * static_cast<std::size_t>(i) + 1];
    }
    // These are signed means, which give the loudness only because the clips are constant. A wave
    // swinging evenly about zero would average to nearly 0 however loud it was.
    m.left /= frames;
    m.right /= frames;
    return m;
}

class SoundTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // The level's ears: a camera 14.5 m behind the plane's plane.
        engine::GameObject* camera = engine::CreateGameObject("Main Camera");
        // At x = 0 the ears sit on the centre line, so an object moved along x is clearly to one
        // side of them.
        camera->transform().SetPosition({0, 0, -14.5f});
        camera->AddComponent<engine::AudioListener>();
    }
    // Counts the voices of the whole mixer, not those of one source, so a test must account for
    // everything that plays. The tests run at least one frame between a play and this count.
    static int Voices() { return engine::AudioSystem::Current()->mixer().playingVoices(); }
};

// The clips last 5 s, longer than the whole test, so no voice ends on its own and the count can
// only rise: 1, still 1 after the refused click, 2 with the other clip, 3 with the late click.
TEST_F(SoundTest, OneClipAtMostTwiceASecondEachClipOnItsOwn) {
    SoundPlayer* player = SoundPlayer::Instance();
    ASSERT_NE(player, nullptr);
    const auto click = Level("click", 5);
    const auto money = Level("money", 5);
    // Puts more than the half-second limit between the start of the test and the first click, so
    // the limit cannot be what decides that play.
    Seconds(0.6);
    player->PlayUISound(click);
    Frames(1);
    EXPECT_EQ(Voices(), 1);
    Seconds(0.2);
    player->PlayUISound(click);
    Frames(1);
    EXPECT_EQ(Voices(), 1) << "0.2 s after the first: not played";
    player->PlayUISound(money);
    Frames(1);
    EXPECT_EQ(Voices(), 2) << "another clip has a limit of its own";
    Seconds(0.6);
    player->PlayUISound(click);
    Frames(1);
    EXPECT_EQ(Voices(), 3) << "0.6 s after the first: played again";
}

// Both sides must come to the same 0.25. A source panned or weakened by its place at x = 30, heard
// from x = 0, would miss that value on at least one side.
TEST_F(SoundTest, InterfaceSoundsPlayAtTheUserVolumeCentredWhereverThePlaneIs) {
    SoundPlayer* player = SoundPlayer::Instance();
    ASSERT_NE(player, nullptr);
    // The plane drags the music player (and the interface source under it) far to the right.
    engine::GameObject* music = engine::CreateGameObject("MusicPlayer");
    music->transform().SetPosition({30, 5, 0});
    SoundPlayer::AttachUISourceTo(music->transform());
    UserSettings::Instance().SetSoundVolume(0.5f);
    Seconds(0.6);
    player->PlayUISound(Level("click", 2));
    const Mixed m = MixNow();
    EXPECT_NEAR(m.left, 0.25, 0.01);  // 16384 / 32768 × 0.5
    EXPECT_NEAR(m.right, 0.25, 0.01);
}

// The two plays are one frame apart. Had the silent one been recorded as a play, the second would
// fall inside the limit and the count would stay 0.
TEST_F(SoundTest, AZeroSoundVolumeSilencesInterfaceSoundsWithoutUsingTheLimit) {
    SoundPlayer* player = SoundPlayer::Instance();
    ASSERT_NE(player, nullptr);
    const auto click = Level("click", 2);
    Seconds(0.6);
    UserSettings::Instance().SetSoundVolume(0);
    player->PlayUISound(click);
    Frames(1);
    EXPECT_EQ(Voices(), 0);
    UserSettings::Instance().SetSoundVolume(1);
    player->PlayUISound(click);
    Frames(1);
    EXPECT_EQ(Voices(), 1) << "the silenced play did not use up the clip's half second";
}

// The source's own 0.8 is multiplied by the setting: 0.8 × 0.5 = 0.4, and the half-level clip then
// mixes at 0.2. Back at setting 1 the volume must return to 0.8, so the adapter has to work from
// the designed value. Scaling the current 0.4 by the new setting would leave it at 0.4.
TEST_F(SoundTest, DesignedSourcesFollowTheSoundVolumeAsItChanges) {
    UserSettings::Instance().SetSoundVolume(0.5f);
    engine::GameObject* go = engine::CreateGameObject("Ambience");
    auto& source = go->AddComponent<engine::AudioSource>();
    source.SetVolume(0.8f);
    source.clip = Level("wind", 5);
    go->AddComponent<SoundVolumeAdapter>();
    Frames(1);  // it takes the setting when it starts
    EXPECT_FLOAT_EQ(source.volume(), 0.4f);
    source.Play();
    EXPECT_NEAR(MixNow().left, 0.2, 0.01);
    UserSettings::Instance().SetSoundVolume(1);
    EXPECT_FLOAT_EQ(source.volume(), 0.8f) << "a sound already playing changes at once";
    MixNow();  // the mixer glides to a new gain over one block
    EXPECT_NEAR(MixNow().left, 0.4, 0.01);
}

// With an even choice among three clips, the chance that a given one is missed in 40 rounds is
// (2/3)^40, about 1 in 11 million, so a failure points at the choice and not at bad luck.
TEST_F(SoundTest, PlayRandomSoundReachesEveryClip) {
    std::vector<engine::AudioClipPtr> clips{Level("a", 1), Level("b", 1), Level("c", 1)};
    std::set<std::string> heard;
    for (int i = 0; i < 40; ++i) {
        engine::GameObject* go = engine::CreateGameObject("Shout");
        auto& source = go->AddComponent<engine::AudioSource>();
        // Inactive while the list is filled, so the component has its clips by the time activation
        // wakes it.
        go->SetActive(false);
        go->AddComponent<PlayRandomSound>().Clips = clips;
        go->SetActive(true);
        Frames(1);
        ASSERT_TRUE(source.clip);
        EXPECT_TRUE(source.isPlaying());
        heard.insert(source.clip->name());
        engine::Destroy(go);
    }
    EXPECT_EQ(heard.size(), 3u);
}

// A pooled world sound as its template makes it: a source, its controller and, with clips, a
// random choice.
SoundController& MakeWorldSound(const std::string& name, std::vector<engine::AudioClipPtr> clips,
                                float jitter = 0, int maxAtOnce = 0) {
    // Source, controller and random choice are put together while the object is inactive and wake
    // with their fields set. The list needs at least one clip, and its front is taken before the
    // list is moved away. With a single clip no random choice is added, and `jitter` then has no
    // effect.
    engine::GameObject* go = engine::CreateGameObject(name);
    go->SetActive(false);
    go->AddComponent<engine::AudioSource>().clip = clips.front();
    auto& controller = go->AddComponent<SoundController>();
    controller.MaxAtOnce = maxAtOnce;
    if (clips.size() > 1) {
        auto& random = go->AddComponent<PlayRandomSound>();
        random.Clips = std::move(clips);
        random.PitchJitter = jitter;
    }
    go->SetActive(true);
    return controller;
}

// A jitter of 0.06 allows pitches from 0.94 to 1.06, a band 0.12 wide, and 60 shots must cover
// more than half of it. Each shot comes one frame after the last, while the 1 s clip is still
// sounding, so a voice count of 1 shows that a new shot replaces the old one on its source.
TEST_F(SoundTest, APooledShotPlaysAVariantAtAJitteredPitchEveryTime) {
    SoundController& shot =
        MakeWorldSound("MachineGunShot", {Level("g1", 1), Level("g2", 1), Level("g3", 1)}, 0.06f);
    std::set<std::string> heard;
    // Both start outside the allowed band on the far side, so the first shot sets both of them.
    float low = 2, high = 0;
    for (int i = 0; i < 60; ++i) {
        shot.Play();
        Frames(1);  // its first frame starts the random choice too, which leaves it alone
        EXPECT_EQ(Voices(), 1);
        heard.insert(shot.Source()->clip->name());
        low = std::min(low, shot.Source()->pitch());
        high = std::max(high, shot.Source()->pitch());
    }
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_GE(low, 0.94f);
    EXPECT_LE(high, 1.06f);
    EXPECT_GT(high - low, 0.06f) << "the pitch moves from shot to shot";
}

// The whistles start one frame apart under a cap of 3. The fourth stops number 0 and the fifth
// stops number 1, which leaves 2, 3 and 4. With the uncapped sound that makes 4 voices. Its clip
// also lasts 2 s, so it still plays when the voices are counted.
TEST_F(SoundTest, AtMostThreeWhistlesPlayAndTheOldestYields) {
    std::vector<SoundController*> whistles;
    for (int i = 0; i < 5; ++i)
        whistles.push_back(&MakeWorldSound("BombWhistle", {Level("whistle", 2)}, 0, 3));
    SoundController& other = MakeWorldSound("Other", {Level("other", 2)});
    other.Play();
    for (SoundController* w : whistles) {
        w->Play();
        Frames(1);
    }
    EXPECT_FALSE(whistles[0]->Source()->isPlaying());
    EXPECT_FALSE(whistles[1]->Source()->isPlaying());
    for (int i = 2; i < 5; ++i) EXPECT_TRUE(whistles[i]->Source()->isPlaying()) << i;
    EXPECT_TRUE(other.Source()->isPlaying()) << "another kind of sound has no part in the cap";
    EXPECT_EQ(Voices(), 4);
    // A whistle that ended on its own leaves room: nothing yields for the next one.
    Seconds(2.1);
    whistles[0]->Play();
    whistles[1]->Play();
    Frames(1);
    EXPECT_TRUE(whistles[0]->Source()->isPlaying());
    EXPECT_TRUE(whistles[1]->Source()->isPlaying());
}

// --- music ----------------------------------------------------------------------------------

// A player of one short track, counting the random choices.
class OneTrackPlayer : public MusicPlayer {
public:
    // Must be set before the first choice. MakePlayer sets it before activation, and a test may
    // still swap it before it runs the first frames.
    engine::AudioClipPtr Track;
    int Choices = 0;
    // Stands in for the random choice. Counting the calls tells a new choice from a replay, which
    // the clip could not show because it is the same one both times.
    void PlayRandomTrack() override {
        ++Choices;
        Play(Track);
    }
};

class MusicTest : public SoundTest {
protected:
    // The source and the track are in place before the player wakes. The reference is good only
    // while its object lives, and a second player in the same world does not survive.
    OneTrackPlayer& MakePlayer(double trackSeconds) {
        engine::GameObject* go = engine::CreateGameObject("MusicPlayer");
        go->SetActive(false);
        go->AddComponent<engine::AudioSource>();
        auto& player = go->AddComponent<OneTrackPlayer>();
        player.Track = Level("track", trackSeconds);
        go->SetActive(true);
        return player;
    }
    // The volume with both the fade and the user's setting in it: at a setting of 0.8 a finished
    // fade reads 0.8, not 1.
    static float Volume(MusicPlayer& p) { return p.MusicSource()->volume(); }
};

// Each fade takes 2 s, so a 6 s track rises from 0 to 2 s, holds until 4 s and falls until 6 s.
// The checks fall at about 1, 2.1, 4.1, 5.1 and 6.2 s of the first hearing, then past 12 s, when
// the second hearing is over.
TEST_F(MusicTest, EachTrackPlaysTwiceFadingUpAndDownEveryTime) {
    UserSettings::Instance().SetMusicVolume(0.8f);
    OneTrackPlayer& player = MakePlayer(6);
    Frames(2);  // nothing plays yet: the first two frames start a track of their own
    EXPECT_EQ(player.Choices, 1);
    // The mode reads Out while the volume rises and In while it falls.
    EXPECT_EQ(player.Mode(), FadeMode::Out);
    Seconds(1);
    EXPECT_NEAR(Volume(player), 0.4f, 0.03f) << "half way up after 1 s of 2";
    EXPECT_NEAR(MixNow().left, 0.5 * 0.4, 0.03) << "and so in the mix";
    Seconds(1.1);
    EXPECT_FLOAT_EQ(Volume(player), 0.8f);
    EXPECT_EQ(player.Mode(), FadeMode::Normal);
    Seconds(2);  // 4.1 s into a 6 s track: fading down
    EXPECT_EQ(player.Mode(), FadeMode::In);
    Seconds(1);
    // About 0.9 s are left of the 2 s fade, so the value is near 0.9 / 2 × 0.8 = 0.36, hence the
    // wider tolerance.
    EXPECT_NEAR(Volume(player), 0.4f, 0.06f);
    Seconds(1.1);  // the end: the same track again, from silence
    EXPECT_EQ(player.Choices, 1);
    EXPECT_TRUE(player.MusicSource()->isPlaying());
    EXPECT_EQ(player.Mode(), FadeMode::Out);
    // About 0.2 s into the replay the volume is near 0.2 / 2 × 0.8 = 0.08.
    EXPECT_LT(Volume(player), 0.15f);
    Seconds(6);  // the second time over: a new choice
    EXPECT_EQ(player.Choices, 2);
}

// The fade is held half way, with 1 s to go. The 3 s pause is longer than that, so a fade running
// on real time would finish and be noticed. The 20 s track keeps the fade at its end out of the
// test.
TEST_F(MusicTest, APausedGameHoldsTheFade) {
    OneTrackPlayer& player = MakePlayer(20);
    Frames(2);
    Seconds(1);
    const float held = Volume(player);
    engine::Time::SetTimeScale(0);
    Seconds(3);
    EXPECT_FLOAT_EQ(Volume(player), held);
    engine::Time::SetTimeScale(1);
    Seconds(1.1);
    EXPECT_FLOAT_EQ(Volume(player), UserSettings::Instance().MusicVolume());
}

// With a setting of 0 there is nothing to fade up to, so the mode is Normal after 3 frames instead
// of 2 s. The new setting is read back with no frame in between, so it must reach the source
// within the setter call.
TEST_F(MusicTest, ASilencedMusicVolumeEndsTheFadeAtOnceAndAChangeAppliesAtOnce) {
    UserSettings::Instance().SetMusicVolume(0);
    OneTrackPlayer& player = MakePlayer(20);
    Frames(3);
    EXPECT_EQ(player.Mode(), FadeMode::Normal);
    UserSettings::Instance().SetMusicVolume(0.6f);
    EXPECT_FLOAT_EQ(Volume(player), 0.6f);
}

TEST_F(MusicTest, TheFirstPlayerOfTheRunStays) {
    OneTrackPlayer& first = MakePlayer(20);
    // The returned reference is dropped, because this object is gone after the next frame.
    MakePlayer(20);
    Frames(1);
    EXPECT_EQ(MusicPlayer::Instance(), &first);
    int players = 0;
    engine::World::Current()->ForEachObject([&](engine::GameObject& go) {
        if (go.GetComponent<MusicPlayer>()) ++players;
    });
    EXPECT_EQ(players, 1);
}

// A track of `intro` seconds at one level and `body` seconds at another, looping back to the
// body.
engine::AudioClipPtr TrackWithIntro(double intro, double body) {
    // With one channel, frames and samples are the same count, so this number serves both as the
    // length of the intro and as the loop start. For 2 s and 4 s the loop starts at frame 88200 of
    // 264600.
    const auto introFrames = static_cast<std::size_t>(std::lround(intro * 44100));
    std::vector<int16_t> samples(introFrames, 8192);
    // Growing the vector keeps the intro and fills only the new part. The levels 0.25 and 0.5 let
    // the mix tell which part is heard.
    samples.resize(introFrames + static_cast<std::size_t>(std::lround(body * 44100)), 16384);
    return engine::AudioClip::FromSamples("intro-track", std::move(samples), 1, 44100,
                                          static_cast<int64_t>(introFrames));
}

// Two hearings make 2 + 4 + 4 = 10 s. At 4.5 s a plain 6 s track would already be fading. At 6.2 s
// playback has gone back to 2 s and stands at 2.2. At 8.5 s the last 2 s of the second hearing
// have begun, so it fades, and by 10.5 s a new choice is about half a second into its intro.
TEST_F(MusicTest, ATrackWithAnIntroPlaysItOnceThenItsBodyTwiceWithoutABreak) {
    UserSettings::Instance().SetMusicVolume(1);
    OneTrackPlayer& player = MakePlayer(1);
    player.Track = TrackWithIntro(2, 4);  // 6 s: intro 0-2, body 2-6
    Frames(2);
    ASSERT_EQ(player.Choices, 1);
    Seconds(4.5);  // 1.5 s before the clip's end: the body goes on, no fade
    EXPECT_EQ(player.Mode(), FadeMode::Normal);
    EXPECT_FLOAT_EQ(Volume(player), 1);
    Seconds(1.7);  // round to the loop point
    EXPECT_TRUE(player.MusicSource()->isPlaying());
    EXPECT_NEAR(player.MusicSource()->time(), 2.2, 0.1) << "the body again, not the intro";
    EXPECT_FLOAT_EQ(Volume(player), 1) << "no fade up either: one unbroken hearing";
    EXPECT_NEAR(MixNow().left, 0.5, 0.02) << "the body's level";
    EXPECT_EQ(player.Choices, 1);
    Seconds(2.3);  // 1.5 s before the second end: this time it fades down
    EXPECT_EQ(player.Mode(), FadeMode::In);
    Seconds(2);
    EXPECT_EQ(player.Choices, 2) << "heard twice: a new choice";
    EXPECT_LT(player.MusicSource()->time(), 1.0) << "which starts with its intro";
}

// The music goes down over 1 s of real time, so it is at half of 0.8 after 0.5 s and silent after
// 1.1 s. The jingle mixes at 8192 / 32768 × 0.8 = 0.2. The later 6 s outlast both the 5 s track
// and the 3 s jingle, which shows that the hold does not end with the jingle.
TEST_F(MusicTest, AJingleTakesTheMusicDownEvenWhileTheGameIsPausedAndHoldsIt) {
    UserSettings::Instance().SetMusicVolume(0.8f);
    OneTrackPlayer& player = MakePlayer(5);
    Frames(2);
    Seconds(2.1);
    ASSERT_FLOAT_EQ(Volume(player), 0.8f);
    engine::Time::SetTimeScale(0);  // the level-end screen pauses the game
    player.PlayJingle(Level("jingle", 3, 8192));
    ASSERT_NE(player.JingleSource(), nullptr);
    EXPECT_TRUE(player.JingleSource()->isPlaying());
    EXPECT_FLOAT_EQ(player.JingleSource()->volume(), 0.8f) << "at the music volume";
    Seconds(0.5);
    EXPECT_NEAR(Volume(player), 0.4f, 0.05f) << "half way down after half a second of real time";
    Seconds(0.6);
    EXPECT_FLOAT_EQ(Volume(player), 0);
    EXPECT_NEAR(MixNow().left, 0.25 * 0.8, 0.02) << "the jingle alone";
    engine::Time::SetTimeScale(1);
    Seconds(6);  // the track ends under the jingle: no replay, no new track
    EXPECT_EQ(player.Choices, 1);
    EXPECT_FALSE(player.MusicSource()->isPlaying());
    UserSettings::Instance().SetMusicVolume(0.6f);
    EXPECT_FLOAT_EQ(Volume(player), 0) << "the music stays down";
    EXPECT_TRUE(player.HoldsForJingle());
}

// The rows agree with r × count rounded down: 0.49 × 2 = 0.98 gives 0 and 0.99 × 3 = 2.97 gives 2.
// An r of exactly 1 would give `count`, one past the end, so it must yield the last index. No
// tracks gives -1, which a caller must not use as an index.
TEST(MusicTrackIndex, EveryTrackIsReachable) {
    struct Case {
        float r;
        int count, index;
    };
    for (const Case& c : {Case{0, 2, 0}, Case{0.49f, 2, 0}, Case{0.5f, 2, 1}, Case{1, 2, 1},
                          Case{0.99f, 3, 2}, Case{1, 1, 0}, Case{0.3f, 0, -1}})
        EXPECT_EQ(CustomMusicPlayer::TrackIndex(c.r, c.count), c.index) << c.r << " " << c.count;
}

TEST_F(MusicTest, TheGamePlayerDecodesOnlyTheTrackItPlays) {
    engine::AudioClipLibrary& clips = engine::AudioClipLibrary::Shared();
    // Takes in the tracks of both folders, so a read of a menu track would be noticed as well.
    const std::vector<std::string> every = [&] {
        std::vector<std::string> all = clips.PathsIn("Music/MainMenu");
        for (std::string& path : clips.PathsIn("Music/Game")) all.push_back(std::move(path));
        return all;
    }();
    const auto readCount = [&] {
        return std::count_if(every.begin(), every.end(),
                             [&](const std::string& path) { return clips.IsRead(path); });
    };
    // The library is shared, so tracks may have been read before this test. Only the difference
    // from this count means anything.
    const auto readBefore = readCount();

    engine::GameObject* go = engine::CreateGameObject("MusicPlayer");
    go->SetActive(false);
    go->AddComponent<engine::AudioSource>();
    auto& player = go->AddComponent<CustomMusicPlayer>();
    go->SetActive(true);
    EXPECT_GE(player.MainMenuTracks().size(), 2u);
    EXPECT_GE(player.GameTracks().size(), 3u);
    EXPECT_EQ(readCount(), readBefore) << "the wake reads no track";

    Frames(2);
    EXPECT_TRUE(player.WaitsForTrack()) << "chosen, and read on the library's worker";
    EXPECT_FALSE(player.MusicSource()->isPlaying());
    Frames(1);  // a headless run finds it read in the next frame
    EXPECT_FALSE(player.WaitsForTrack());
    EXPECT_TRUE(player.MusicSource()->isPlaying());
    ASSERT_TRUE(player.MusicSource()->clip);
    const std::string& path = player.MusicSource()->clip->path();
    const auto& game = player.GameTracks();
    EXPECT_NE(std::find(game.begin(), game.end(), path), game.end())
        << "a test scene is not the main menu: " << path;
    // At most one more, not exactly one, since the chosen track may be among those read before.
    EXPECT_LE(readCount(), readBefore + 1) << "only the track that plays is read";
}

TEST_F(MusicTest, ATrackThatCannotBeReadIsLoggedOnceAndLeavesTheMusicSilent) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // library is asked to load it.
    std::ofstream(dataDir() / "Broken.wav") << "RIFF, but not a sound";
    engine::AudioClipLibrary library(dataDir());
    OneTrackPlayer& player = MakePlayer(6);
    Frames(2);  // the player's own first track has started
    // Clears earlier lines, so the count of one error and the first line below belong to the
    // failed load.
    log.Clear();
    player.PlayWhenReady(library.LoadAsync("Broken"));
    Frames(2);
    EXPECT_FALSE(player.WaitsForTrack());
    EXPECT_FALSE(player.MusicSource()->isPlaying());
    // The failed track takes the place of the one that was playing: the old clip is dropped and
    // does not play on.
    EXPECT_FALSE(player.MusicSource()->clip);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_NE(log.Lines()[0].Text.find("Broken.wav"), std::string::npos);
}

}  // namespace
}  // namespace Skivra::testing
