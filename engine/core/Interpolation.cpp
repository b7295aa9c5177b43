/*
 * Draws registered transforms between or ahead of their physics steps by overwriting their local
 * poses for the drawing and putting them back afterwards. BeginStep and EndStep record the poses
 * before and after a step, ApplyDrawnPoses mixes the two by alpha, and RestoreSimulatedPoses
 * undoes that. The restore has to run before the next BeginStep, or a drawn pose would be recorded
 * as a simulated one. Interpolator is the component that enters its own transform in the current
 * world's list when enabled and takes it out when disabled.
 */
#include "engine/core/Interpolation.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

Interpolation::Pose Interpolation::PoseOf(const Transform& t) {
    return {t.localPosition(), t.localEulerAngles()};
}

void Interpolation::SetPose(Transform& t, const Pose& pose) {
    t.SetLocalPosition(pose.position);
    t.SetLocalEulerAngles(pose.euler);
}

// Entries of destroyed transforms stay until the next step, so a new transform at the same
// address must not be taken for them.
Interpolation::Entry* Interpolation::Find(const Transform& transform) {
    for (Entry& e : _entries)
        if (e.transform == &transform && e.alive) return &e;
    return nullptr;
}

// Only an entry with applied set counts, so a body that is drawn where it is passes no shift on to
// its followers.
const Interpolation::Entry* Interpolation::FindShift(const Transform& transform) const {
    for (const Entry& e : _entries)
        if (e.transform == &transform && e.alive && e.applied) return &e;
    return nullptr;
}

void Interpolation::Add(Transform& transform, InterpolationMode mode) {
    // A repeated Add keeps the recorded poses, so a mode change does not lose the motion. A
    // follower entry is replaced instead and has no poses until a step gives it some.
    if (Entry* e = Find(transform); e && !e->follower) {
        e->mode = mode;
        return;
    }
    Remove(transform);
    Entry e;
    e.transform = &transform;
    e.alive = &transform;
    e.mode = mode;
    _entries.push_back(e);
}

void Interpolation::AddFollower(Transform& transform, Transform& followed) {
    Remove(transform);
    Entry e;
    e.transform = &transform;
    e.alive = &transform;
    e.follower = true;
    // The followed transform need not be registered yet: its entry is looked up anew at each
    // drawing.
    e.followed = &followed;
    _entries.push_back(e);
}

void Interpolation::Remove(const Transform& transform) {
    // The raw pointer is only compared here, not followed, so it may belong to a destroyed
    // transform. Dead entries are swept out along the way.
    std::erase_if(_entries, [&](const Entry& e) { return e.transform == &transform || !e.alive; });
}

bool Interpolation::Contains(const Transform& transform) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.transform == &transform && e.alive; });
}

void Interpolation::BeginStep() {
    if (!_enabled) return;
    // The loop below follows the raw pointers unchecked, so dead entries have to go first.
    std::erase_if(_entries, [](const Entry& e) { return !e.alive; });
    // A transform moved since the last step starts from where it was put.
    for (Entry& e : _entries) {
        if (e.follower) continue;
        e.from = PoseOf(*e.transform);
        e.hasFrom = true;
    }
}

void Interpolation::EndStep() {
    if (!_enabled) return;
    for (Entry& e : _entries) {
        // The step itself may have destroyed a transform since BeginStep, hence the second check.
        if (e.follower || !e.alive) continue;
        e.to = PoseOf(*e.transform);
        e.hasTo = true;
        // An entry added during the step has no starting pose. Equal poses give it zero motion, so
        // it is drawn at its step pose.
        if (!e.hasFrom) {
            e.from = e.to;
            e.hasFrom = true;
        }
    }
}

void Interpolation::ApplyDrawnPoses(float alpha) {
    if (!_enabled) return;
    alpha = Mathf::Clamp01(alpha);
    // What moves in the steps first, then the followers, which need its shifts.
    for (const bool followers : {false, true})
        for (Entry& e : _entries) {
            if (e.follower != followers) continue;
            // Cleared first, so that each continue below leaves the entry out of both the follower
            // lookup and the restore.
            e.applied = false;
            if (!e.alive) continue;
            Transform& t = *e.transform;
            const Pose now = PoseOf(t);
            e.simulated = now;
            e.simulatedWorld = t.position();
            if (followers) {
                const Transform* followed = e.followed.get();
                const Entry* leader = followed ? FindShift(*followed) : nullptr;
                if (!leader || leader->drawnShift == Vector3()) continue;
                if (t.IsChildOf(*followed)) continue;  // drawn with it already
                t.SetPosition(e.simulatedWorld + leader->drawnShift);
            } else {
                // Moved outside the steps, or not stepped yet: drawn where it is.
                if (!e.hasTo || now != e.to) continue;
                // t0 in [-1, 0] goes from the step before to the latest; [0, 1] ahead of it.
                const float t0 = e.mode == InterpolationMode::Interpolate ? alpha - 1 : alpha;
                Pose drawn = e.to;
                drawn.position = e.to.position + (e.to.position - e.from.position) * t0;
                // Only z is blended; x and y keep the latest step's angles. The turn takes the
                // short way round: from 350 to 10 is +20, so t0 = -0.5 gives 0, where a plain
                // difference would give 180.
                drawn.euler.z = e.to.euler.z + Mathf::DeltaAngle(e.from.euler.z, e.to.euler.z) * t0;
                if (drawn == now) continue;
                SetPose(t, drawn);
            }
            e.applied = true;
            // Measured from the world position after the write, because the pose written is local
            // and the parents decide how far it moves in the world.
            e.drawnShift = t.position() - e.simulatedWorld;
        }
}

void Interpolation::RestoreSimulatedPoses() {
    // Local poses, so the order does not matter.
    for (Entry& e : _entries) {
        // Entries that were not moved are skipped, so a second call, or one with nothing drawn,
        // changes no transform.
        if (!e.applied) continue;
        e.applied = false;
        e.drawnShift = {};
        if (e.alive) SetPose(*e.transform, e.simulated);
    }
}

void Interpolator::Register() {
    Registry::Register<Interpolator>(
        "Interpolator", [](Fields<Interpolator>& f) { f.Field("follow", &Interpolator::follow); });
}

void Interpolator::Follow(Transform* target) {
    follow = target;
    // OnEnable also serves to register again: Add and AddFollower replace an entry of the other
    // kind, so no OnDisable is needed before it.
    if (isActiveAndEnabled()) OnEnable();
}

void Interpolator::OnEnable() {
    World* world = World::Current();
    if (!world) return;
    if (Transform* followed = follow.get())
        world->interpolation().AddFollower(transform(), *followed);
    else
        world->interpolation().Add(transform(), InterpolationMode::Interpolate);
}

void Interpolator::OnDisable() {
    if (World* world = World::Current()) world->interpolation().Remove(transform());
}

}  // namespace engine
