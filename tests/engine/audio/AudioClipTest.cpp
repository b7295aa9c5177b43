/*
 * Checks how WAV files and raw samples become clips, and how a library finds clips by path under
 * its root folder. The tests write small files into the fixture's temporary folder, load them back
 * and compare the samples, the loop start or the lines logged. The last test works on the one
 * shared library rather than a library of its own, so it sets the old root again at its end.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/WavFiles.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace engine::testing;

// GoogleTest builds a new fixture object for each test, so _dir is set up afresh every time.
class AudioClipTest : public ::testing::Test {
protected:
    ::test::TempDir _dir{"skivra-clips"};
};

TEST_F(AudioClipTest, ReadsSixteenBitMono) {
    // Both ends of the 16-bit range are in the data, so a mistake in sign or byte order would
    // show.
    WriteWav(_dir / "a.wav", 1, 44100, 16, Samples16({0, 1000, -1000, 32767, -32768, 5}));
    const AudioClipPtr clip = AudioClip::FromWav((_dir / "a.wav").string(), "a");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "a");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->samples(), 6);
    EXPECT_EQ(clip->data()[1], 1000);
    EXPECT_EQ(clip->data()[4], -32768);
}

TEST_F(AudioClipTest, TheSamplerChunkGivesTheLoopStart) {
    const std::string data = Samples16(std::vector<int16_t>(100, 7));
    // A chunk of odd size before the sampler: its pad byte must be skipped.
    const std::string odd = std::string("junk") + std::string("\x03\0\0\0abc\0", 8);
    struct Case {
        std::string extra;
        int64_t loopStart;
    };
    // The odd chunk is 12 bytes: the id, a length of 3, three letters and the pad. In the last two
    // cases the 40 and the 400 do not count: one chunk has 0 as its first argument, the other
    // starts past the 100 samples, and both give 0.
    for (const Case& c :
         {Case{"", 0}, Case{SamplerChunk(1, 40, 99), 40}, Case{odd + SamplerChunk(1, 60, 99), 60},
          Case{SamplerChunk(0, 40, 99), 0}, Case{SamplerChunk(1, 400, 99), 0}}) {
        WriteWav(_dir / "loop.wav", 1, 44100, 16, data, c.extra);
        const AudioClipPtr clip = AudioClip::FromWav((_dir / "loop.wav").string(), "loop");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->samples(), 100);
        EXPECT_EQ(clip->loopStart(), c.loopStart) << c.extra.size();
    }
}

TEST_F(AudioClipTest, LengthIsFramesOverRate) {
    // Two seconds of stereo at 22.05 kHz: 44100 frames of two samples each.
    WriteWav(_dir / "b.wav", 2, 22050, 16, Samples16(std::vector<int16_t>(2 * 44100, 7)));
    const AudioClipPtr clip = AudioClip::FromWav((_dir / "b.wav").string(), "b");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    // samples() counts frames, not single values: 88200 values in two channels make 44100.
    EXPECT_EQ(clip->samples(), 44100);
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);
}

TEST_F(AudioClipTest, EightBitSamplesAreWidened) {
    // Unsigned 8-bit: 128 is silence, 255 near full scale, 0 full negative.
    WriteWav(_dir / "c.wav", 1, 8000, 8, std::string{'\x80', '\xff', '\x00', '\x80'});
    const AudioClipPtr clip = AudioClip::FromWav((_dir / "c.wav").string(), "c");
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->samples(), 4);
    EXPECT_EQ(clip->data()[0], 0);
    // (255 - 128) * 256 would be 32512; the bound leaves the exact scaling open.
    EXPECT_GT(clip->data()[1], 32000);
    EXPECT_EQ(clip->data()[2], -32768);
}

TEST_F(AudioClipTest, BadFilesGiveNoClipAndOneLine) {
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the loop reads it.
    std::ofstream(_dir / "junk.wav") << "not a sound at all";
    for (const fs::path& path : {_dir / "junk.wav", _dir / "missing.wav"}) {
        LogCapture log;
        EXPECT_FALSE(AudioClip::FromWav(path.string(), "x"));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].Text.find(path.string()), std::string::npos);
    }
}

TEST_F(AudioClipTest, SamplesInCodeNeedOneOrTwoChannels) {
    LogCapture log;
    // Three channels, then a rate of zero: each is refused with an error of its own.
    EXPECT_FALSE(AudioClip::FromSamples("x", {1, 2, 3}, 3, 44100));
    EXPECT_FALSE(AudioClip::FromSamples("x", {1, 2, 3}, 1, 0));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    // An odd sample count in stereo drops the half frame.
    const AudioClipPtr clip = AudioClip::FromSamples("x", {1, 2, 3}, 2, 44100);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 1);
}

TEST_F(AudioClipTest, LibraryLoadsByPathOnceAndReportsMissingOnce) {
    WriteWav(_dir / "UI" / "Click.wav", 1, 44100, 16, Samples16({1, 2, 3}));
    AudioClipLibrary library(_dir);
    const AudioClipPtr a = library.Load("UI/Click");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name(), "Click");
    EXPECT_EQ(a->path(), "UI/Click") << "the path the game knows it by";
    // The extension and a leading slash make no difference: both spellings must give back the very
    // clip already loaded.
    EXPECT_EQ(library.Load("UI/Click.wav"), a);
    EXPECT_EQ(library.Find("/UI/Click"), a);

    LogCapture log;
    // Find misses without a word. It is tried before Load, so its silence cannot come from the
    // path having been reported already.
    EXPECT_FALSE(library.Find("UI/Nothing"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(library.Load("UI/Nothing"));
    EXPECT_FALSE(library.Load("UI/Nothing"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AudioClipTest, LoadAllGivesAFoldersClipsInNameOrder) {
    for (const char* name : {"Charlie", "Alpha", "Bravo"})
        WriteWav(_dir / "Music" / "Game" / (std::string(name) + ".wav"), 1, 44100, 16,
                 Samples16({1}));
    // Comes after the clips because an ofstream does not create folders, and WriteWav needed this
    // one first.
    std::ofstream(_dir / "Music" / "Game" / "notes.txt") << "not a clip";
    // A clip one folder deeper must stay out of the list, which holds three and not four.
    WriteWav(_dir / "Music" / "Game" / "Deeper" / "Zulu.wav", 1, 44100, 16, Samples16({1}));
    AudioClipLibrary library(_dir);
    const std::vector<AudioClipPtr> clips = library.LoadAll("Music/Game");
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0]->name(), "Alpha");
    EXPECT_EQ(clips[1]->name(), "Bravo");
    EXPECT_EQ(clips[2]->name(), "Charlie");
    // The same clips as by path.
    EXPECT_EQ(library.Load("Music/Game/Bravo"), clips[1]);

    LogCapture log;
    EXPECT_TRUE(library.LoadAll("Music/None").empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(AudioClipTest, ClipsComeInNaturalOrderAndStayInsideTheSoundsFolder) {
    // Sorted as plain text these would come out as 1, 10, 2.
    for (const char* name : {"10", "2", "1"})
        WriteWav(_dir / "sounds" / "Hits" / (std::string(name) + ".wav"), 1, 44100, 16,
                 Samples16({1}));
    // Lies one level above the library's root, so no path given to the library may reach it.
    WriteWav(_dir / "secret.wav", 1, 44100, 16, Samples16({1}));
    AudioClipLibrary library(_dir / "sounds");
    const std::vector<AudioClipPtr> clips = library.LoadAll("Hits");
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0]->name(), "1");
    EXPECT_EQ(clips[1]->name(), "2");
    EXPECT_EQ(clips[2]->name(), "10");

    LogCapture log;
    EXPECT_FALSE(library.Load("../secret"));
    EXPECT_FALSE(library.Load((_dir / "secret").string()));
    EXPECT_TRUE(library.LoadAll("..").empty());
    EXPECT_EQ(log.Lines().size(), 3u);
}

class FakeContext : public FieldContext {
public:
    bool Fail(std::string_view problem) override {
        // Keeps the first problem only. Returning false lets a reader fail and report in one
        // return statement.
        if (_problem.empty()) _problem = problem;
        return false;
    }
    bool failed() const override { return !_problem.empty(); }
    const Template* LoadTemplate(std::string_view) override { return nullptr; }
    void DeferReference(std::string, Binder) override {}
    std::string _problem;
};

TEST_F(AudioClipTest, ClipFieldsReadAPathFromTheSharedLibrary) {
    AudioClipLibrary& shared = AudioClipLibrary::Shared();
    // A copy, still good after SetRoot has changed the library's own root.
    const fs::path oldRoot = shared.root();
    WriteWav(_dir / "Effects" / "Boom.wav", 1, 44100, 16, Samples16({9}));
    shared.SetRoot(_dir);

    AudioClipPtr clip;
    FakeContext ok;
    EXPECT_TRUE(FieldCodec<AudioClipPtr>::Read(Json("Effects/Boom"), clip, ok));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Boom");
    // The clip is still set from the read above, so this shows that null empties the field and
    // counts as success.
    EXPECT_TRUE(FieldCodec<AudioClipPtr>::Read(Json(nullptr), clip, ok));
    EXPECT_FALSE(clip);

    FakeContext missing;
    EXPECT_FALSE(FieldCodec<AudioClipPtr>::Read(Json("Effects/Bang"), clip, missing));
    EXPECT_EQ(missing._problem, "no sound \"Effects/Bang\"");
    FakeContext wrongType;
    EXPECT_FALSE(FieldCodec<AudioClipPtr>::Read(Json(3), clip, wrongType));
    EXPECT_TRUE(wrongType.failed());
    shared.SetRoot(oldRoot);
}

}  // namespace
}  // namespace engine
