#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/AnimationClip.h"

namespace engine {

// One clip's playback inside an Animation: set its time, enable it and Sample the animation
// to pose the object by hand (a button's wave keeps moving in a paused menu this way).
struct AnimationState {
    std::string name;
    const AnimationClip* clip = nullptr;
    float time = 0;
    float speed = 1;
    float weight = 1;
    bool enabled = false;

    float length() const { return clip ? clip->length : 0; }
    float normalizedTime() const { return length() > 0 ? time / length() : 0; }
};

// The simple clip player: named clips, one playing at a time on game time, or posed by hand.
class Animation : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string clip;  // the clip played automatically; the first when empty
    bool playAutomatically = true;

    // The state of a clip by name; null when there is none.
    AnimationState* operator[](std::string_view name) { return GetState(name); }
    AnimationState* GetState(std::string_view name);
    AnimationClip* GetClip(std::string_view name);

    // Plays a clip from its start, stopping the others; false when it does not exist.
    bool Play(std::string_view name = {});
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;
    // Poses the object as every enabled state says, now.
    void Sample();

    // Advances the playing clips by dt (the render system does this every frame).
    void Advance(float dt);
    static void AdvanceAll(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Animation() override;

    static void Register();

private:
    void BuildStates();

    std::deque<AnimationState> _states;  // stable addresses
    bool _listed = false;
};

}  // namespace engine
