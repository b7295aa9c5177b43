#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/ui/UIEvents.h"

namespace Skivra::UI {

// Plays a sound as the interface's own (through the sound player) when its button is clicked,
// or when the pointer comes onto it or leaves it, by its trigger.
class BtnSound : public engine::Component, public engine::IUIEventHandler {
public:
    enum class TriggerKind { OnClick = 0, OnMouseOver = 1, OnMouseOut = 2 };

    engine::AudioClipPtr Clip;
    TriggerKind Trigger = TriggerKind::OnClick;

    static void Register();

    void OnClick() override;
    void OnHover(bool isOver) override;

    // How many times it asked for its sound (the tests count them; a headless run is silent).
    int PlayedCount() const { return _played; }

private:
    void Play();

    bool _hoverIsOver = false;
    int _played = 0;
};

}  // namespace Skivra::UI
