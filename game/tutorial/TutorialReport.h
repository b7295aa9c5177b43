#pragma once

#include <string>

namespace Skivra::Tutorial {

// The run's report lists every tutorial step shown, in order ("tutorial": [{"kind": "menu",
// "step": 0, "key": "TutorShopMoney", "scene": "Main", "frame": 412, "clock": 6.9}, ...]), so
// a scripted run shows which lessons and hints came and when.
class TutorialReport {
public:
    TutorialReport() = delete;

    // kind: "menu" or "timed"; key empty for a step that only takes the hint away.
    static void Shown(const char* kind, int step, const std::string& key);
};

}  // namespace Skivra::Tutorial
