#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Keyframes.h"
#include "engine/render/Texture.h"

namespace engine {

class GameObject;

// A call made when a clip's time passes `time`: SendMessage(functionName, intParameter) on
// the animated object.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    int intParameter = 0;
};

struct SpriteFrame {
    float time = 0;
    SpritePtr sprite;
};

// One animated value: `property` of the object at `path` below the animated one ("" is the
// object itself). Properties: "localPosition.x|y|z", "localScale.x|y|z",
// "localEulerAngles.z", "color.r|g|b|a" (its sprite renderer or text mesh), "active" and
// "enabled" (its renderer), the last two switched on above 0.5.
struct CurveBinding {
    std::string path;
    std::string property;
    std::vector<Keyframe> keys;
};

// A timeline of sprite frames, value curves and events. Frames show the last frame whose time
// has come on the sprite renderer at spritePath.
class AnimationClip {
public:
    std::string name;
    float length = 1;
    bool loop = true;
    std::string spritePath;
    std::vector<SpriteFrame> frames;
    std::vector<CurveBinding> curves;
    std::vector<AnimationEvent> events;

    // Adds an event, keeping the list in time order (events at one time keep adding order).
    void AddEvent(AnimationEvent event);
    // Puts the animated objects as they are at `time` (wrapped or clamped to the clip).
    void SampleAnimation(GameObject& root, float time) const;
    // The clip time of an elapsed time: wrapped when looping, clamped otherwise.
    float WrapTime(float elapsed) const;

    // Sends the events whose time lies in [from, to) of clip time; with includeEnd also those
    // at exactly `to` (a clip that reached its end). Returns how many were sent.
    int SendEvents(GameObject& root, float from, float to, bool includeEnd = false) const;

    static void Register();
};

// Plays a clip's time forward by dt from `time`, sending the events it passes and wrapping
// (looping) or stopping at the end. `fresh` includes events exactly at the starting time.
// Returns the new time; `cycles` counts completed loops.
float AdvanceClip(const AnimationClip& clip, GameObject& root, float time, float dt, bool fresh,
                  int& cycles);

}  // namespace engine
