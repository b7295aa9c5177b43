/*
 * Gives a plane's body or propeller its skin's sprites and plays them through timed events on the
 * animator's clip. Awake loads the sprite list once and adds one event per frame to the clip; each
 * event carries an index back to SetSpriteByAnimationEventIdx, which puts that sprite on the
 * renderer. The subclasses supply the path, frame count and frame step, and their Register
 * functions bind the event name to that handler.
 */
#include "game/plane/AnimationSetuper.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/SpriteLibrary.h"
#include "game/data/SaveData.h"
#include "game/plane/SkinHelper.h"

namespace Skivra {

namespace {

// `count` entries from `sprites` by the index pattern, taking what exists when there are fewer
// sprites than the pattern asks for; empty when there are none.
std::vector<engine::SpritePtr> Pick(const std::vector<engine::SpritePtr>& sprites,
                                    const std::vector<int>& pattern) {
    std::vector<engine::SpritePtr> out;
    if (sprites.empty()) return out;
    // The modulo wraps the pattern when sprites are short: with two sprites, 0, 1, 2, 1, 0 picks
    // 0, 1, 0, 1, 0. The empty check above also keeps this from dividing by zero.
    for (int i : pattern) out.push_back(sprites[static_cast<std::size_t>(i) % sprites.size()]);
    return out;
}

}  // namespace

std::vector<engine::SpritePtr> AnimationSetuper::LoadSprites() const {
    std::vector<int> pattern;
    for (int i = 0; i < FramesCount(); ++i) pattern.push_back(i);
    return Pick(engine::SpriteLibrary::Shared().LoadAll(Path()), pattern);
}

void AnimationSetuper::Awake() {
    _animator = GetComponent<engine::Animator>();
    _sprRenderer = GetComponent<engine::SpriteRenderer>();
    _sprites = LoadSprites();
    if (_sprites.empty()) {
        engine::Log::Warning("No sprites at " + Path() + " for " + name() + "; it is not animated");
        return;
    }
    engine::Animator* animator = _animator.get();
    if (!animator || animator->states.empty()) return;
    // Before its first state the animator is about to start in its default one.
    engine::AnimationClip* clip = animator->currentClip();
    if (!clip) {
        // The first state's clip stands in when no state bears the default name.
        clip = &animator->states.front().clip;
        for (auto& state : animator->states)
            if (state.name == animator->defaultState) clip = &state.clip;
    }
    // The index counts positions in _sprites, which is already in playing order: for the body,
    // event 3 fires at 0.3 s and shows _sprites[3], the skin's sprite 1.
    for (int i = 0; i < FramesCount(); ++i)
        clip->AddEvent({FrameStep() * static_cast<float>(i), EventName, i});
    // Shows the first frame at once, without waiting for the clip to reach its first event.
    SetSpriteByAnimationEventIdx(0);
}

void AnimationSetuper::SetSpriteByAnimationEventIdx(int idx) {
    if (idx < 0 || idx >= static_cast<int>(_sprites.size()) || !_sprRenderer) return;
    _sprRenderer->sprite = _sprites[static_cast<std::size_t>(idx)];
}

std::string AirplaneAnimationSetuper::Path() const {
    return SkinHelper::ActiveSkinPath();
}

std::vector<engine::SpritePtr> AirplaneAnimationSetuper::LoadSprites() const {
    return Pick(engine::SpriteLibrary::Shared().LoadAll(Path()), {0, 1, 2, 1, 0});
}

std::string PropellerAnimationSetuper::Path() const {
    const SaveData& save = SaveData::Instance();
    return SkinHelper::PropellerPath(save.SelectedPlane, _skinDependent, save.PlaneSkinIdx);
}

void AirplaneAnimationSetuper::Register() {
    engine::Registry::Register<AirplaneAnimationSetuper>(
        "AirplaneAnimationSetuper", [](engine::Fields<AirplaneAnimationSetuper>& f) {
            f.Message(EventName, &AnimationSetuper::SetSpriteByAnimationEventIdx);
        });
}

void PropellerAnimationSetuper::Register() {
    engine::Registry::Register<PropellerAnimationSetuper>(
        "PropellerAnimationSetuper", [](engine::Fields<PropellerAnimationSetuper>& f) {
            f.Field("_skinDependent", &PropellerAnimationSetuper::_skinDependent);
            f.Message(EventName, &AnimationSetuper::SetSpriteByAnimationEventIdx);
        });
}

}  // namespace Skivra
