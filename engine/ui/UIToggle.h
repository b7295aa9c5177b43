#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventList.h"
#include "engine/ui/UIEvents.h"

namespace engine {

class UIWidget;

// An on/off switch. Toggles that share a group number other than 0 are exclusive: turning one
// on turns the others of the group off, and clicking the one that is on leaves it on unless
// the group may be left with none. The active sprite (a check mark, a highlight) is shown
// while it is on and hidden while it is off. onChange runs on every change of value.
class UIToggle : public Component, public IUIEventHandler {
public:
    int group = 0;
    bool startsActive = false;
    bool optionCanBeNone = false;
    Handle<UIWidget> activeSprite;
    EventList onChange;

    bool value() const { return _initialised ? _value : startsActive; }
    // Sets the value; notify false changes it without running onChange (the others of the
    // group are turned off either way, with their own onChange when notify).
    void Set(bool state, bool notify = true);

    // The toggle of the group that is on, or null.
    static UIToggle* GetActiveToggle(int group);
    // The toggle whose onChange is running (null outside one).
    static UIToggle* current() { return _current; }

    void Awake() override;
    void OnClick() override;

    static void Register();

private:
    void Show() const;

    bool _value = false;
    bool _initialised = false;
    static UIToggle* _current;
};

}  // namespace engine
