/*
 * Turns a unit to the side the player's plane is on by comparing x positions; without a plane it
 * keeps its facing.
 */
#include "game/units/FlipOnPlayer.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/elements/PlayableElement.h"
#include "game/units/LevelLink.h"
#include "game/units/LookRotation.h"

namespace Skivra {

void FlipOnPlayer::OnEnable() {
    _elapsed = 0;
    CheckPlane();
}

void FlipOnPlayer::Update() {
    _elapsed += engine::Time::deltaTime();
    if (_elapsed < UpdateTime) return;
    // Carrying the remainder over keeps the average rate: with 0.2, a sum of 0.23 leaves 0.03
    // towards the next check.
    _elapsed -= UpdateTime;
    CheckPlane();
}

void FlipOnPlayer::CheckPlane() {
    PlayableElement* plane = PlayerPlane();
    if (!plane) return;
    SetFacing(transform(),
              plane->transform().position().x - transform().position().x >= 0 ? 1.0f : -1.0f);
}

void FlipOnPlayer::Register() {
    engine::Registry::Register<FlipOnPlayer>("FlipOnPlayer", [](engine::Fields<FlipOnPlayer>& f) {
        f.Inherit<BaseObject>();
        f.Field("UpdateTime", &FlipOnPlayer::UpdateTime);
    });
}

}  // namespace Skivra
