/*
 * Polls the bound keys on every Update and passes presses and releases on to the plane, keeping no
 * key state between frames. Update runs the virtual handlers in a fixed order; a listener that
 * overrides one can still act through the shared helpers here. Those helpers resolve the plane
 * handle on each call and do nothing when it yields null, while bomb selection goes to the save
 * data and needs no plane.
 */
#include "game/input/InputListenerBase.h"

#include "engine/input/Input.h"
#include "game/data/SaveData.h"
#include "game/input/InputProfileCommands.h"
#include "game/plane/Airplane.h"

namespace Skivra {

using engine::Input;

InputListenerBase::InputListenerBase(Skivra::Airplane& plane) : Airplane(&plane) {}

engine::KeyCode InputListenerBase::ProfileKey(KeyEvent ev) {
    const auto profile = BrimoLib::Commands::CurrentInputProfile();
    return profile ? profile->GetKey(ev) : engine::KeyCode::None;
}

void InputListenerBase::SwitchBomb(int direction) {
    SaveData::Instance().SwitchBomb(direction);
}

void InputListenerBase::Update() {
    HandleShooting();
    HandleBombs();
    HandleActiveBombSwitch();
    HandleConsumables();
}

void InputListenerBase::HandleShooting() {
    // Looked up once, so the press and the release are tested against the same key within a frame.
    const engine::KeyCode key = FireGunKey();
    if (Input::GetKeyDown(key)) FireGuns();
    if (Input::GetKeyUp(key)) HoldGuns();
}

void InputListenerBase::HandleBombs() {
    const engine::KeyCode key = FireBombKey();
    if (Input::GetKeyDown(key)) StartBombing();
    if (Input::GetKeyUp(key)) StopBombing();
}

void InputListenerBase::HandleConsumables() {
    Skivra::Airplane* plane = Airplane.get();
    // The fuel and repair calls below use this pointer directly; SetBoost makes its own check.
    if (!plane) return;
    const engine::KeyCode boost = SpeedBoostKey();
    if (Input::GetKeyDown(boost)) SetBoost(true);
    if (Input::GetKeyUp(boost)) SetBoost(false);
    if (Input::GetKeyDown(FuelKey())) plane->UseFuelRestoration();
    if (Input::GetKeyDown(RepairsKey())) plane->UseRepair();
}

void InputListenerBase::FireGuns() {
    if (Skivra::Airplane* plane = Airplane.get()) {
        plane->Fire(ShootMode::Gun);
        plane->Fire(ShootMode::Rocket);
    }
}

void InputListenerBase::HoldGuns() {
    if (Skivra::Airplane* plane = Airplane.get()) {
        plane->StopFire(ShootMode::Gun);
        plane->StopFire(ShootMode::Rocket);
    }
}

void InputListenerBase::StartBombing() {
    if (Skivra::Airplane* plane = Airplane.get()) plane->Fire(ShootMode::Bomb);
}

void InputListenerBase::StopBombing() {
    if (Skivra::Airplane* plane = Airplane.get()) plane->StopFire(ShootMode::Bomb);
}

void InputListenerBase::SetBoost(bool on) {
    if (Skivra::Airplane* plane = Airplane.get()) plane->SetAccelerationActive(on);
}

void InputListenerBase::LookAlong(engine::Vector2 direction) {
    Skivra::Airplane* plane = Airplane.get();
    if (!plane) return;
    const engine::Vector3 p = plane->transform().position();
    // A plane at (3, 4) with direction (0, 1) looks at (3, 14); z is left out.
    plane->LookAt(engine::Vector2(p.x, p.y) + direction * 10.0f);
}

}  // namespace Skivra
