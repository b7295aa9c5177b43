#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

// Transform setters, 2D look-at and turning maths and small conveniences shared by the game.
// Angles are degrees about the screen axis (z).
class Utils {
public:
    Utils() = delete;

    static void SetPositionX(engine::Transform& t, float v);
    static void SetPositionY(engine::Transform& t, float v);
    static void SetPositionZ(engine::Transform& t, float v);
    static void SetLocalPositionX(engine::Transform& t, float v);
    static void SetLocalPositionY(engine::Transform& t, float v);
    static void SetLocalPositionZ(engine::Transform& t, float v);
    // World position (p.x, p.y, current z).
    static void SetPosition2D(engine::Transform& t, engine::Vector2 p);
    // Local angles (current x, current y, z).
    static void SetAngle(engine::Transform& t, float z);
    static void SetScaleX(engine::Transform& t, float f);

    // The angle from looker to target, minus angleShift.
    static float LookAt2D(engine::Vector2 lookerPos, engine::Vector2 targetPos, float angleShift);
    static float LookAt2D(const engine::Transform& t, engine::Vector2 targetPos, float angleShift);
    // t's world angle turned towards the target by rotateSpeed × (fixed step or frame time)
    // of the way, along the shorter arc.
    static float GetLookRotation(const engine::Transform& transf, engine::Vector2 targetPos,
                                 float rotateSpeed, float angleShift, bool isFixedtTime);
    static void LookAt(engine::Transform& t, engine::Vector2 targetPos, float rotateSpeed,
                       float angleShift);
    // The body turns (a rotation move for its next step) to GetLookRotation's angle.
    static void PhysLookAt(engine::Vector2 targetPos, engine::Rigidbody2D& rBody,
                           const engine::Transform& transf, float rotateSpeed, float angleShift,
                           bool isFixedtTime);
    // +1 when t's up axis turns counter-clockwise towards the target, else -1.
    static float GetAngleDirection(const engine::Transform& t, engine::Vector2 targetPos);
    static void RotateTowards(engine::Transform& t, engine::Vector2 targetPos, float speed,
                              float angleShift);

    // The body's rotation moves by the turn direction × speed × fixed step.
    static void PhysRotateTowards(engine::Vector2 targetPos, engine::Rigidbody2D& body, float speed,
                                  float angleShift);

    static bool Threshold(float value, float border);
    static engine::Color SetAlpha(engine::Color c, float a);
    // The position of the highest set bit of a positive value, from 1 (8 -> 4); 0 for 0: a
    // single-layer mask's layer index + 1.
    static int GetLayerNumber(int value);
    // The world point where the main camera's ray through the screen point meets the plane
    // through planePosition that faces the camera (the camera looks along +z); the zero
    // vector when there is no main camera or the ray never meets the plane.
    static engine::Vector3 ScreenPointOnPlane(engine::Vector3 screenPoint,
                                              engine::Vector3 planePosition);
    // Gives the widget its picture's own size, then shrinks it to fit width (the height
    // following) and then height (the width following); a widget that fits stays as it is.
    static void FitUiWidget(engine::UIWidget& widget, float width, float height);
    // Adds a UI sprite to destination showing what source shows: its sprite, size, aspect
    // mode and depth; destination also takes source's object name.
    static engine::UISprite& CopyUISprite(engine::GameObject& destination,
                                          const engine::UISprite& source);
    // Plays every UI tween on the object forward, or backward.
    static void PlayTweensForward(engine::GameObject& obj);
    static void PlayTweensReverse(engine::GameObject& obj);

    // The active scene's name in lower case.
    static std::string GetSceneName();
    // "2) name", "3) name", ... for the connected controllers with a name.
    static std::vector<std::string> GetJoystickNames();
    static std::vector<std::string> GetJoystickNames(const std::vector<std::string>& connected);
    // True when one of the keys goes down this frame while the other is held.
    static bool GetInputCombination(engine::KeyCode key1, engine::KeyCode key2);
    static bool IsPlaying();
    // Asks the engine to quit (it does not start again).
    static void RestartApplication();

    template <class T>
    static std::vector<T> RemoveAt(const std::vector<T>& array, int index) {
        std::vector<T> out;
        out.reserve(array.size());
        for (int i = 0; i < static_cast<int>(array.size()); ++i)
            if (i != index) out.push_back(array[static_cast<std::size_t>(i)]);
        return out;
    }
};
