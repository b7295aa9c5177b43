#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace engine {

// How a transform moved in the physics steps is drawn between them.
enum class InterpolationMode {
    Interpolate,  // between its two latest step poses (up to one step behind)
    Extrapolate,  // ahead of its latest step pose along the latest step's motion
};

// Smooth drawing of what moves in the physics steps. Steps come at their own rate (50 a
// second) and frames at another (60 in a window), so something that only moves in the steps
// would be drawn standing still in one frame and jumping in the next. A registered transform
// is drawn at the pose the frame reaches between its latest two steps (the share of a step
// the loop has accumulated past the latest one).
//
// Only the drawing sees it: right before the render systems draw, the drawn poses are written
// into the transforms, and right after, the simulated poses come back bit for bit, so game
// code, physics and queries never see a drawn pose. A transform moved outside the steps (a
// teleport, a move in Update) is drawn where it is. Followers are objects that game code moves
// after a body every frame: they are drawn shifted by as much as the body's drawing is.
//
// Off by default (headless runs draw the simulated poses); the application turns it on for
// windowed runs.
class Interpolation {
public:
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    // Registers a transform (again: updates its mode). A component adds its transform in
    // OnEnable and removes it in OnDisable.
    void Add(Transform& transform, InterpolationMode mode);
    void AddFollower(Transform& transform, Transform& followed);
    void Remove(const Transform& transform);
    bool Contains(const Transform& transform) const;

    // The loop's calls: around every physics step, then around the drawing.
    void BeginStep();
    void EndStep();
    // `alpha` is the share of a step the frame has reached past the latest step, in [0, 1].
    void ApplyDrawnPoses(float alpha);
    void RestoreSimulatedPoses();

private:
    struct Pose {
        Vector3 position;
        Vector3 euler;
        bool operator==(const Pose&) const = default;
    };
    struct Entry {
        Transform* transform;
        Handle<Transform> alive;
        InterpolationMode mode = InterpolationMode::Interpolate;
        bool follower = false;
        Handle<Transform> followed;
        Pose from, to, simulated;
        Vector3 simulatedWorld;  // the world position before drawing
        Vector3 drawnShift;      // how far the drawing moved it, in the world
        bool hasFrom = false, hasTo = false, applied = false;
    };
    static Pose PoseOf(const Transform& t);
    static void SetPose(Transform& t, const Pose& pose);
    Entry* Find(const Transform& transform);
    const Entry* FindShift(const Transform& transform) const;

    std::vector<Entry> _entries;
    bool _enabled = false;
};

// Draws its object between physics steps: for objects that game code moves in FixedUpdate
// (a camera that follows the plane in the physics step). With `follow` set, for objects that
// game code moves after a body every frame (in Update or LateUpdate): they are drawn shifted
// as the followed body's drawing is, so they stay with it on screen. Bodies interpolate
// through their own `interpolation` field.
class Interpolator : public Component {
public:
    Handle<Transform> follow;

    // Sets `follow` (null: the object moves in the steps itself) and takes it up at once.
    void Follow(Transform* target);

    static void Register();
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
