#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace Skivra::Tutorial {

// What a tutorial shows: a localised label and one lit object.
struct HintLabel {
    HintLabel() = delete;

    // A label from the template under the container (on its layer, so the interface camera
    // draws it), its localised text looked up by key, with the keys it names filled in
    // (UI::KeyHintText); without a container, at the top level.
    static engine::GameObject* Make(const engine::Template& prefab, engine::Transform* container,
                                    const std::string& key);
    // Shows the label's text again: its keys as the profile binds them now.
    static void Refresh(engine::GameObject* label);
    // Destroys the label and switches the highlight off; both handles end empty.
    static void Clear(engine::Handle<engine::GameObject>& label,
                      engine::Handle<engine::GameObject>& highlight);
};

}  // namespace Skivra::Tutorial
