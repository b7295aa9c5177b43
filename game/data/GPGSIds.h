#pragma once

namespace Skivra {

// Identifiers the games-service console issued for the achievements and the leaderboard.
// The desktop games service keeps no achievements, so nothing reads them yet.
struct GPGSIds {
    static constexpr const char* achievement_1 = "CgkI_skivra_ach1";
    static constexpr const char* achievement_2 = "CgkI_skivra_ach2";
    static constexpr const char* achievement_3 = "CgkI_skivra_ach3";
    static constexpr const char* achievement_4 = "CgkI_skivra_ach4";
    static constexpr const char* achievement_5 = "CgkI_skivra_ach5";
    static constexpr const char* leaderboard_leaderboard = "CgkI_skivra_lb1";
};

}  // namespace Skivra
