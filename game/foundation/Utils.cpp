/*
 * Sets single coordinates of transforms, turns objects towards 2D points and offers small helpers
 * for input, UI and the camera. The functions keep no state: a turn reads the current angle and
 * moves it one step, so a caller repeats it until the object faces its target. LookAt and
 * PhysLookAt ease in through GetLookRotation, covering a share of the remaining angle, while
 * RotateTowards and PhysRotateTowards go at a steady rate to the side GetAngleDirection picks. The
 * Phys variants hand the angle to the rigid body instead of writing the transform.
 */
#include "game/foundation/Utils.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Format.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/UITweener.h"

using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Sets one coordinate of a transform's world or local position, keeping the others.
void SetCoordinate(Transform& t, float Vector3::*axis, float v, bool local) {
    Vector3 p = local ? t.localPosition() : t.position();
    p.*axis = v;
    local ? t.SetLocalPosition(p) : t.SetPosition(p);
}

}  // namespace

void Utils::SetPositionX(Transform& t, float v) {
    SetCoordinate(t, &Vector3::x, v, false);
}
void Utils::SetPositionY(Transform& t, float v) {
    SetCoordinate(t, &Vector3::y, v, false);
}
void Utils::SetPositionZ(Transform& t, float v) {
    SetCoordinate(t, &Vector3::z, v, false);
}
void Utils::SetLocalPositionX(Transform& t, float v) {
    SetCoordinate(t, &Vector3::x, v, true);
}
void Utils::SetLocalPositionY(Transform& t, float v) {
    SetCoordinate(t, &Vector3::y, v, true);
}
void Utils::SetLocalPositionZ(Transform& t, float v) {
    SetCoordinate(t, &Vector3::z, v, true);
}
void Utils::SetPosition2D(Transform& t, Vector2 p) {
    t.SetPosition({p.x, p.y, t.position().z});
}
void Utils::SetAngle(Transform& t, float z) {
    const Vector3 e = t.localEulerAngles();
    t.SetLocalEulerAngles({e.x, e.y, z});
}
void Utils::SetScaleX(Transform& t, float f) {
    const Vector3 s = t.localScale();
    t.SetLocalScale({f, s.y, s.z});
}

// A target straight above the looker is at 90 degrees, so a shift of 90 gives 0, which suits a
// picture drawn pointing up. The result is not wrapped: a target at (-1, -1) from the looker is at
// -135, and a shift of 90 makes that -225.
float Utils::LookAt2D(Vector2 lookerPos, Vector2 targetPos, float angleShift) {
    return engine::Mathf::Atan2Deg(targetPos.y - lookerPos.y, targetPos.x - lookerPos.x) -
           angleShift;
}
float Utils::LookAt2D(const Transform& t, Vector2 targetPos, float angleShift) {
    return LookAt2D(t.position().xy(), targetPos, angleShift);
}

// rotateSpeed times the step is a fraction of the remaining angle, not degrees. At speed 5 and a
// step of 0.02 s it is 0.1, so a gap of 90 degrees closes by 9, then by 8.1, slowing as it nears
// the target.
float Utils::GetLookRotation(const Transform& transf, Vector2 targetPos, float rotateSpeed,
                             float angleShift, bool isFixedtTime) {
    // The flag has to match the caller's loop, or the turning speed would vary with the frame
    // rate.
    const float dt = isFixedtTime ? engine::Time::fixedDeltaTime() : engine::Time::deltaTime();
    return engine::Mathf::SlerpAngle(transf.rotationZ(), LookAt2D(transf, targetPos, angleShift),
                                     rotateSpeed * dt);
}

void Utils::LookAt(Transform& t, Vector2 targetPos, float rotateSpeed, float angleShift) {
    t.SetRotationZ(GetLookRotation(t, targetPos, rotateSpeed, angleShift, false));
}

// The turn starts from transf's angle, not the body's own rotation, so the two should belong to
// the same object.
void Utils::PhysLookAt(Vector2 targetPos, engine::Rigidbody2D& rBody, const Transform& transf,
                       float rotateSpeed, float angleShift, bool isFixedtTime) {
    rBody.MoveRotation(GetLookRotation(transf, targetPos, rotateSpeed, angleShift, isFixedtTime));
}

float Utils::GetAngleDirection(const Transform& t, Vector2 targetPos) {
    const Vector3 p = t.position();
    const Vector3 up = t.up();
    // The sign of the 2D cross product of the up axis and the direction to the target. With up (0,
    // 1) and a target one unit to the left, it is 0 * 0 - (-1) * 1 = 1, a counter-clockwise turn.
    // A target dead ahead or dead behind gives 0 and counts as +1, so the result is never 0.
    return (targetPos.y - p.y) * up.x - (targetPos.x - p.x) * up.y >= 0 ? 1.0f : -1.0f;
}

void Utils::RotateTowards(Transform& t, Vector2 targetPos, float speed, float /*angleShift*/) {
    t.SetRotationZ(t.rotationZ() +
                   GetAngleDirection(t, targetPos) * speed * engine::Time::deltaTime());
}

void Utils::PhysRotateTowards(Vector2 targetPos, engine::Rigidbody2D& body, float speed,
                              float /*angleShift*/) {
    const float direction = GetAngleDirection(body.transform(), targetPos);
    body.MoveRotation(body.rotation() + direction * speed * engine::Time::fixedDeltaTime());
}

// Compares the size without the sign: with a border of 0.3, -0.5 passes and 0.3 itself does not.
bool Utils::Threshold(float value, float border) {
    return std::fabs(value) > border;
}

engine::Color Utils::SetAlpha(engine::Color c, float a) {
    return c.WithAlpha(a);
}

int Utils::GetLayerNumber(int value) {
    int n = 0;
    // Counts the shifts until no bit is left, so with several bits set the highest decides: 5
    // (binary 101) gives 3. Negative values are turned into 0 first and skip the loop.
    for (unsigned v = value > 0 ? static_cast<unsigned>(value) : 0u; v; v >>= 1) ++n;
    return n;
}

std::string Utils::GetSceneName() {
    engine::World* world = engine::World::Current();
    // Without a current world there is no scene to ask, and the name is empty.
    if (!world) return {};
    return engine::ToLower(world->scenes().GetActiveScene().name());
}

std::vector<std::string> Utils::GetJoystickNames(const std::vector<std::string>& connected) {
    std::vector<std::string> out;
    int number = 2;  // the game has always numbered its controllers from 2
    // Entries without a name are skipped and use up no number: "Pad", "", "Stick" become "2) Pad"
    // and "3) Stick". The number therefore does not tell the entry's index in the connected list.
    for (const std::string& name : connected)
        if (!name.empty()) out.push_back(engine::Format("{0}) {1}", number++, name));
    return out;
}

std::vector<std::string> Utils::GetJoystickNames() {
    return GetJoystickNames(engine::Input::GetJoystickNames());
}

// Either key may come second. Holding both does not repeat the result, since one of them has to go
// down in this very frame.
bool Utils::GetInputCombination(engine::KeyCode key1, engine::KeyCode key2) {
    using engine::Input;
    return (Input::GetKeyDown(key1) && Input::GetKey(key2)) ||
           (Input::GetKeyDown(key2) && Input::GetKey(key1));
}

bool Utils::IsPlaying() {
    return engine::Time::timeScale() > 0;
}

void Utils::RestartApplication() {
    engine::Application::Quit();
}

engine::Vector3 Utils::ScreenPointOnPlane(Vector3 screenPoint, Vector3 planePosition) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return Vector3();
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    // The plane faces the camera's forward axis (+z): it is z = planePosition.z.
    constexpr float Parallel = 1e-6f;
    // A ray running along the plane would make the division below blow up.
    if (std::fabs(ray.direction.z) < Parallel) return Vector3();
    // Solves origin.z + distance * direction.z = plane z. From z = -10 with direction z 1 and the
    // plane at 0, the distance is 10. A negative one means the plane lies behind the ray's start.
    const float distance = (planePosition.z - ray.origin.z) / ray.direction.z;
    if (distance < 0) return Vector3();
    return ray.GetPoint(distance);
}

// A 200 x 100 picture fitted into 100 x 40 has a ratio of 2: the width step makes it 100 x 50,
// then the height step makes it 80 x 40.
void Utils::FitUiWidget(engine::UIWidget& widget, float width, float height) {
    using engine::AspectRatioSource;
    widget.MakePixelPerfect();
    // Taken from the picture's own size, before the shrinking below relies on it; a zero height
    // would divide by zero.
    if (widget.height > 0) widget.aspectRatio = widget.width / widget.height;
    if (widget.width > width) {
        widget.keepAspectRatio = AspectRatioSource::BasedOnWidth;
        widget.SetWidth(width);
    }
    // Reads the height left by the width step, so the second shrink happens only if the first was
    // not enough.
    if (widget.height > height) {
        widget.keepAspectRatio = AspectRatioSource::BasedOnHeight;
        widget.SetHeight(height);
    }
}

// Each call adds another sprite component, and the values are copied once: later changes to source
// do not reach the copy.
engine::UISprite& Utils::CopyUISprite(engine::GameObject& destination,
                                      const engine::UISprite& source) {
    auto& sprite = destination.AddComponent<engine::UISprite>();
    sprite.SetSprite(source.spriteName);
    sprite.width = source.width;
    sprite.height = source.height;
    sprite.keepAspectRatio = source.keepAspectRatio;
    sprite.aspectRatio = source.aspectRatio;
    sprite.depth = source.depth;
    destination.SetName(source.gameObject().name());
    return sprite;
}

void Utils::PlayTweensForward(engine::GameObject& obj) {
    for (engine::UITweener* tween : obj.GetComponents<engine::UITweener>()) tween->PlayForward();
}

void Utils::PlayTweensReverse(engine::GameObject& obj) {
    for (engine::UITweener* tween : obj.GetComponents<engine::UITweener>()) tween->PlayReverse();
}
