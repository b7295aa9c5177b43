/*
 * Plays a list of atlas pictures as if it were a video, choosing the picture from the unscaled
 * time since Play. Prepare must succeed before Play has any effect, and that success also
 * guarantees a list that is not empty and a positive duration, which Update relies on.
 */
#include "game/ui/VideoPlayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UISprite.h"

namespace Skivra::UI {

void FrameSequencePlayer::Register() {
    engine::Registry::Register<FrameSequencePlayer>(
        "FrameSequencePlayer", [](engine::Fields<FrameSequencePlayer>& f) {
            f.Field("Frames", &FrameSequencePlayer::Frames);
            f.Field("PictureDuration", &FrameSequencePlayer::PictureDuration);
            f.Field("ClipFrameRate", &FrameSequencePlayer::ClipFrameRate);
            f.Field("Target", &FrameSequencePlayer::Target);
        });
}

void FrameSequencePlayer::Prepare() {
    _prepared = false;
    // Failure is assumed first, so each early return below leaves the right state; only the end of
    // the checks clears it. The work is done within this call, so the outcome is known on return.
    _failed = true;
    if (Frames.empty() || PictureDuration <= 0 || !Target) {
        engine::Log::Warning("The intro sequence on " + gameObject().name() +
                             " has no pictures or nothing to show them on");
        return;
    }
    for (const std::string& frame : Frames)
        if (!engine::SpriteLibrary::Shared().Find(engine::UISprite::AtlasPath(frame))) {
            engine::Log::Warning("The intro picture \"" + frame + "\" is missing");
            return;
        }
    _failed = false;
    _prepared = true;
}

void FrameSequencePlayer::Play() {
    if (!_prepared) return;
    _playing = true;
    _time = 0;
    ShowFrame(0);
}

void FrameSequencePlayer::Update() {
    if (!_playing) return;
    _time += engine::Time::unscaledDeltaTime();
    const int last = static_cast<int>(Frames.size()) - 1;
    // With three pictures of 2 s, 4.5 s gives index 2, and 7 s gives 3, held at 2. The last
    // picture stays and IsPlaying remains true until Stop is called.
    ShowFrame(std::min(last, static_cast<int>(_time / PictureDuration)));
}

void FrameSequencePlayer::ShowFrame(int index) {
    // Sets the sprite only when the picture changes, not on each frame.
    if (index == _shown) return;
    _shown = index;
    if (engine::UISprite* sprite = Target.get()) sprite->SetSprite(Frames[index]);
}

}  // namespace Skivra::UI
