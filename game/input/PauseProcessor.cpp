/*
 * Opens the pause dialog on a back key press, and builds the processor that listens for it during
 * a level.
 */
#include "game/input/PauseProcessor.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "game/input/InputDispatcher.h"
#include "game/level/LevelUiHooks.h"

namespace Skivra {

void PauseProcessor::Handle(std::span<const QueuedEvent> evs) {
    // A time scale of zero counts as paused, and the key is then ignored here.
    if (engine::Mathf::Approximately(engine::Time::timeScale(), 0)) return;
    if (!AnyKeyDown(evs, _keyMap)) return;
    // The dialog manager says itself when it has no such dialog.
    if (LevelUiHooks::ShowDialog)
        LevelUiHooks::ShowDialog(GUIElements::PauseDialogPanel);
    else
        engine::Log::Warning("The pause key was pressed, but no dialogs can be shown");
}

std::function<void()> PauseProcessor::CreateForLevel() {
    const auto* dispatcher = engine::FindObjectOfType<BrimoLib::InputTools::InputDispatcher>();
    if (!dispatcher) {
        engine::Log::Warning("No input dispatcher in the level: the pause key does nothing");
        // An empty function, which the caller must test before calling.
        return {};
    }
    auto processor = std::make_shared<PauseProcessor>(*dispatcher);
    // The returned function shares ownership, so the processor lives as long as a copy of it does.
    return [processor] { processor->Dispose(); };
}

}  // namespace Skivra
