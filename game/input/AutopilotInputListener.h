#pragma once

#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/render/Projection.h"
#include "game/foundation/GameEnums.h"
#include "game/input/InputListenerBase.h"

namespace Skivra {

class Consumable;
class CustomCursorController;
class SceneElement;

// Flies the plane as a player would, from what a player sees: the ground and the enemies in
// the camera's view, the pickups falling in it, the finish flag, the level's goal and the
// marked targets (their markers point at them), and the plane's own gauges and stock. It
// keeps clear of the ground, the ceiling, fliers and falling mines, attacks the nearest enemy
// in view with guns and bombs (diving at ground units and buildings, leading fliers and
// passing over them), repairs and refuels when low, carries the best bombs in stock, sweeps
// the level from end to end when nothing is in view and heads for the finish line when the
// goal is to fly there.
class AutopilotInputListener : public InputListenerBase {
public:
    // The cursor, if any, is switched off.
    AutopilotInputListener(CustomCursorController* cursor, Skivra::Airplane& plane);

    void Update() override;
    void HandleShooting() override;
    void HandleBombs() override;
    void HandleActiveBombSwitch() override;
    void HandleConsumables() override;

    // How often the view is looked over for enemies and pickups (seconds of game time).
    static constexpr float ScanInterval = 0.1f;
    // Height above the ground the plane cruises at and never dives under.
    static constexpr float CruiseHeight = 6;
    static constexpr float SafeHeight = 2.2f;

private:
    struct Target {
        engine::Handle<SceneElement> Element;
        engine::Vector2 Aim;  // the point to shoot at
        engine::Vector2 Velocity;
        bool Flies = false;
    };

    void Look();
    std::optional<Target> ChooseTarget() const;
    bool Prefers(const SceneElement& element) const;
    void Steer();
    // The heading that gets out of the way of a flier or a mine about to hit the plane.
    std::optional<float> Dodge(engine::Vector2 pos);
    void Patrol(engine::Vector2 pos);
    void Attack(const Target& target, engine::Vector2 pos);
    // The heading to turn to, kept off the ground and under the ceiling, the long way round
    // over the top when the turn is a big one.
    void Fly(float headingDeg);
    // The ground's height under x, as the eye tells it (the level's ground, not its art).
    float GroundAt(float x);
    engine::Vector2 Position() const;
    engine::Vector2 Heading() const;
    float HeightAbove();
    void SetGuns(bool on);
    void TryBomb(const Target& target);

    engine::ViewRect _view;
    float _nextScan = 0;
    std::vector<engine::Handle<SceneElement>> _enemies;
    std::vector<engine::Vector2> _pickups;
    std::vector<engine::Handle<Consumable>> _mines;
    std::optional<Target> _target;
    engine::Vector2 _lastTargetPos;
    engine::Handle<SceneElement> _lastTarget;
    int _patrolDirection = 1;
    // After a pass over a ground target the plane climbs away before it turns back.
    bool _extending = false;
    // The way a big turn goes round while it lasts: +1 counterclockwise, -1 clockwise, 0 none.
    int _turnSense = 0;
    bool _gunsOn = false;
    bool _wantGuns = false;
    bool _wantBomb = false;
    bool _wantBoost = false;
    std::optional<engine::Vector2> _finish;
    float _levelLeft = 0, _levelRight = 0;
    float _lastGround = 0;
};

}  // namespace Skivra
