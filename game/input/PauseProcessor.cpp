#include "game/input/PauseProcessor.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Skivra {

void PauseProcessor::Handle(std::span<const QueuedEvent> evs) {
    if (engine::Mathf::Approximately(engine::Time::timeScale(), 0)) return;
    if (!AnyKeyDown(evs, _keyMap)) return;
    if (OpenPauseDialog)
        OpenPauseDialog();
    else
        engine::Log::Warning("The pause key was pressed, but no pause dialog is set up");
}

}  // namespace Skivra
