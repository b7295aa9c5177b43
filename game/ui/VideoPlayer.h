#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class UISprite;
}

namespace Skivra::UI {

// What the start screen needs of a video: prepared before it plays (which may fail), a frame
// rate and a length.
class IVideoPlayer {
public:
    virtual ~IVideoPlayer() = default;
    // Starts getting the clip ready; IsPrepared or HasFailed tells when that is over.
    virtual void Prepare() = 0;
    virtual bool IsPrepared() const = 0;
    virtual bool HasFailed() const = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual float FrameRate() const = 0;
    // Seconds.
    virtual float Length() const = 0;
};

// The intro "video" we ship: a sequence of drawn pictures of the interface atlas, each shown
// for PictureDuration seconds on a sprite, over the clip's real time. A sequence without
// pictures, a picture the atlas lacks, or no sprite to show them on fails to prepare.
class FrameSequencePlayer : public engine::Component, public IVideoPlayer {
public:
    std::vector<std::string> Frames;
    float PictureDuration = 1.0f;
    float ClipFrameRate = 30;
    engine::Handle<engine::UISprite> Target;

    static void Register();

    void Prepare() override;
    bool IsPrepared() const override { return _prepared; }
    bool HasFailed() const override { return _failed; }
    void Play() override;
    void Stop() override { _playing = false; }
    bool IsPlaying() const override { return _playing; }
    float FrameRate() const override { return ClipFrameRate; }
    float Length() const override { return PictureDuration * static_cast<float>(Frames.size()); }
    // The picture shown now (-1 before the first).
    int CurrentFrame() const { return _shown; }

    void Update() override;

private:
    void ShowFrame(int index);

    bool _prepared = false;
    bool _failed = false;
    bool _playing = false;
    float _time = 0;
    int _shown = -1;
};

}  // namespace Skivra::UI
