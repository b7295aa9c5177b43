#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventList.h"
#include "engine/ui/UIEvents.h"

namespace engine {

// Runs callback lists for the pointer's events on its object (which needs a UICollider): for
// code and templates that want to react to hovering or pressing something that is not a
// button.
class UIEventTrigger : public Component, public IUIEventHandler {
public:
    EventList onHoverOver;
    EventList onHoverOut;
    EventList onPress;
    EventList onRelease;
    EventList onClick;
    EventList onDragStart;
    EventList onDragEnd;
    EventList onSelect;
    EventList onDeselect;

    void OnHover(bool isOver) override { (isOver ? onHoverOver : onHoverOut).Execute(); }
    void OnPress(bool isDown) override { (isDown ? onPress : onRelease).Execute(); }
    void OnClick() override { onClick.Execute(); }
    void OnDragStart() override { onDragStart.Execute(); }
    void OnDragEnd() override { onDragEnd.Execute(); }
    void OnSelect(bool selected) override { (selected ? onSelect : onDeselect).Execute(); }

    static void Register();
};

}  // namespace engine
