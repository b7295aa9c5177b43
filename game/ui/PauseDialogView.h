#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/input/IEscClosable.h"
#include "game/ui/PanelMenuBase.h"

namespace Skivra::UI {

// The in-level pause: continue, options, exit to the map. It pauses the game while open, and
// the back key continues, except in the frame that opened it (the same press that paused
// reaches the back-key handler too).
class PauseDialogView : public PanelMenuBase, public IEscClosable {
public:
    static void Register();

    void OnContinueClick();
    void OnOptionsClick();
    void OnOptionsBackClick();
    void OnExitClick();
    // The back key.
    void Close() override;

    bool JustOpened() const { return _justOpened; }

    void Start() override;
    void OnReverseTweenFinished() override;

private:
    engine::Routine Opening();

    bool _justOpened = true;
    bool _closing = false;
};

// The on-screen pause button of a level.
class OopenPauseMenuButton : public engine::Component {
public:
    static void Register();

    void Open();
};

}  // namespace Skivra::UI
