#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace Skivra::UI {

// Pauses a running level with the pause dialog when the player cannot be playing: the
// window lost the focus or was minimised, or the controller was unplugged while the plane
// is flown with one. Getting the window or the controller back does not resume: the player
// continues from the dialog.
class LevelAutoPause : public engine::Component {
public:
    static void Register();

    // Opens the pause dialog unless the game is paused or one is open already; `why` goes
    // to the log.
    static void PauseFor(std::string_view why);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Connection _focus;
    engine::Connection _minimized;
    engine::Connection _controller;
};

}  // namespace Skivra::UI
