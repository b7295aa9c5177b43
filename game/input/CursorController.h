#pragma once

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector.h"
#include "engine/render/Window.h"
#include "game/elements/BaseObject.h"

namespace engine {
class Camera;
class UISprite;
}  // namespace engine

namespace Skivra {

// The picture of one cursor mode: the atlas sprite, and the sprite widget's local offset that
// puts the picture's hotspot on the cursor's position.
struct CursorData {
    std::string SpriteName;
    engine::Vector2 Hotspot;
};

enum class CursorMode { Ingame = 0, Menu = 1 };

// How the cursor moves in one mode. The cursor is an interface object: its position is in
// the world of the UI camera that draws it.
class CursorLogicBase {
public:
    explicit CursorLogicBase(engine::Transform& cursor) : CachedTransform(&cursor) {}
    virtual ~CursorLogicBase() = default;

    engine::Transform* CachedTransform;

    virtual void Update() = 0;
    // Keeps the cursor on the screen of its UI camera (nothing without one).
    virtual void ClampPosition();

protected:
    // The camera that draws the cursor, or null.
    engine::Camera* UiCamera() const;
};

// Menus: the cursor sits where the mouse is. A gamepad's right stick moves the mouse (the
// interface's pointer), so the cursor can be steered and the confirm button clicks what it
// points at.
class MenuMouseCursorLogic : public CursorLogicBase {
public:
    // Screen pixels a second with the stick pushed all the way.
    static constexpr float GamepadCursorSpeed = 900;

    // Turns the cursor upright.
    explicit MenuMouseCursorLogic(engine::Transform& cursor);
    void Update() override;

private:
    void SteerByGamepad();
};

// Play: relative mouse motion times the profile's sensitivity moves the cursor, which turns to
// point away from the level's plane while it is alive.
class IngameMouseCursorLogic : public CursorLogicBase {
public:
    using CursorLogicBase::CursorLogicBase;
    void Update() override;

private:
    void PointAwayFromPlane();
};

// The game's own cursor: hides the system pointer and draws a sprite that follows the mouse in
// menus and the relative mouse motion during play, switching when the in-level menu opens and
// closes; size and tint come from the user settings.
class CursorController : public BaseObject {
public:
    static void Register();

    engine::Handle<engine::UISprite> Sprite;
    CursorData IngameData;
    CursorData MenuData;
    CursorMode Mode = CursorMode::Menu;
    std::unique_ptr<CursorLogicBase> CursorLogic;

    void Awake() override;
    void Update() override;
    // Switched off (the touch and gamepad controls do), it leaves the system pointer free and
    // shown: nothing would draw a cursor for a locked, hidden one.
    void OnDisable() override;
    void OnDestroy() override;

    void SetMode(CursorMode mode);
    // Shows or hides the cursor object.
    void SetActive(bool isActive);
    // Stores the lock mode, which every active controller applies again each frame.
    static void SetState(engine::CursorLockMode lockState);
    static engine::CursorLockMode lockState() { return _lockState; }
    // Applies size and tint again, after the settings changed.
    void UpdateCursor();

protected:
    // Resets the sprite to its picture's size and multiplies it by CursorScale.
    virtual void ScaleCursor();
    void ApplyScale(float factor);

private:
    void SetSprite(const CursorData& data);

    static inline engine::CursorLockMode _lockState = engine::CursorLockMode::None;
    engine::Connection _menuOpened;
    engine::Connection _menuClosed;
};

}  // namespace Skivra
