/*
 * Ties an escape processor's life to a scene component: Start builds it on the dispatcher it
 * finds, and OnDestroy ends it.
 */
#include "game/input/EscProcessorBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/input/InputDispatcher.h"

namespace Skivra {

void EscProcessorBehaviour::Register() {
    engine::Registry::Register<EscProcessorBehaviour>("EscProcessorBehaviour");
}

void EscProcessorBehaviour::Start() {
    const auto* dispatcher = engine::FindObjectOfType<BrimoLib::InputTools::InputDispatcher>();
    if (!dispatcher) {
        engine::Log::Warning("No input dispatcher in the scene: the back key closes nothing");
        return;
    }
    _escProcessor = std::make_unique<EscapeProcessor>(*dispatcher);
}

void EscProcessorBehaviour::OnDestroy() {
    // The pointer is null when Start found no dispatcher. Otherwise disposing stops the
    // processor's updates before it is freed.
    if (_escProcessor) _escProcessor->Dispose();
    _escProcessor.reset();
}

}  // namespace Skivra
