#include "engine/audio/AudioClipStreamer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/CoreFixtures.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/WavFiles.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace engine::testing;

// Stereo samples that differ from frame to frame, so a sample in the wrong place shows.
std::vector<int16_t> Ramp(int frames) {
    std::vector<int16_t> s(2 * static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        s[2 * static_cast<std::size_t>(i)] = static_cast<int16_t>(i % 30000);
        s[2 * static_cast<std::size_t>(i) + 1] = static_cast<int16_t>(-(i % 30000));
    }
    return s;
}

class AudioClipStreamerTest : public ::testing::Test {
protected:
    ::test::TempDir _dir{"skivra-streams"};
    LogCapture log;
};

TEST_F(AudioClipStreamerTest, AClipAskedForIsReadyWithItsHeaderAndStreamsInEverySample) {
    // More than three seconds: several chunks of a second, the last one partial.
    const std::vector<int16_t> ramp = Ramp(3 * 44100 + 7);
    WriteWav(_dir / "Music" / "Long.wav", 2, 44100, 16, Samples16(ramp),
             SamplerChunk(1, 100, 3 * 44100));
    AudioClipLibrary library(_dir);
    const std::shared_ptr<PendingAudioClip> pending = library.LoadAsync("Music/Long");
    EXPECT_TRUE(library.IsRead("Music/Long"));
    EXPECT_EQ(library.LoadAsync("Music/Long.wav"), pending) << "one read, however often asked";
    // No application runs: a window's rule, ready once the worker has the header.
    while (!pending->ready()) std::this_thread::yield();
    const AudioClipPtr clip = pending->clip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Long");
    EXPECT_EQ(clip->path(), "Music/Long");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->samples(), 3 * 44100 + 7);
    EXPECT_EQ(clip->loopStart(), 100);
    clip->WaitUntilAvailable(clip->samples());
    EXPECT_TRUE(clip->complete());
    EXPECT_TRUE(std::equal(ramp.begin(), ramp.end(), clip->data()));
    EXPECT_EQ(library.Load("Music/Long"), clip) << "kept with the library's clips";
    const std::shared_ptr<PendingAudioClip> again = library.LoadAsync("Music/Long");
    EXPECT_TRUE(again->ready()) << "in memory: ready at once";
    EXPECT_EQ(again->clip(), clip);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioClipStreamerTest, OtherFilesAreReadWholeOrAsFarAsTheyGo) {
    struct Case {
        const char* name;
        int bits;
        std::string data;
        int cutBytes;  // the file lacks these at its end
        int64_t samples;
    };
    for (const Case& c :
         {Case{"eight bits, converted by SDL", 8, std::string(40, '\x90'), 0, 40},
          Case{"sixteen bits, cut short", 16, Samples16(std::vector<int16_t>(100, 7)), 80, 60}}) {
        WriteWav(_dir / "a.wav", 1, 8000, c.bits, c.data);
        fs::resize_file(_dir / "a.wav", fs::file_size(_dir / "a.wav") - c.cutBytes);
        AudioClipStreamer streamer;
        const AudioClipPtr clip = streamer.Read(_dir / "a.wav", "a", "a")->Wait();
        ASSERT_TRUE(clip) << c.name;
        clip->WaitUntilAvailable(clip->samples());
        EXPECT_EQ(clip->samples(), c.samples) << c.name;
        EXPECT_EQ(clip->frequency(), 8000) << c.name;
        EXPECT_EQ(clip->data()[c.samples - 1], c.bits == 16 ? 7 : 0x10 << 8) << c.name;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioClipStreamerTest, AReadThatFailsIsLoggedOnceWhenFoundReadyAndGivesNoClip) {
    std::ofstream(_dir / "Bad.wav") << "RIFF....WAVE but no chunks a sound needs";
    AudioClipLibrary library(_dir);
    const std::shared_ptr<PendingAudioClip> bad = library.LoadAsync("Bad");
    EXPECT_TRUE(log.Lines().empty()) << "the worker reads it; the frame only asks";
    EXPECT_FALSE(bad->Wait());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].Text.find((_dir / "Bad.wav").string()), std::string::npos);
    EXPECT_TRUE(bad->ready());
    EXPECT_FALSE(library.Load("Bad"));
    EXPECT_FALSE(library.LoadAsync("Bad")->clip());
    EXPECT_EQ(log.Lines().size(), 1u) << "once";

    // A path with no file is known at once, and logged as Load logs it.
    const std::shared_ptr<PendingAudioClip> missing = library.LoadAsync("Nothing");
    EXPECT_TRUE(missing->ready());
    EXPECT_FALSE(missing->clip());
    EXPECT_FALSE(library.LoadAsync("Nothing")->clip());
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(AudioClipStreamerTest, AClipLetGoOfWhileLoadingAndAStreamerThatGoesAreSafe) {
    const std::string tenSeconds = Samples16(Ramp(10 * 44100));
    for (const char* name : {"A", "B", "C"})
        WriteWav(_dir / (std::string(name) + ".wav"), 2, 44100, 16, tenSeconds);
    AudioClipPtr kept;
    std::shared_ptr<PendingAudioClip> last;
    {
        AudioClipStreamer streamer;
        streamer.Read(_dir / "A.wav", "A", "A");  // let go of at once
        const std::shared_ptr<PendingAudioClip> b = streamer.Read(_dir / "B.wav", "B", "B");
        last = streamer.Read(_dir / "C.wav", "C", "C");
        kept = b->Wait();
        // The streamer goes now, B perhaps half read and C perhaps not begun.
    }
    ASSERT_TRUE(kept);
    kept->WaitUntilAvailable(kept->samples());  // returns: the unread rest stays silent
    EXPECT_TRUE(kept->complete());
    // C's read was answered (a clip, or "stopped" if it never began): nobody waits forever.
    if (const AudioClipPtr& c = last->Wait()) {
        c->WaitUntilAvailable(c->samples());
        EXPECT_TRUE(c->complete());
    } else {
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }

    // The library forgetting a clip being read is as safe.
    AudioClipLibrary library(_dir);
    library.LoadAsync("A");
    library.Clear();
    EXPECT_FALSE(library.IsRead("A"));
    EXPECT_TRUE(library.Load("A"));
}

// A headless application playing through the null device, metering what it plays.
class HeadlessStreamTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        audio = &app->AddSystem<AudioSystem>(AudioSystem::Output::Silent);
    }
    ::test::TempDir _dir{"skivra-streams"};
    LogCapture log;
    AudioSystem* audio = nullptr;
};

TEST_F(HeadlessStreamTest, AReadIsReadyInTheFrameAfterTheAskingOneAndTheMixWaitsForSamples) {
    // Two seconds at half level.
    WriteWav(_dir / "Level.wav", 1, 44100, 16, Samples16(std::vector<int16_t>(2 * 44100, 16384)));
    AudioClipLibrary library(_dir);
    app->Frame();
    const std::shared_ptr<PendingAudioClip> pending = library.LoadAsync("Level");
    EXPECT_FALSE(pending->ready()) << "never in the frame that asked, however fast the worker";
    app->Frame();
    ASSERT_TRUE(pending->ready()) << "the next frame waits for the header";
    ASSERT_TRUE(pending->clip());

    AudioSource& source = world().CreateGameObject("Music")->AddComponent<AudioSource>();
    source.clip = pending->clip();
    audio->SetMetering(true);
    source.Play();
    for (int i = 0; i < 90; ++i) app->Frame();  // 1.5 s
    const auto& w = audio->meterWindows();
    ASSERT_GE(w.size(), 2u);
    // Every sample of the first second was in memory when it was mixed: no silent gap.
    EXPECT_NEAR(w[0].rms(), 0.5f, 0.01f);
    EXPECT_NEAR(w[0].peak, 0.5f, 0.01f);
    EXPECT_TRUE(source.isPlaying());
}

}  // namespace
}  // namespace engine
