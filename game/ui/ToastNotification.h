#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "game/ui/BaseAnimatedDialog.h"

namespace engine {
class UILabel;
}

namespace Skivra {

// A short message dialog (the level's task at its start).
class ToastNotification : public UI::BaseAnimatedDialog {
public:
    engine::Handle<engine::UILabel> Label;

    static void Register();

    void Initialize(const std::string& message);
};

}  // namespace Skivra
