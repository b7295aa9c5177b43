#pragma once

#include "engine/core/Component.h"
#include "game/foundation/ComponentSingleton.h"

namespace BrimoLib::Coroutines {

// The persistent host of routines started on behalf of plain objects (input processors, the
// premium bomb's fire trail). It survives scene changes; when destroyed it stops every
// routine it runs. Start and stop them with the Component routine calls:
// RoutineRunner::Instance().StartRoutine(...), StopRoutine(handle) (an empty handle is ignored).
class RoutineRunner : public engine::Component,
                      public BrimoLib::Singleton::ComponentSingleton<RoutineRunner> {
public:
    static constexpr const char* TypeName = "RoutineRunner";

    void OnDestroy() override { StopAllRoutines(); }

    static void Register();
};

}  // namespace BrimoLib::Coroutines
