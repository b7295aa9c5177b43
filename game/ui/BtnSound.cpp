#include "game/ui/BtnSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace Skivra::UI {

void BtnSound::Register() {
    engine::Registry::Enum<TriggerKind>("BtnSoundTrigger",
                                        {{"OnClick", TriggerKind::OnClick},
                                         {"OnMouseOver", TriggerKind::OnMouseOver},
                                         {"OnMouseOut", TriggerKind::OnMouseOut}});
    engine::Registry::Register<BtnSound>("BtnSound", [](engine::Fields<BtnSound>& f) {
        f.Field("Clip", &BtnSound::Clip);
        f.Field("Trigger", &BtnSound::Trigger);
    });
}

void BtnSound::OnClick() {
    if (Trigger == TriggerKind::OnClick) Play();
}

void BtnSound::OnHover(bool isOver) {
    const bool entered = isOver && !_hoverIsOver;
    const bool left = !isOver && _hoverIsOver;
    _hoverIsOver = isOver;
    if ((Trigger == TriggerKind::OnMouseOver && entered) ||
        (Trigger == TriggerKind::OnMouseOut && left))
        Play();
}

void BtnSound::Play() {
    if (!Clip) return;
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) source = &gameObject().AddComponent<engine::AudioSource>();
    source->PlayOneShot(Clip);
    ++_played;
}

}  // namespace Skivra::UI
