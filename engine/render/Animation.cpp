/*
 * Plays named clips on a game object by keeping one state (time, speed, enabled) for each clip.
 * Enabled components sit in a shared list that AdvanceAll walks with the frame's time step. Play
 * picks a state, Advance moves its time and poses the object, and Sample poses it without moving
 * time.
 */
#include "engine/render/Animation.h"

#include <algorithm>

#include "engine/core/Handle.h"
#include "engine/core/Reflection.h"

namespace engine {

namespace {
std::vector<Animation*>& Listed() {
    static std::vector<Animation*> list;
    return list;
}
}  // namespace

Animation::~Animation() {
    std::erase(Listed(), this);
}

void Animation::BuildStates() {
    // Only the counts are compared. A rebuild points the states into the clips vector and discards
    // the playback progress held by the old ones.
    if (_states.size() == clips.size()) return;
    _states.clear();
    for (const AnimationClip& c : clips) _states.push_back({c.name, &c});
}

void Animation::Awake() {
    BuildStates();
}

void Animation::OnEnable() {
    BuildStates();
    if (!_listed) Listed().push_back(this);
    _listed = true;
    if (playAutomatically && !clips.empty()) Play(clip);
}

void Animation::OnDisable() {
    std::erase(Listed(), this);
    _listed = false;
}

AnimationState* Animation::GetState(std::string_view name) {
    BuildStates();
    for (AnimationState& s : _states) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

AnimationClip* Animation::GetClip(std::string_view name) {
    for (AnimationClip& c : clips) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    BuildStates();
    // With clips "idle" and "run", an empty name plays the default clip if one is set, otherwise
    // "idle".
    if (name.empty())
        name = clip.empty() && !clips.empty() ? std::string_view(clips.front().name)
                                              : std::string_view(clip);
    AnimationState* state = GetState(name);
    // An unknown name returns before anything is disabled, so the current clip keeps playing.
    if (!state) return false;
    for (AnimationState& s : _states) s.enabled = false;
    state->enabled = true;
    state->time = 0;
    // The first pose is applied at once rather than at the next Advance.
    state->clip->SampleAnimation(gameObject(), 0);
    return true;
}

// Stopping rewinds the states but does not sample them, so the object keeps its current pose.
void Animation::Stop() {
    for (AnimationState& s : _states) {
        s.enabled = false;
        s.time = 0;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled = false;
        s->time = 0;
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const AnimationState& s : _states) {
        if (s.name == name) return s.enabled;
    }
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(_states.begin(), _states.end(),
                       [](const AnimationState& s) { return s.enabled; });
}

void Animation::Sample() {
    BuildStates();
    for (const AnimationState& s : _states) {
        if (s.enabled && s.clip) s.clip->SampleAnimation(gameObject(), s.time);
    }
}

void Animation::Advance(float dt) {
    BuildStates();
    // The component may be destroyed during AdvanceClip; the handle reveals this before the state,
    // which would be gone too, is touched again.
    Handle<Animation> self(this);
    for (AnimationState& s : _states) {
        if (!s.enabled || !s.clip) continue;
        int cycles = 0;
        // Lets the end test below ignore a step in which time ran backwards.
        const float before = s.time;
        s.time = AdvanceClip(*s.clip, gameObject(), s.time, dt * s.speed, false, cycles);
        if (!self) return;
        s.clip->SampleAnimation(gameObject(), s.time);
        // A clip that does not loop stops at its end.
        if (!s.clip->loop && s.time >= s.clip->length && before <= s.time) s.enabled = false;
    }
}

void Animation::AdvanceAll(float deltaTime) {
    // Advancing one animation may enable, disable or destroy others, which changes the list. The
    // copy keeps the loop valid, the handles skip destroyed components, and the listed flag skips
    // disabled ones.
    const std::vector<Animation*> snapshot = Listed();
    std::vector<Handle<Animation>> handles(snapshot.begin(), snapshot.end());
    for (const Handle<Animation>& h : handles) {
        if (Animation* a = h.get(); a && a->_listed) a->Advance(deltaTime);
    }
}

void Animation::Register() {
    Registry::Register<Animation>("Animation", [](Fields<Animation>& f) {
        f.Field("clips", &Animation::clips);
        f.Field("clip", &Animation::clip);
        f.Field("playAutomatically", &Animation::playAutomatically);
    });
}

}  // namespace engine
