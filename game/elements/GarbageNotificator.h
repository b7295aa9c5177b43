#pragma once

#include "game/elements/ElementsProcessor.h"
#include "game/foundation/GameEnums.h"

namespace Skivra {

// Hands its targets to the wreck limiter as garbage of one class when it starts, then
// switches itself off.
class GarbageNotificator : public ElementsProcessor {
public:
    GarbageType _type = GarbageType::Buildings;

    static void Register();

    void Start() override;
};

}  // namespace Skivra
