#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "engine/core/DataDir.h"
#include "engine/core/Resources.h"
#include "game/input/AirplaneController.h"
#include "tests/app/GameRunFixture.h"

namespace skivra_app {
namespace {

// One second of one part of the mix, as the audio report gives it.
struct Second {
    double peak, rms;  // dBFS
    double crossings;  // a second: they rise with the pitch
};

std::vector<Second> SecondsOf(const nlohmann::json& bus) {
    std::vector<Second> out;
    for (const auto& s : bus["seconds"])
        out.push_back({s["peak_dbfs"].get<double>(), s["rms_dbfs"].get<double>(),
                       s["crossings"].get<double>()});
    return out;
}

// The RMS of seconds [from, to) together, in dBFS.
double RmsOf(const std::vector<Second>& s, std::size_t from, std::size_t to) {
    double power = 0;
    for (std::size_t i = from; i < to; ++i) power += std::pow(10.0, s[i].rms / 10);
    return 10 * std::log10(power / static_cast<double>(to - from));
}

double PeakOf(const std::vector<Second>& s, std::size_t from, std::size_t to) {
    double peak = -120;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, s[i].peak);
    return peak;
}

double Correlation(const std::vector<double>& x, const std::vector<double>& y) {
    const double n = static_cast<double>(x.size());
    const double mx = std::accumulate(x.begin(), x.end(), 0.0) / n;
    const double my = std::accumulate(y.begin(), y.end(), 0.0) / n;
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
}

// What a player hears in the campaign's first level, as the null device mixed it: the
// autopilot flies "Level 1" from the loader with the audio meter on (the player's volumes at
// their defaults, one half each), and the report gives every second of the whole mix and of
// each of its buses, with the plane's boost beside them.
class LevelMixTest : public GameRunFixture {
protected:
    nlohmann::json Run(double seconds) {
        options.Scene = "Level 1";
        options.Autopilot = true;
        options.Seed = 1;
        options.Seconds = seconds;
        options.AudioMeter = true;
        return RunAndReport();
    }
};

TEST_F(LevelMixTest, Level1PlaysItsHumShotsBlastsMusicAndJingleAtTheHouseLevels) {
    const nlohmann::json report = Run(30);
    ASSERT_EQ(report["level"]["outcome"], "victory");
    const nlohmann::json& audio = report["audio"];
    const std::vector<Second> mix = SecondsOf(audio);
    const std::vector<Second> engine = SecondsOf(audio["buses"]["Effects/Engine"]);
    const std::vector<Second> guns = SecondsOf(audio["buses"]["Effects/MachineGun"]);
    const std::vector<Second> blasts = SecondsOf(audio["buses"]["Effects/Explosion"]);
    const std::vector<Second> jingle = SecondsOf(audio["buses"]["Music/Jingles/"]);
    const std::vector<Second> music = SecondsOf(audio["buses"]["Music/"]);
    const std::vector<double> boost = audio["boost"].get<std::vector<double>>();
    ASSERT_GE(mix.size(), 29u);
    ASSERT_GE(boost.size(), mix.size() - 1);

    // The level's end is the first second the jingle is heard.
    std::size_t end = 0;
    while (end < jingle.size() && jingle[end].peak < -60) ++end;
    ASSERT_LT(end, jingle.size()) << "a jingle at the level's end";
    ASSERT_GE(end, 10u) << "the autopilot needs a while for the level";
    const std::size_t from = 3;  // past the music's fade up

    // Music: -18 dBFS RMS at full music volume, so -24 at the default half.
    const double musicRms = RmsOf(music, from, end);
    EXPECT_NEAR(musicRms, -24, 3);
    // The engine hums all the way, steady and under the music, yet not buried in it: a
    // bed 6 to 10 dB down is heard through a driving track (12 dB down it was masked).
    for (std::size_t i = 0; i < end; ++i) {
        EXPECT_GT(engine[i].rms, musicRms - 10) << "second " << i;
        EXPECT_LT(engine[i].rms, musicRms - 6) << "second " << i;
    }
    // It follows the boost: its pitch (the crossings) rises and falls with it.
    std::vector<double> b(boost.begin(), boost.begin() + static_cast<long>(end));
    std::vector<double> c;
    for (std::size_t i = 0; i < end; ++i) c.push_back(engine[i].crossings);
    EXPECT_GT(*std::max_element(b.begin(), b.end()), 0.3) << "the autopilot boosts";
    EXPECT_GT(Correlation(b, c), 0.8);
    // Shots and blasts sit on top of the music.
    EXPECT_GT(PeakOf(guns, 0, end), musicRms + 6);
    EXPECT_GT(PeakOf(blasts, 0, end), musicRms + 6);
    // Effects peak near -3 dBFS at full sound volume (-9 at half); nothing clips.
    EXPECT_GT(PeakOf(mix, 0, mix.size()), -12);
    EXPECT_LT(PeakOf(mix, 0, mix.size()), -1);

    // At the end the plane falls silent and the track fades down under the jingle.
    EXPECT_LT(PeakOf(engine, end + 1, mix.size()), -60);
    EXPECT_LT(PeakOf(music, end + 2, mix.size()), -60);
    EXPECT_NEAR(RmsOf(jingle, end, end + 5), -24, 4) << "the jingle at the music volume";
}

}  // namespace
}  // namespace skivra_app
