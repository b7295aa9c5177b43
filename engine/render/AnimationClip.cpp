/*
 * Poses a game object and its children from a clip's frames and curves, and sends the clip's timed
 * events. Posing and events are separate paths: SampleAnimation sets sprites and properties for a
 * time and sends nothing, while AdvanceClip moves a time forward and sends events through
 * SendEvents but leaves the pose alone. A caller therefore advances first and then samples at the
 * returned time. The clip holds no playback position; the time, the fresh flag and the loop count
 * belong to the caller.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

void AnimationClip::AddEvent(AnimationEvent event) {
    // upper_bound finds the first event later than the new one, so equal times keep adding order:
    // with events at 0.2, 0.5 and 0.5, another 0.5 goes in at index 3. The search relies on the
    // list being in time order already.
    auto at = std::upper_bound(events.begin(), events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, std::move(event));
}

float AnimationClip::WrapTime(float elapsed) const {
    if (length <= 0) return 0;
    if (!loop) return std::clamp(elapsed, 0.0f, length);
    // fmod keeps the sign of its first argument, so a negative time is moved up by one length:
    // with length 1, -0.25 becomes 0.75. A looping clip at exactly its length wraps to 0, where a
    // clamped one stays at the end.
    const float t = std::fmod(elapsed, length);
    return t < 0 ? t + length : t;
}

namespace {
// Null when the path leads to no child; SampleAnimation then skips that frame track or curve and
// carries on with the rest.
GameObject* Target(GameObject& root, std::string_view path) {
    if (path.empty()) return &root;
    Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Writes one sampled value to the object. Vectors and colours are read, changed in one component
// and written back, so separate curves can drive x and y without disturbing each other. A property
// name that matches no branch is ignored without a message.
void Apply(GameObject& target, std::string_view property, float v) {
    Transform& t = target.transform();
    auto axis = [](std::string_view p, std::string_view prefix) -> int {
        // The name must be the prefix, a dot and one letter: "localPosition.y" has 13 + 2
        // characters and gives 1. Anything else gives -1, so the next branch is tried.
        if (p.size() != prefix.size() + 2 || p.substr(0, prefix.size()) != prefix ||
            p[prefix.size()] != '.')
            return -1;
        const char c = p.back();
        return c == 'x' ? 0 : c == 'y' ? 1 : c == 'z' ? 2 : -1;
    };
    auto set = [](Vector3 vec, int i, float value) {
        (i == 0 ? vec.x : i == 1 ? vec.y : vec.z) = value;
        return vec;
    };
    if (int i = axis(property, "localPosition"); i >= 0) {
        t.SetLocalPosition(set(t.localPosition(), i, v));
    } else if (int j = axis(property, "localScale"); j >= 0) {
        t.SetLocalScale(set(t.localScale(), j, v));
    } else if (property == "localEulerAngles.z") {
        Vector3 e = t.localEulerAngles();
        e.z = v;
        t.SetLocalEulerAngles(e);
    } else if (property.size() == 7 && property.substr(0, 6) == "color.") {
        auto channel = [&](Color c) {
            switch (property[6]) {
                case 'r':
                    c.r = v;
                    break;
                case 'g':
                    c.g = v;
                    break;
                case 'b':
                    c.b = v;
                    break;
                case 'a':
                    c.a = v;
                    break;
                default:
                    break;
            }
            return c;
        };
        if (auto* s = target.GetComponent<SpriteRenderer>()) s->color = channel(s->color);
        if (auto* m = target.GetComponent<TextMesh>()) m->color = channel(m->color);
    } else if (property == "active") {
        // Curves are applied on every sample, so SetActive is called only when the state really
        // changes. The renderer's switch below works the same way.
        if (target.activeSelf() != (v > 0.5f)) target.SetActive(v > 0.5f);
    } else if (property == "enabled") {
        if (auto* r = target.GetComponent<Renderer>(); r && r->enabled() != (v > 0.5f)) {
            r->SetEnabled(v > 0.5f);
        }
    }
}
// One line per object and handler name, however often the clip loops.
void ReportNoReceiver(const GameObject& root, const AnimationEvent& e) {
    static std::set<std::pair<int, std::string>> reported;
    // Limits how far the set can grow; past this size, further missing receivers are no longer
    // logged.
    if (reported.size() > 1000) return;
    if (reported.emplace(root.GetInstanceID(), e.functionName).second) {
        Log::Warning("AnimationEvent " + e.functionName + " on " + root.name() +
                     " has no receiver");
    }
}
}  // namespace

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    const float t = WrapTime(time);
    if (!frames.empty()) {
        if (GameObject* target = Target(root, spritePath)) {
            if (auto* renderer = target->GetComponent<SpriteRenderer>()) {
                // Starting from the front frame means a time before the first frame still shows a
                // sprite. The loop keeps the last match in list order, so frames must be sorted by
                // time: with frames at 0, 0.1 and 0.2, time 0.15 shows the second.
                const SpriteFrame* shown = &frames.front();
                for (const SpriteFrame& f : frames) {
                    if (f.time <= t) shown = &f;
                }
                renderer->sprite = shown->sprite;
            }
        }
    }
    for (const CurveBinding& curve : curves) {
        // A curve without keys leaves its property as it is instead of forcing a value on it.
        if (curve.keys.empty()) continue;
        if (GameObject* target = Target(root, curve.path)) {
            Apply(*target, curve.property, Evaluate(curve.keys, t, 0));
        }
    }
}

int AnimationClip::SendEvents(GameObject& root, float from, float to, bool includeEnd) const {
    // Copied first: a handler may add events to this very clip.
    std::vector<AnimationEvent> due;
    for (const AnimationEvent& e : events) {
        // The half-open range lets consecutive steps share a boundary: an event at 0.5 is left out
        // of [0.4, 0.5) and sent by [0.5, 0.6).
        if ((e.time >= from && e.time < to) || (includeEnd && e.time == to)) due.push_back(e);
    }
    // A handler may destroy the object, so the handle is tested before each message.
    Handle<GameObject> alive(&root);
    for (const AnimationEvent& e : due) {
        if (!alive) break;
        if (!root.SendMessage(e.functionName, MessageArg(e.intParameter)))
            ReportNoReceiver(root, e);
    }
    return static_cast<int>(due.size());
}

float AdvanceClip(const AnimationClip& clip, GameObject& root, float time, float dt, bool fresh,
                  int& cycles) {
    // Without a length there is no time to move through and nothing to divide by, so the time
    // stays 0.
    if (clip.length <= 0) {
        if (fresh) clip.SendEvents(root, 0, 0, true);
        return 0;
    }
    // A zero or negative step never moves the time back.
    if (dt <= 0) {
        if (fresh) clip.SendEvents(root, time, time, true);
        return time;
    }
    float end = time + dt;
    if (!clip.loop) {
        const bool reachesEnd = end >= clip.length;
        end = std::min(end, clip.length);
        // Once the time rests at the end, later steps send nothing, so the end events do not
        // repeat each frame. A clip entered right at its end is still fresh and sends them.
        if (time < clip.length || fresh) clip.SendEvents(root, time, end, reachesEnd);
        return end;
    }
    // A long frame may pass several loops; a hundred is plenty for any real frame.
    for (int guard = 0; end >= clip.length && guard < 100; ++guard) {
        // Each completed loop sends the rest of its events before the time restarts at 0. With
        // length 1, time 0.75 and dt 1.5, this sends [0.75, 1), then [0, 1), and the code below
        // sends [0, 0.25); two cycles are added and 0.25 is returned.
        clip.SendEvents(root, time, clip.length);
        time = 0;
        end -= clip.length;
        ++cycles;
    }
    // Matters only when the guard ran out: the time is folded back into the clip, and the loops
    // beyond the hundredth send no events and are not counted.
    end = std::fmod(end, clip.length);
    clip.SendEvents(root, time, end);
    return end;
}

void AnimationClip::Register() {
    Registry::Record<AnimationEvent>("AnimationEvent", [](Fields<AnimationEvent>& f) {
        f.Field("time", &AnimationEvent::time);
        f.Field("functionName", &AnimationEvent::functionName);
        f.Field("intParameter", &AnimationEvent::intParameter);
    });
    Registry::Record<SpriteFrame>("SpriteFrame", [](Fields<SpriteFrame>& f) {
        f.Field("time", &SpriteFrame::time);
        f.Field("sprite", &SpriteFrame::sprite);
    });
    Registry::Record<CurveBinding>("CurveBinding", [](Fields<CurveBinding>& f) {
        f.Field("path", &CurveBinding::path);
        f.Field("property", &CurveBinding::property);
        // Keys are read by ReadKeys, passed in as this field's own reader.
        f.Field("keys", &CurveBinding::keys, ReadKeys);
    });
    Registry::Record<AnimationClip>("AnimationClip", [](Fields<AnimationClip>& f) {
        f.Field("name", &AnimationClip::name);
        f.Field("length", &AnimationClip::length);
        f.Field("loop", &AnimationClip::loop);
        f.Field("spritePath", &AnimationClip::spritePath);
        f.Field("frames", &AnimationClip::frames);
        f.Field("curves", &AnimationClip::curves);
        f.Field("events", &AnimationClip::events);
    });
}

}  // namespace engine
