/*
 * Turns click and hover events into one sound, chosen by Trigger. Both handlers end in Play, which
 * counts the request and passes the clip to the sound player.
 */
#include "game/ui/BtnSound.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "game/audio/SoundPlayer.h"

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
    // Only changes count: the calls true, true, false give one entry and one exit.
    const bool entered = isOver && !_hoverIsOver;
    const bool left = !isOver && _hoverIsOver;
    _hoverIsOver = isOver;
    if ((Trigger == TriggerKind::OnMouseOver && entered) ||
        (Trigger == TriggerKind::OnMouseOut && left))
        Play();
}

void BtnSound::Play() {
    // A button without a clip is not counted.
    if (!Clip) return;
    // Counted before the player is looked up, so the count grows even when there is none.
    ++_played;
    if (SoundPlayer* player = SoundPlayer::Instance()) player->PlayUISound(Clip);
}

}  // namespace Skivra::UI
