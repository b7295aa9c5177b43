#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class UIWidget;
}  // namespace engine

namespace Skivra::Tutorial {

// The ring a hint lights beside its control: while active it sits over the first of its
// controls that is shown (a path below a top-level object: "TouchControls/Actions/Fire"),
// sized to enclose it unless FitControl is off, moved by Offset. With none shown it rings the
// player's plane when NearPlane is set (the keyboard and the gamepad have no control on
// screen), switches itself off when HideWithoutControl is set (a hand pointing into a dialog
// that closed), and otherwise stays where it is.
class TutorialHighlight : public engine::Component {
public:
    std::vector<std::string> Controls;
    bool NearPlane = false;
    bool FitControl = true;
    bool HideWithoutControl = false;
    engine::Vector2 Offset;
    // Room between the control's edge and the ring, in UI units.
    float Margin = 24;
    // The ring's size around the plane.
    float PlaneRingSize = 170;
    // A round ring drawn around a long control (the row of bombs) crosses its ends and the
    // counters beside it: a control at least this much wider than high, or higher than
    // wide, is framed by FrameSprite instead, a rounded frame sliced at FrameBorder.
    float FrameAspect = 1.6f;
    std::string FrameSprite = "SlotHighlight";
    float FrameBorder = 20;

    void OnEnable() override;
    void LateUpdate() override;

    // The control the ring sits on, or null (none of the controls is shown).
    engine::GameObject* Target() const { return _target.get(); }

    static void Register();

private:
    void Place();
    void Frame(engine::UIWidget& ring) const;
    engine::GameObject* FindControl() const;

    engine::Handle<engine::GameObject> _target;
};

}  // namespace Skivra::Tutorial
