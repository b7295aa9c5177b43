/*
 * Moves and draws the game's own cursor through one movement strategy at a time, which the
 * controller runs each frame before it imposes the lock state and hides the system pointer again.
 * SetMode replaces strategy, picture and lock state together. Outside a game scene Awake picks the
 * menu mode and connects nothing; inside one, the in-level menu's signals switch modes. Both
 * strategies find the UI camera by the cursor's layer and finish by clamping to its view. The lock
 * state is static, so all controllers share it.
 */
#include "game/input/CursorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "game/data/UserSettings.h"
#include "game/foundation/SignalProvider.h"
#include "game/input/GamepadSettings.h"
#include "game/input/InputProfileCommands.h"
#include "game/level/GameMaster.h"
#include "game/level/ProjectUtils.h"
#include "game/plane/Airplane.h"

namespace Skivra {

using engine::Vector2;
using engine::Vector3;

engine::Camera* CursorLogicBase::UiCamera() const {
    return engine::UICamera::FindCameraForLayer(CachedTransform->gameObject().layer());
}

// Works in viewport coordinates, where the screen runs from 0 to 1 on both axes: a cursor at (1.2,
// 0.5) is put back at (1, 0.5). The depth z passes through unchanged.
void CursorLogicBase::ClampPosition() {
    const engine::Camera* cam = UiCamera();
    if (!cam) return;
    const Vector3 v = cam->WorldToViewportPoint(CachedTransform->position());
    const Vector3 inside(std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f), v.z);
    // Only a cursor outside moves: the round trip would make one inside creep.
    if (inside != v) CachedTransform->SetPosition(cam->ViewportToWorldPoint(inside));
}

MenuMouseCursorLogic::MenuMouseCursorLogic(engine::Transform& cursor) : CursorLogicBase(cursor) {
    CachedTransform->SetRotationZ(0);
}

void MenuMouseCursorLogic::Update() {
    // Steering comes before the mouse is read, so that a warp by the stick can move the cursor in
    // the same frame.
    SteerByGamepad();
    if (const engine::Camera* cam = UiCamera()) {
        const Vector3 at = CachedTransform->position();
        const Vector2 mouse = engine::Input::mousePosition().xy();
        // The third coordinate is the depth in front of the camera, not a world z: a cursor at z 0
        // and a camera at z -10 give 10.
        Vector3 world =
            cam->ScreenToWorldPoint({mouse.x, mouse.y, at.z - cam->transform().position().z});
        // Puts the exact depth back, so rounding in the conversion cannot make the cursor drift in
        // z frame by frame.
        world.z = at.z;
        CachedTransform->SetPosition(world);
    }
    ClampPosition();
}

void MenuMouseCursorLogic::SteerByGamepad() {
    using BrimoLib::UI::Gamepad::GamepadSettings;
    // The right stick: the left one moves the key navigation's selection.
    const Vector2 stick(engine::Input::GetAxis(GamepadSettings::RightStickHorizontal),
                        engine::Input::GetAxis(GamepadSettings::RightStickVertical));
    // Rest needs both axes within the threshold. At (0.05, 0.5) the stick counts as pushed, and
    // the small horizontal part is used too.
    if (std::fabs(stick.x) <= GamepadSettings::StickThreshold &&
        std::fabs(stick.y) <= GamepadSettings::StickThreshold)
        return;
    engine::InputState& input = engine::Input::state();
    // Real time: the pause menu steers it too.
    const Vector2 to = input.mousePosition().xy() +
                       stick * (GamepadCursorSpeed * engine::Time::unscaledDeltaTime());
    // A full push over a 0.02 second frame moves the mouse 900 * 0.02 = 18 pixels. The limit is
    // the last pixel, so x stops at 1919 on a screen 1920 wide.
    input.WarpMouse({std::clamp(to.x, 0.0f, static_cast<float>(input.screenWidth() - 1)),
                     std::clamp(to.y, 0.0f, static_cast<float>(input.screenHeight() - 1))});
}

void IngameMouseCursorLogic::Update() {
    const auto profile = BrimoLib::Commands::CurrentInputProfile();
    // Without a current profile the mouse motion is used unscaled.
    const float sense = profile ? profile->Sense : 1.0f;
    const Vector3 p = CachedTransform->localPosition();
    CachedTransform->SetLocalPosition({p.x + engine::Input::GetAxis("MouseX") * sense,
                                       p.y + engine::Input::GetAxis("MouseY") * sense, 0});
    PointAwayFromPlane();
    ClampPosition();
}

// The cursor lives in the UI camera's world and the plane in the main camera's, so their positions
// can only be compared after each camera has projected its own to screen pixels. If the plane is
// dead or a camera is absent, the cursor keeps its last rotation.
void IngameMouseCursorLogic::PointAwayFromPlane() {
    const Airplane* plane = GameMaster::Plane();
    const engine::Camera* ui = UiCamera();
    const engine::Camera* main = engine::Camera::main();
    if (!plane || !plane->IsAlive() || !ui || !main) return;
    const Vector3 cursor = ui->WorldToScreenPoint(CachedTransform->position());
    const Vector3 planeOnScreen = main->WorldToScreenPoint(plane->transform().position());
    Vector2 d(cursor.x - planeOnScreen.x, cursor.y - planeOnScreen.y);
    d = d.magnitude() < 0.00001f ? Vector2() : d.normalized();
    // The angle runs counterclockwise from the right: a cursor straight above the plane gives (0,
    // 1) and 90 degrees. One on top of the plane gives the zero vector and so 0 degrees.
    CachedTransform->SetRotationZ(engine::Mathf::Atan2Deg(d.y, d.x));
}

void CursorController::Register() {
    engine::Registry::Enum<CursorMode>(
        "CursorMode", {{"Ingame", CursorMode::Ingame}, {"Menu", CursorMode::Menu}});
    engine::Registry::Record<CursorData>("CursorData", [](engine::Fields<CursorData>& f) {
        f.Field("SpriteName", &CursorData::SpriteName);
        f.Field("Hotspot", &CursorData::Hotspot);
    });
    engine::Registry::Register<CursorController>(
        "CursorController", [](engine::Fields<CursorController>& f) {
            f.Inherit<BaseObject>();
            f.Field("Sprite", &CursorController::Sprite);
            f.Field("IngameData", &CursorController::IngameData);
            f.Field("MenuData", &CursorController::MenuData);
        });
}

void CursorController::Awake() {
    engine::Cursor::SetVisible(false);
    if (!ProjectUtils::IsGameScene()) {
        SetMode(CursorMode::Menu);
        return;
    }
    SetMode(CursorMode::Ingame);
    _menuOpened =
        SignalProvider::OnIngameMenuOpenSignal.Connect([this] { SetMode(CursorMode::Menu); });
    _menuClosed =
        SignalProvider::OnIngameMenuCloseSignal.Connect([this] { SetMode(CursorMode::Ingame); });
}

// Sets the engine's lock state directly and leaves _lockState alone, so Update restores the mode's
// lock once the controller is enabled again.
void CursorController::OnDisable() {
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
    engine::Cursor::SetVisible(true);
}

// The connected handlers captured this, so they must be cut before the controller is gone.
void CursorController::OnDestroy() {
    _menuOpened.Disconnect();
    _menuClosed.Disconnect();
}

void CursorController::Update() {
    if (CursorLogic) CursorLogic->Update();
    engine::Cursor::SetLockState(_lockState);
    engine::Cursor::SetVisible(false);
}

// Mode is stored first because SetSprite ends in ScaleCursor, and an override may size by the
// mode. The old strategy is destroyed here, so a strategy must not call this from its own Update.
void CursorController::SetMode(CursorMode mode) {
    Mode = mode;
    engine::Cursor::SetVisible(false);
    switch (mode) {
        case CursorMode::Menu:
            CursorLogic = std::make_unique<MenuMouseCursorLogic>(transform());
            SetSprite(MenuData);
            SetState(engine::CursorLockMode::Confined);
            break;
        case CursorMode::Ingame:
            CursorLogic = std::make_unique<IngameMouseCursorLogic>(transform());
            SetSprite(IngameData);
            SetState(engine::CursorLockMode::Locked);
            break;
    }
}

void CursorController::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

void CursorController::SetState(engine::CursorLockMode lockState) {
    _lockState = lockState;
    engine::Cursor::SetLockState(lockState);
}

void CursorController::SetSprite(const CursorData& data) {
    engine::UISprite* sprite = Sprite.get();
    if (!sprite) return;
    // The picture comes before UpdateCursor, which takes the sprite's natural size from it.
    sprite->SetSprite(data.SpriteName);
    sprite->transform().SetLocalPosition({data.Hotspot.x, data.Hotspot.y, 0});
    UpdateCursor();
}

void CursorController::UpdateCursor() {
    ScaleCursor();
    if (engine::UISprite* sprite = Sprite.get())
        sprite->color = UserSettings::Instance().GetCursorColor();
}

void CursorController::ScaleCursor() {
    ApplyScale(UserSettings::Instance().CursorScale);
}

void CursorController::ApplyScale(float factor) {
    engine::UISprite* sprite = Sprite.get();
    if (!sprite) return;
    // Starts again from the picture's own size; otherwise repeated calls would multiply the
    // factors. A width of 33 at factor 1.5 gives 49.5, cut to 49.
    sprite->MakePixelPerfect();
    sprite->SetDimensions(std::trunc(sprite->width * factor), std::trunc(sprite->height * factor));
}

}  // namespace Skivra
