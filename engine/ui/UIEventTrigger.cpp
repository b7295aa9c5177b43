/*
 * Registers the trigger component and its event enum by name, so that the callback lists run by
 * its handler overrides can be reached through reflection.
 */
#include "engine/ui/UIEventTrigger.h"

#include "engine/core/Reflection.h"

namespace engine {

void UIEventTrigger::Register() {
    // The enum covers click, hover and press events only; the drag and selection lists below have
    // no value in it.
    Registry::Enum<UITrigger>("UITrigger", {{"OnClick", UITrigger::OnClick},
                                            {"OnHoverOver", UITrigger::OnHoverOver},
                                            {"OnHoverOut", UITrigger::OnHoverOut},
                                            {"OnPress", UITrigger::OnPress},
                                            {"OnRelease", UITrigger::OnRelease}});
    Registry::Register<UIEventTrigger>("UIEventTrigger", [](Fields<UIEventTrigger>& f) {
        f.Field("onHoverOver", &UIEventTrigger::onHoverOver);
        f.Field("onHoverOut", &UIEventTrigger::onHoverOut);
        f.Field("onPress", &UIEventTrigger::onPress);
        f.Field("onRelease", &UIEventTrigger::onRelease);
        f.Field("onClick", &UIEventTrigger::onClick);
        f.Field("onDragStart", &UIEventTrigger::onDragStart);
        f.Field("onDragEnd", &UIEventTrigger::onDragEnd);
        f.Field("onSelect", &UIEventTrigger::onSelect);
        f.Field("onDeselect", &UIEventTrigger::onDeselect);
    });
}

}  // namespace engine
