#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/input/EscapeProcessor.h"

namespace Skivra {

// Puts the back key to work in a scene: when it starts it creates an escape processor on the
// scene's input dispatcher, and disposes it when it is destroyed.
class EscProcessorBehaviour : public engine::Component {
public:
    static void Register();

    void Start() override;
    void OnDestroy() override;

    const EscapeProcessor* processor() const { return _escProcessor.get(); }

private:
    std::unique_ptr<EscapeProcessor> _escProcessor;
};

}  // namespace Skivra
