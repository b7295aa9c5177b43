/*
 * Checks a gate that opens at most once per interval, measured from the last time it opened. The
 * clock is a virtual method, so most cases set the time by hand and only the last uses real engine
 * time.
 */
#include <gtest/gtest.h>

#include "game/foundation/TimeThreshold.h"

namespace {

// A threshold on a clock the test sets.
class ManualThreshold : public BrimoLib::Containers::TimeThreshold {
public:
    using TimeThreshold::TimeThreshold;
    float now = 0;

protected:
    float GetTime() const override { return now; }
};

TEST(TimeThreshold, AllowsOncePerInterval) {
    struct Step {
        float time;
        bool allowed;
    };
    ManualThreshold t(0.5f);
    // The gate counts from 0 at first, so 0.2 is too early. It opens at 10.0, then at 10.5 exactly
    // on the interval; 10.9 is only 0.4 later, and 11.0 opens again.
    const Step steps[] = {{0.2f, false}, {10.0f, true},  {10.3f, false},
                          {10.5f, true}, {10.9f, false}, {11.0f, true}};
    for (const Step& s : steps) {
        t.now = s.time;
        EXPECT_EQ(t.Activate(), s.allowed) << "at " << s.time;
    }
    EXPECT_FLOAT_EQ(t.LastActivationTime, 11.0f);
}

TEST(TimeThreshold, DefaultIsATenthOfASecond) {
    ManualThreshold t;
    t.now = 0.09f;
    EXPECT_FALSE(t.Activate());
    t.now = 0.1f;
    EXPECT_TRUE(t.Activate());
}

}  // namespace

#include "engine/core/Application.h"

namespace {

TEST(TimeThreshold, ScaledStopsWithThePauseAndUnscaledDoesNot) {
    engine::Application app{engine::Application::Settings{true, 0.1}};
    BrimoLib::Containers::ScaledTimeThreshold scaled(0.5f);
    BrimoLib::Containers::UnscaledTimeThreshold unscaled(0.5f);
    engine::Time::SetTimeScale(0);
    // Six frames give 0.6 s of real time, just over the 0.5 s interval, while game time stands
    // still.
    for (int i = 0; i < 6; ++i) app.Frame(0.1);
    EXPECT_FALSE(scaled.Activate());  // no game time has passed
    EXPECT_TRUE(unscaled.Activate());
    engine::Time::SetTimeScale(1);
}

}  // namespace
