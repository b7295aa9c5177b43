#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Bool, Trigger, Float, Int };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools: 0 or 1
};

// If / IfNot test a bool (If also a trigger); the others compare a float or int parameter
// with the threshold.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

// From state `from` ("Any": from every other state) to `to` when every condition holds and,
// with hasExitTime, once the state has played exitTime of its clip (1 = once through).
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
};

// A small state machine of frame clips. Each animator owns its states' clips, so events added
// to the playing clip (a plane's five frame events) belong to this animator only. The render
// system advances every animator once per frame after Update; transitions switch at once.
class Animator : public Component {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // the first state when empty
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Switches to a state now, at a fraction of its clip (0: the start). An unknown name logs.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);

    // True once it has entered its first state.
    bool isInitialized() const { return _current >= 0; }
    bool HasState(std::string_view stateName) const { return Find(stateName) >= 0; }
    const AnimatorState* currentState() const;
    std::string currentStateName() const;
    // Seconds into the current state's clip, and in clip lengths (counting loops).
    float currentTime() const { return _time; }
    float normalizedTime() const;
    // The clip of the current state (layer 0); null before the first state.
    AnimationClip* currentClip();
    // Every clip of the animator's states.
    std::vector<AnimationClip*> animationClips();

    // Advances by dt seconds of its clock: events, transitions, then the pose.
    void Advance(float dt);
    static void AdvanceAll(float deltaTime, float unscaledDeltaTime);

    void OnEnable() override;
    void OnDisable() override;
    ~Animator() override;

    static void Register();

private:
    int Find(std::string_view stateName) const;
    int FindParameter(std::string_view name) const;
    void Enter(int state, float normalizedTime);
    bool Holds(const AnimatorTransition& transition) const;
    void ResetParameters();

    std::vector<float> _values;  // one per parameter
    int _current = -1;
    float _time = 0;
    int _cycles = 0;
    bool _fresh = false;
    bool _listed = false;
};

}  // namespace engine
