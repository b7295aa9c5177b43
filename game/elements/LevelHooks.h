#pragma once

#include <functional>

namespace Skivra {

// What elements, weapons and the plane read from the running level. The level sits above
// them, so its game master and debugger fill these in; without a level (a test scene, the
// hangar) the neutral values hold.
struct LevelHooks {
    LevelHooks() = delete;

    // The level's factor on every gun's cooldown (the game master's FireCooldownMod).
    static inline std::function<float()> FireCooldownMod;
    // Whether the developer mode is on (the debugger's IsDebugMode).
    static inline std::function<bool()> IsDebugMode;

    static float GetFireCooldownMod() { return FireCooldownMod ? FireCooldownMod() : 1.0f; }
    static bool GetDebugMode() { return IsDebugMode && IsDebugMode(); }
};

}  // namespace Skivra
