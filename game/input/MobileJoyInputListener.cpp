#include "game/input/MobileJoyInputListener.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/input/PlayerInput.h"
#include "game/data/SaveData.h"
#include "game/input/CustomCursorController.h"
#include "game/input/GamepadSettings.h"
#include "game/plane/Airplane.h"

namespace Skivra {

namespace {

// An action of the player's set; a player input that has gone reads as an action at rest.
const engine::InputAction& Action(const engine::Handle<engine::PlayerInput>& input,
                                  std::string_view name) {
    static const engine::InputAction rest = [] {
        engine::InputAction a;
        a.enabled = false;
        return a;
    }();
    engine::PlayerInput* p = input.get();
    return p ? p->actions()[name] : rest;
}

}  // namespace

MobileJoyInputListener::MobileJoyInputListener(CustomCursorController* cursor,
                                               Skivra::Airplane& plane,
                                               engine::PlayerInput& playerInput)
    : InputListenerBase(plane), _playerInput(&playerInput) {
    if (cursor) cursor->SetActive(false);
}

void MobileJoyInputListener::Update() {
    const engine::Vector2 move = Action(_playerInput, "Move").ReadValue<engine::Vector2>();
    const float threshold = BrimoLib::UI::Gamepad::GamepadSettings::StickThreshold;
    if (std::fabs(move.x) > threshold || std::fabs(move.y) > threshold) _cachedDirection = move;
    LookAlong(_cachedDirection);
    InputListenerBase::Update();
}

void MobileJoyInputListener::HandleShooting() {
    if (Action(_playerInput, "Fire").WasPressedThisFrame()) _fireOn = !_fireOn;
    if (_fireOn)
        FireGuns();
    else
        HoldGuns();
}

void MobileJoyInputListener::HandleBombs() {
    if (Action(_playerInput, "DropBomb").IsPressed()) {
        StartBombing();
        _bombFire = true;
    } else if (_bombFire) {
        StopBombing();
        _bombFire = false;
    }
}

void MobileJoyInputListener::HandleActiveBombSwitch() {
    static constexpr std::array<std::pair<const char*, BombType>, 5> kButtons{{
        {"BombBase", BombType::BombBase},
        {"Bomb1", BombType::Bomb1},
        {"Bomb2", BombType::Bomb2},
        {"Bomb3", BombType::Bomb3},
        {"BombPremium", BombType::BombPremium},
    }};
    // All five are read before any selection changes.
    std::array<bool, kButtons.size()> pressed{};
    for (std::size_t i = 0; i < kButtons.size(); ++i)
        pressed[i] = Action(_playerInput, kButtons[i].first).WasPressedThisFrame();
    // The base bomb is always there; another kind is chosen only with one in stock.
    for (std::size_t i = 0; i < kButtons.size(); ++i)
        if (pressed[i]) SaveData::Instance().SwitchBomb(kButtons[i].second);
}

void MobileJoyInputListener::HandleConsumables() {
    Skivra::Airplane* plane = Airplane.get();
    if (!plane) return;
    if (Action(_playerInput, "SpeedBoost").WasPressedThisFrame()) _speedBoost = !_speedBoost;
    // The toggle outlasts an empty tank, so the boost comes back by itself after a refuel.
    if (!_speedBoost)
        SetBoost(false);
    else if (plane->HasFuel())
        SetBoost(true);
    if (Action(_playerInput, "Repair").WasPressedThisFrame()) plane->UseRepair();
    if (Action(_playerInput, "Refuel").WasPressedThisFrame()) plane->UseFuelRestoration();
}

}  // namespace Skivra
