#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/TweenTransform.h"
#include "engine/ui/UITweener.h"
#include "game/elements/BaseObject.h"

namespace Skivra {

// The floating "+N" label of a collected pickup: it rises by Offset while its tweens play and
// goes back to the pool when the rise ends.
class CollectedValue : public BaseObject {
public:
    float Offset = 1;
    engine::Handle<engine::TextMesh> Label;  // the one on its object when unset

    void Awake() override;

    void Launch(int value, engine::Vector3 worldPos);

    static void Register();

private:
    std::vector<engine::Handle<engine::UITweener>> _tweens;
    engine::Handle<engine::TweenPosition> _posTween;
};

}  // namespace Skivra
