/*
 * Runs a state machine in which each state plays one clip and named parameters decide when to
 * switch. Enabled animators sit in a shared list that AdvanceAll walks, giving each the clock it
 * asks for. Advance moves the clip time and sends events, then tries the transitions, and poses
 * the object only if no switch took place, because Enter poses it already. Parameters of all types
 * are stored as floats in _values, in the same order as the parameters list, so ResetParameters
 * must have run before setters have any effect.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace engine {

namespace {
// Holds plain pointers that own nothing, so an animator must leave the list before its memory
// goes; OnDisable and the destructor both see to that.
std::vector<Animator*>& Listed() {
    static std::vector<Animator*> list;
    return list;
}
bool IsAny(std::string_view from) {
    return from == "Any" || from == "AnyState" || from.empty();
}
}  // namespace

Animator::~Animator() {
    // Erasing is harmless when the animator has already left the list through OnDisable.
    std::erase(Listed(), this);
}

// Enabling again restarts everything: parameter values set earlier are lost and the clip begins at
// 0.
void Animator::OnEnable() {
    if (!_listed) Listed().push_back(this);
    _listed = true;
    // Like a fresh start: defaults, then the first state.
    ResetParameters();
    int first = defaultState.empty() ? 0 : Find(defaultState);
    if (first < 0) {
        Log::Warning("Animator on " + gameObject().name() + " has no state " + defaultState);
        // A misspelt default state falls back to the first state, so the object still animates.
        first = 0;
    }
    if (!states.empty()) Enter(first, 0);
}

void Animator::OnDisable() {
    std::erase(Listed(), this);
    _listed = false;
}

void Animator::ResetParameters() {
    _values.assign(parameters.size(), 0);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // Triggers start unset whatever their default says; otherwise a transition could fire with
        // nobody having set one.
        if (parameters[i].type != AnimatorParameterType::Trigger)
            _values[i] = parameters[i].defaultValue;
    }
}

int Animator::Find(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

int Animator::FindParameter(std::string_view name) const {
    // Bounding the search by both lists makes the returned index valid in each. Before the values
    // have been set up nothing is found, so setters do nothing and getters return 0 or false, just
    // as for an unknown name.
    for (std::size_t i = 0; i < parameters.size() && i < _values.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = FindParameter(name); i >= 0) _values[i] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const int i = FindParameter(name);
    return i >= 0 && _values[i] > 0.5f;
}
void Animator::SetTrigger(std::string_view name) {
    // A trigger is stored like a bool; the difference is that Advance clears it when a transition
    // that tests it is taken.
    SetBool(name, true);
}
void Animator::ResetTrigger(std::string_view name) {
    SetBool(name, false);
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = FindParameter(name); i >= 0) _values[i] = value;
}
float Animator::GetFloat(std::string_view name) const {
    const int i = FindParameter(name);
    return i >= 0 ? _values[i] : 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    // Whole numbers survive the float storage exactly up to 16,777,216 in size; beyond that,
    // neighbouring values can merge.
    SetFloat(name, static_cast<float>(value));
}
int Animator::GetInteger(std::string_view name) const {
    // Rounds to the nearest whole number, halves away from zero: a stored 2.6 reads as 3, and 2.5
    // does too.
    return static_cast<int>(std::lround(GetFloat(name)));
}

// Makes a state current and poses the object at once. The index must be valid; callers check it
// first. No events are sent here: _fresh tells the next Advance that the starting time has not
// been played yet.
void Animator::Enter(int state, float normalized) {
    _current = state;
    const AnimationClip& clip = states[state].clip;
    // A start beyond one loop is wrapped or clamped by the clip: 2.25 on a looping clip of length
    // 2 gives 4.5 seconds, which wraps to 0.5. The skipped loops do not count, since _cycles
    // starts at 0.
    _time = clip.WrapTime(std::max(0.0f, normalized) * clip.length);
    _cycles = 0;
    _fresh = true;
    clip.SampleAnimation(gameObject(), _time);
}

void Animator::Play(std::string_view stateName, int /*layer*/, float normalizedTime) {
    const int state = Find(stateName);
    if (state < 0) {
        Log::Warning("Animator on " + gameObject().name() + " has no state " +
                     std::string(stateName));
        return;
    }
    // Sizes the values when Play comes before they were set up or after the parameters list
    // changed length. This resets every parameter to its default.
    if (_values.size() != parameters.size()) ResetParameters();
    // Playing the state that is already current starts it over.
    Enter(state, normalizedTime);
}

const AnimatorState* Animator::currentState() const {
    // The states list is public and can shrink, so the index is checked against its present size,
    // not only against -1.
    return _current >= 0 && _current < static_cast<int>(states.size()) ? &states[_current]
                                                                       : nullptr;
}

std::string Animator::currentStateName() const {
    const AnimatorState* s = currentState();
    return s ? s->name : std::string();
}

float Animator::normalizedTime() const {
    const AnimatorState* s = currentState();
    if (!s || s->clip.length <= 0) return 0;
    // Three completed loops and 0.5 seconds into a clip of length 2 give 3.25. A clip that does
    // not loop never adds cycles, so it stops at 1.
    return _cycles + _time / s->clip.length;
}

AnimationClip* Animator::currentClip() {
    return _current >= 0 && _current < static_cast<int>(states.size()) ? &states[_current].clip
                                                                       : nullptr;
}

std::vector<AnimationClip*> Animator::animationClips() {
    std::vector<AnimationClip*> clips;
    // The pointers lead into the states vector and become invalid when it reallocates, for example
    // after a state is added.
    for (AnimatorState& s : states) clips.push_back(&s.clip);
    return clips;
}

// Exit time and conditions must all hold. With an exit time and no conditions, the time alone
// decides: a clip that does not loop comes to rest at exactly 1, which satisfies the default
// exitTime of 1.
bool Animator::Holds(const AnimatorTransition& t) const {
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    if (t.conditions.empty() && !t.hasExitTime) return false;  // would fire every frame
    for (const AnimatorCondition& c : t.conditions) {
        const int i = FindParameter(c.parameter);
        // A condition on an unknown parameter blocks its transition, even for IfNot or NotEqual.
        if (i < 0) return false;
        const float v = _values[i];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v > 0.5f;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v <= 0.5f;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // An exact comparison, which suits integers because they are stored as whole
                // floats; a computed float may miss the threshold by a rounding error.
                ok = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Advance(float dt) {
    if (_current < 0 || _current >= static_cast<int>(states.size())) return;
    Handle<Animator> self(this);
    const int playing = _current;
    const AnimatorState& state = states[playing];
    // Both speeds multiply: dt 0.02 with animator speed 2 and state speed 0.5 stays 0.02. A result
    // of zero or less holds the clip still.
    const float step = dt * speed * state.speed;
    _time = AdvanceClip(state.clip, gameObject(), _time, step, _fresh, _cycles);
    // An event handler may have destroyed the object or switched the state itself.
    if (!self || _current != playing) return;
    _fresh = false;

    const std::string& name = states[_current].name;
    // List order is priority: the first transition that holds and has a known target wins, and at
    // most one is taken per call.
    for (const AnimatorTransition& t : transitions) {
        // An "Any" transition skips the state it leads to, or it would restart that state for as
        // long as its conditions hold. A transition that names the same state in both from and to
        // does restart it.
        if (IsAny(t.from) ? t.to == name : t.from != name) continue;
        if (!Holds(t)) continue;
        const int target = Find(t.to);
        // The target is looked up before triggers are cleared, so a transition to an unknown state
        // uses up no trigger and the search goes on.
        if (target < 0) continue;
        for (const AnimatorCondition& c : t.conditions) {
            const int i = FindParameter(c.parameter);
            // Only the triggers tested by the taken transition are cleared; others stay set until
            // a transition uses them or ResetTrigger is called.
            if (i >= 0 && parameters[i].type == AnimatorParameterType::Trigger) _values[i] = 0;
        }
        // The new clip starts at 0; time by which the old clip ran past the exit point is not
        // carried over.
        Enter(target, 0);
        return;
    }
    states[_current].clip.SampleAnimation(gameObject(), _time);
}

void Animator::AdvanceAll(float deltaTime, float unscaledDeltaTime) {
    // Event handlers can enable, disable or destroy animators during the walk, which changes the
    // list, so the loop runs over a copy. Handles reveal the destroyed ones and _listed the
    // disabled ones; animators enabled meanwhile wait for the next call.
    const std::vector<Animator*> snapshot = Listed();
    std::vector<Handle<Animator>> handles(snapshot.begin(), snapshot.end());
    for (const Handle<Animator>& h : handles) {
        Animator* a = h.get();
        if (!a || !a->_listed) continue;
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime
                                                                     : deltaTime);
    }
}

void Animator::Register() {
    Registry::Enum<AnimatorParameterType>("AnimatorParameterType",
                                          {{"Bool", AnimatorParameterType::Bool},
                                           {"Trigger", AnimatorParameterType::Trigger},
                                           {"Float", AnimatorParameterType::Float},
                                           {"Int", AnimatorParameterType::Int}});
    Registry::Enum<AnimatorConditionMode>("AnimatorConditionMode",
                                          {{"If", AnimatorConditionMode::If},
                                           {"IfNot", AnimatorConditionMode::IfNot},
                                           {"Greater", AnimatorConditionMode::Greater},
                                           {"Less", AnimatorConditionMode::Less},
                                           {"Equals", AnimatorConditionMode::Equals},
                                           {"NotEqual", AnimatorConditionMode::NotEqual}});
    Registry::Enum<AnimatorUpdateMode>("AnimatorUpdateMode",
                                       {{"Normal", AnimatorUpdateMode::Normal},
                                        {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
    Registry::Record<AnimatorParameter>("AnimatorParameter", [](Fields<AnimatorParameter>& f) {
        f.Field("name", &AnimatorParameter::name);
        f.Field("type", &AnimatorParameter::type);
        // The registered name is "default", which cannot be a member name because it is a C++
        // keyword.
        f.Field("default", &AnimatorParameter::defaultValue);
    });
    Registry::Record<AnimatorCondition>("AnimatorCondition", [](Fields<AnimatorCondition>& f) {
        f.Field("parameter", &AnimatorCondition::parameter);
        f.Field("mode", &AnimatorCondition::mode);
        f.Field("threshold", &AnimatorCondition::threshold);
    });
    Registry::Record<AnimatorTransition>("AnimatorTransition", [](Fields<AnimatorTransition>& f) {
        f.Field("from", &AnimatorTransition::from);
        f.Field("to", &AnimatorTransition::to);
        f.Field("conditions", &AnimatorTransition::conditions);
        f.Field("hasExitTime", &AnimatorTransition::hasExitTime);
        f.Field("exitTime", &AnimatorTransition::exitTime);
    });
    Registry::Record<AnimatorState>("AnimatorState", [](Fields<AnimatorState>& f) {
        f.Field("name", &AnimatorState::name);
        f.Field("clip", &AnimatorState::clip);
        f.Field("speed", &AnimatorState::speed);
    });
    Registry::Register<Animator>("Animator", [](Fields<Animator>& f) {
        f.Field("parameters", &Animator::parameters);
        f.Field("states", &Animator::states);
        f.Field("transitions", &Animator::transitions);
        f.Field("defaultState", &Animator::defaultState);
        f.Field("speed", &Animator::speed);
        f.Field("updateMode", &Animator::updateMode);
    });
}

}  // namespace engine
