#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Skivra::UI {

// The on-screen controls of a level and their tutorial highlights; the last one created is
// the one the hints and the tutorial reach.
class CanvasControls : public engine::Component {
public:
    engine::Handle<engine::GameObject> _tutorRefuelHighlight;
    engine::Handle<engine::GameObject> _tutorRepairHighlight;

    static void Register();
    static CanvasControls* Instance() { return _instance.get(); }

    void SetTutorRefuelHighlight(bool isActive);
    void SetTutorRepairHighlight(bool isActive);

    void Awake() override { _instance = engine::Handle<CanvasControls>(this); }

private:
    static inline engine::Handle<CanvasControls> _instance;
};

}  // namespace Skivra::UI
