/*
 * Hands argument lists, without a program name, straight to ParseOptions and checks both sides of
 * what it returns: Parsed, which holds the options of an accepted command line, and Error, the
 * text that goes with a refusal. The accepting tests come first and cover given values, defaults
 * and flags that change other options. A table of refused command lines closes the file and marks
 * the limits of what the earlier tests accept. The tests share no state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

using skivra_app::ParseOptions;

// Flags with and without a value are mixed, so a switch that swallowed the next argument, or a
// value left unread, would upset what follows. --size, the picture interval and the campaign flags
// have tests of their own below.
TEST(Options, ReadsEveryFlag) {
    const auto r = ParseOptions(
        {"--headless",   "--data-dir", "/tmp/d",      "--scene",       "Level 3",
         "--seed",       "42",         "--autopilot", "--touch",       "--frames",
         "120",          "--seconds",  "2.5",         "--input",       "in.txt",
         "--screenshot", "s.png",      "--report",    "r.json",        "--extra-assets",
         "tests/data",   "--assets",   "/opt/a",      "--audio-meter", "--fixed-frames",
         "--renderer",   "raster"});
    // ASSERT rather than EXPECT: the next line dereferences Parsed, so a refusal has to end the
    // test here, with its message printed.
    ASSERT_TRUE(r.Parsed) << r.Error;
    const auto& o = *r.Parsed;
    EXPECT_TRUE(o.Headless);
    EXPECT_TRUE(o.Autopilot);
    EXPECT_TRUE(o.Touch);
    EXPECT_TRUE(o.AudioMeter);
    EXPECT_TRUE(o.FixedFrames);
    EXPECT_EQ(o.DataDir, "/tmp/d");
    EXPECT_EQ(o.Scene, "Level 3");
    EXPECT_EQ(o.Seed, 42u);
    EXPECT_EQ(o.Frames, 120);
    EXPECT_DOUBLE_EQ(*o.Seconds, 2.5);
    EXPECT_EQ(o.InputFile, "in.txt");
    EXPECT_EQ(o.ScreenshotFile, "s.png");
    EXPECT_EQ(o.ReportFile, "r.json");
    EXPECT_EQ(o.ExtraAssets, "tests/data");
    EXPECT_EQ(o.Assets, "/opt/a");
    EXPECT_EQ(o.Drawing, engine::WindowDrawing::Raster);
}

// 4294967295 is 2^32 - 1, the largest seed accepted; the table of refusals holds the next number
// up. A scene name with spaces arrives as one argument.
TEST(Options, TakesTheWholeRangeOfSeedsAndSceneNamesWithSpaces) {
    const auto r = ParseOptions({"--seed", "4294967295", "--scene", "Test Level KillAllUnits"});
    ASSERT_TRUE(r.Parsed) << r.Error;
    EXPECT_EQ(r.Parsed->Seed, 4294967295u);
    EXPECT_EQ(r.Parsed->Scene, "Test Level KillAllUnits");
}

TEST(Options, NoFlagsMeansAWindowedGame) {
    const auto r = ParseOptions({});
    ASSERT_TRUE(r.Parsed);
    EXPECT_FALSE(r.Parsed->Headless);
    // "--frames 0" is refused, so a Frames that tests false can only mean that no limit was given.
    EXPECT_FALSE(r.Parsed->Frames);
    EXPECT_FALSE(r.Parsed->AudioMeter);
    EXPECT_EQ(r.Parsed->Drawing, engine::WindowDrawing::Automatic);
    EXPECT_EQ(ParseOptions({"--renderer", "accelerated"}).Parsed->Drawing,
              engine::WindowDrawing::Accelerated);
}

TEST(Options, SizeGivesTheWindowsPixels) {
    // Width comes before the x and height after it; the two numbers differ, so a swap would show.
    const auto r = ParseOptions({"--size", "1680x720"});
    ASSERT_TRUE(r.Parsed) << r.Error;
    EXPECT_EQ(r.Parsed->Width, 1680);
    EXPECT_EQ(r.Parsed->Height, 720);
    const auto plain = ParseOptions({});
    EXPECT_EQ(plain.Parsed->Width, 1280);
    EXPECT_EQ(plain.Parsed->Height, 720);
}

TEST(Options, PicturesEveryFewSecondsGoWithTheScreenshot) {
    const auto r = ParseOptions({"--screenshot", "s.png", "--screenshot-every", "1.5"});
    ASSERT_TRUE(r.Parsed) << r.Error;
    EXPECT_DOUBLE_EQ(*r.Parsed->ScreenshotEvery, 1.5);
    EXPECT_FALSE(ParseOptions({}).Parsed->ScreenshotEvery);
    EXPECT_FALSE(r.Parsed->DrawEveryFrame);
    const auto every = ParseOptions({"--screenshot", "s.png", "--draw-every-frame"});
    ASSERT_TRUE(every.Parsed) << every.Error;
    EXPECT_TRUE(every.Parsed->DrawEveryFrame);
}

TEST(Options, TheCampaignFlagsFlyFromTheMenuToTheLastLevel) {
    // Neither --autopilot nor --scene is given here: the campaign flag itself turns the autopilot
    // on and sets the scene to "Main".
    const auto r = ParseOptions({"--autopilot-campaign", "12", "--campaign-tries", "5"});
    ASSERT_TRUE(r.Parsed) << r.Error;
    EXPECT_EQ(r.Parsed->CampaignLastLevel, 12);
    EXPECT_EQ(r.Parsed->CampaignTries, 5);
    EXPECT_TRUE(r.Parsed->Autopilot);
    EXPECT_EQ(r.Parsed->Scene, "Main");

    // A scene that is given wins over "Main". 40 is the highest last level accepted, as 41 is
    // refused below, and 3 is the number of tries when none is given.
    const auto fromLevel = ParseOptions({"--scene", "Level 4", "--autopilot-campaign", "40"});
    ASSERT_TRUE(fromLevel.Parsed) << fromLevel.Error;
    EXPECT_EQ(fromLevel.Parsed->Scene, "Level 4");
    EXPECT_EQ(fromLevel.Parsed->CampaignTries, 3);

    // The autopilot alone leaves the scene empty, so "Main" belongs to the campaign flag.
    const auto plain = ParseOptions({"--autopilot"});
    EXPECT_FALSE(plain.Parsed->CampaignLastLevel);
    EXPECT_TRUE(plain.Parsed->Scene.empty());
}

TEST(Options, RefusesWrongCommandLines) {
    // Each row needs at least one argument, because the loop reads its first and last for the
    // failure message. Cut to 32 bits, the two oversized seeds would become 0 and 4294967295, both
    // valid-looking.
    const std::vector<std::vector<std::string>> wrong = {
        {"--fly"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "-3"},
        {"--frames", "12x"},
        {"--seed", "-1"},
        {"--seconds", "0"},
        {"--seconds", "nan"},
        {"--screenshot", "shot.jpg"},
        {"--scene"},
        {"headless"},
        {"--extra-assets"},
        {"--assets"},
        // A seed the generator cannot take whole is refused, not folded.
        {"--seed", "4294967296"},
        {"--seed", "18446744073709551615"},
        // Scene names are names: never a path, never empty.
        {"--scene", ""},
        {"--scene", "../resources/SkinsSettings"},
        {"--scene", "/etc/passwd"},
        {"--scene", "a/b"},
        {"--scene", "..\\x"},
        {"--scene", ".."},
        {"--scene", ".hidden"},
        {"--scene", "Line\nbreak"},
        {"--size", "1024"},
        {"--size", "0x768"},
        {"--size", "1024x-1"},
        {"--renderer"},
        {"--renderer", "opengl"},
        {"--renderer", "Raster"},
        {"--screenshot-every", "1"},  // pictures need the screenshot's name
        {"--headless", "--draw-every-frame"},
        {"--screenshot", "s.png", "--screenshot-every", "0"},
        {"--screenshot", "s.png", "--screenshot-every", "inf"},
        {"--autopilot-campaign"},
        {"--autopilot-campaign", "0"},
        {"--autopilot-campaign", "41"},
        {"--autopilot-campaign", "Level 3"},
        {"--autopilot-campaign", "3", "--campaign-tries", "0"},
        {"--campaign-tries", "2"},  // tries need the campaign
    };
    for (const auto& args : wrong) {
        const auto r = ParseOptions(args);
        // EXPECT lets the loop go on, so one run shows every row that fails. Only the first and
        // last arguments are printed: the row with zero tries reads "--autopilot-campaign 0", just
        // like the row with level 0.
        EXPECT_FALSE(r.Parsed) << args[0] << " " << args.back();
        EXPECT_FALSE(r.Error.empty()) << args[0] << " " << args.back();
    }
}
