#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/ui/UIEvents.h"

namespace Skivra::UI {

// Plays a sound as the interface's own when its button is clicked, or when the pointer comes
// onto it or leaves it, by its trigger. The sound goes through an audio source on the same
// object (made when there is none).
class BtnSound : public engine::Component, public engine::IUIEventHandler {
public:
    enum class TriggerKind { OnClick = 0, OnMouseOver = 1, OnMouseOut = 2 };

    engine::AudioClipPtr Clip;
    TriggerKind Trigger = TriggerKind::OnClick;

    static void Register();

    void OnClick() override;
    void OnHover(bool isOver) override;

    // How many sounds it has started (the tests count them; the mixer of a headless run plays
    // nothing).
    int PlayedCount() const { return _played; }

private:
    void Play();

    bool _hoverIsOver = false;
    int _played = 0;
};

}  // namespace Skivra::UI
