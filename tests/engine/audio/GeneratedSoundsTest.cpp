// Checks the sounds the build synthesises, as the game will load them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path& SoundRoot() {
    static const fs::path root = fs::path(SKIVRA_GENERATED_DIR) / "sounds";
    return root;
}

double PeakDb(const AudioClip& clip) {
    int peak = 0;
    for (int64_t i = 0; i < clip.samples() * clip.channels(); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(clip.data()[i])));
    return 20 * std::log10(peak / 32768.0);
}

double RmsDb(const AudioClip& clip) {
    double sum = 0;
    const int64_t n = clip.samples() * clip.channels();
    for (int64_t i = 0; i < n; ++i) sum += static_cast<double>(clip.data()[i]) * clip.data()[i];
    return 20 * std::log10(std::sqrt(sum / n) / 32768.0);
}

// The largest jump between neighbouring samples, and the jump from the last back to the
// first (heard when the clip loops).
struct Steps {
    int inside = 0;
    int seam = 0;
};

Steps MeasureSteps(const AudioClip& clip) {
    Steps s;
    const int c = clip.channels();
    const int16_t* d = clip.data();
    for (int ch = 0; ch < c; ++ch) {
        for (int64_t i = 1; i < clip.samples(); ++i)
            s.inside = std::max(s.inside, std::abs(d[i * c + ch] - d[(i - 1) * c + ch]));
        // A looping voice goes from the last frame back to the start, or, past an intro, to
        // the loop start, which it should reach as the intro does: from the frame before it.
        const int64_t from = clip.loopStart() > 0 ? clip.loopStart() - 1 : 0;
        s.seam = std::max(s.seam, std::abs(d[from * c + ch] - d[(clip.samples() - 1) * c + ch]));
    }
    return s;
}

TEST(GeneratedSoundsTest, EveryEffectTheGameAsksForIsThere) {
    AudioClipLibrary library(SoundRoot());
    const char* names[] = {"Effects/EngineLoop",
                           "Effects/EngineFighter",
                           "Effects/EngineHeavy",
                           "Effects/MachineGun",
                           "Effects/RocketLaunch",
                           "Effects/EnemyRifle",
                           "Effects/Flak",
                           "Effects/TankShell",
                           "Effects/BombWhistle",
                           "Effects/ExplosionSmall",
                           "Effects/ExplosionMedium",
                           "Effects/ExplosionLarge",
                           "Effects/BuildingCollapse",
                           "Effects/NapalmBurn",
                           "Effects/Mine",
                           "Effects/Pickup",
                           "Effects/SoldierDeath",
                           "UI/ButtonClick",
                           "UI/Money",
                           "UI/Repair",
                           "UI/Fuel",
                           "UI/PlaneHit1",
                           "UI/PlaneHit2",
                           "UI/PlaneHit3"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const AudioClipPtr clip = library.Load(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GT(clip->length(), 0.05f);
        EXPECT_LT(clip->length(), 5.0f);
        // Effects are levelled by loudness (scripts/sound-report.py checks it); their peaks stay
        // clear of full scale, and they start and end in silence (no click).
        EXPECT_LT(PeakDb(*clip), -0.9);
        EXPECT_GT(PeakDb(*clip), -24.0);
        if (!std::string(name).starts_with("Effects/Engine")) {
            EXPECT_LT(std::abs(clip->data()[0]), 100);
            EXPECT_LT(std::abs(clip->data()[clip->samples() - 1]), 100);
        }
    }
}

TEST(GeneratedSoundsTest, TheEngineLoopsHaveNoSeam) {
    AudioClipLibrary library(SoundRoot());
    for (const char* name :
         {"Effects/EngineLoop", "Effects/EngineFighter", "Effects/EngineHeavy"}) {
        SCOPED_TRACE(name);
        const AudioClipPtr clip = library.Load(name);
        ASSERT_TRUE(clip);
        const Steps steps = MeasureSteps(*clip);
        // Looping back is no bigger a step than the sound takes anywhere inside itself.
        EXPECT_LE(steps.seam, steps.inside / 4);
    }
}

TEST(GeneratedSoundsTest, MusicFoldersHoldLoopableTracksOfTheRightLength) {
    AudioClipLibrary library(SoundRoot());
    struct Folder {
        const char* path;
        size_t atLeast;
        bool intro;  // game tracks open with an intro the loop does not return to
    };
    for (const Folder f : {Folder{"Music/MainMenu", 2, false}, Folder{"Music/Game", 4, true}}) {
        SCOPED_TRACE(f.path);
        const std::vector<AudioClipPtr> tracks = library.LoadAll(f.path);
        EXPECT_GE(tracks.size(), f.atLeast);
        for (const AudioClipPtr& t : tracks) {
            SCOPED_TRACE(t->name());
            EXPECT_EQ(t->channels(), 2);
            EXPECT_GE(t->length(), 60.0f);
            EXPECT_LE(t->length(), 120.0f);
            EXPECT_NEAR(RmsDb(*t), -18.0, 1.0);
            EXPECT_LT(PeakDb(*t), -0.5);
            const Steps steps = MeasureSteps(*t);
            EXPECT_LE(steps.seam, steps.inside / 2);
            if (f.intro) {
                EXPECT_GT(t->loopStartSeconds(), 2.0f);
                EXPECT_LT(t->loopStartSeconds(), t->length() / 3);
            } else {
                EXPECT_EQ(t->loopStart(), 0);
            }
        }
    }
}

}  // namespace
}  // namespace engine
