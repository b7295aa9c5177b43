/*
 * Links one element's health signal to a visualizer. Initialize connects and sets the starting
 * value while hidden, and each later change shows the visualizer and passes on the new ratio.
 */
#include "game/elements/HpBar.h"

#include "engine/core/Reflection.h"
#include "game/elements/PlayableElement.h"

namespace Skivra {

void HpBar::Initialize(PlayableElement* element) {
    // Dropping the old connection first lets a bar move to another element without following both;
    // null just detaches it.
    _healthListener.Disconnect();
    Target = element;
    if (!element) return;
    _healthListener = element->OnHealthChangedSignal.Connect(this, &HpBar::OnHealthChanged);
    if (Bar) {
        Bar->SetProgressImmediate(element->HealthProgress());
        Bar->HideImmediate();
    }
}

void HpBar::OnHealthChanged(float /*health*/) {
    // The element's ratio, not the signalled value: a bar shows a share of the maximum.
    if (!Bar || !Target) return;
    Bar->Show();
    Bar->SetProgress(Target->HealthProgress());
}

void HpBar::Start() {
    // Connects a Target preset by the designer; a bar already initialized by its element is left
    // alone.
    if (Target && !_healthListener.connected()) Initialize(Target.get());
}

void HpBar::OnDisable() {
    if (Bar) Bar->HideImmediate();
}

void HpBar::OnDestroy() {
    _healthListener.Disconnect();
}

void HpBar::Register() {
    engine::Registry::Register<HpBar>("HpBar", [](engine::Fields<HpBar>& f) {
        f.Field("Bar", &HpBar::Bar);
        f.Field("Target", &HpBar::Target);
    });
}

}  // namespace Skivra
