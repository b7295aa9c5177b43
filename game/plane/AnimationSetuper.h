#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace Skivra {

// Binds a sprite animation to the sprites of the chosen skin when it is created: the clip the
// animator plays gets FramesCount events, FrameStep seconds apart, each showing the next
// sprite. The clip's length and looping drive the timing; each animator owns its clip, so the
// events are this object's only.
class AnimationSetuper : public engine::Component {
public:
    virtual int FramesCount() const = 0;
    virtual float FrameStep() const = 0;
    virtual std::string Path() const = 0;
    // FramesCount sprites from Path, in order; fewer at Path repeat from the first.
    virtual std::vector<engine::SpritePtr> LoadSprites() const;

    void Awake() override;
    // The handler of the clip's events.
    void SetSpriteByAnimationEventIdx(int idx);

    const std::vector<engine::SpritePtr>& Sprites() const { return _sprites; }

    static constexpr const char* EventName = "SetSpriteByAnimationEventIdx";

protected:
    engine::Handle<engine::Animator> _animator;
    engine::Handle<engine::SpriteRenderer> _sprRenderer;
    std::vector<engine::SpritePtr> _sprites;
};

// The plane's body: five frames, 0.1 s apart, cycling the skin's first three sprites there
// and back (0, 1, 2, 1, 0).
class AirplaneAnimationSetuper : public AnimationSetuper {
public:
    int FramesCount() const override { return 5; }
    float FrameStep() const override { return 0.1f; }
    std::string Path() const override;
    std::vector<engine::SpritePtr> LoadSprites() const override;

    static void Register();
};

// The propeller: two frames, 0.1 s apart.
class PropellerAnimationSetuper : public AnimationSetuper {
public:
    bool _skinDependent = false;

    int FramesCount() const override { return 2; }
    float FrameStep() const override { return 0.1f; }
    std::string Path() const override;

    static void Register();
};

}  // namespace Skivra
