#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class UILabel;
class UITweener;
}  // namespace engine

// A floating "+N" over a counter: Launch shows it and plays its tweens; it hides itself when
// the first tween ends.
class LabelAnimator : public engine::Component {
public:
    engine::Handle<engine::UILabel> Label;
    std::vector<engine::Handle<engine::UITweener>> Tweens;

    static void Register();

    void Launch(int value);
    void OnTweenFinished();

    void Awake() override;
};
