#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/foundation/PersistentInstance.h"

namespace Skivra::Debugo {

// The developer switch. Debug mode (F1/F2 to win or lose, keypad +/- for the time scale,
// levels marked passed as they start, the plane's immortality) is a build setting: it can
// be on only in a build configured with SKIVRA_DEBUG_MODE and never in a release build, so
// no scene value can ship it switched on. The debugger object stays across scene loads; a
// second one removes itself.
class Debugger : public engine::Component {
public:
    // Whether this build can have debug mode at all.
    static constexpr bool DebugModeAvailable =
#if defined(SKIVRA_DEBUG_MODE) && !defined(NDEBUG)
        true;
#else
        false;
#endif

    static void Register();

    static Debugger* Instance() {
        return _instance.get();
    }
    static bool IsDebugMode() {
        return _isDebugMode;
    }
    // Refused (with a warning) in a build without debug mode.
    static void IsDebugMode(bool value);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline bool _isDebugMode = DebugModeAvailable;
    static inline PersistentInstance<Debugger> _instance;
};

}  // namespace Skivra::Debugo
