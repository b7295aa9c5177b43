/*
 * Puts a message into the label and opens the dialog through the inherited Show.
 */
#include "game/ui/ToastNotification.h"

#include "engine/core/Reflection.h"
#include "engine/ui/UILabel.h"

namespace Skivra {

void ToastNotification::Register() {
    engine::Registry::Register<ToastNotification>("ToastNotification",
                                                  [](engine::Fields<ToastNotification>& f) {
                                                      f.Inherit<UI::BaseAnimatedDialog>();
                                                      f.Field("Label", &ToastNotification::Label);
                                                  });
}

void ToastNotification::Initialize(const std::string& message) {
    // The text is set before Show, so the dialog does not open with an earlier message; without a
    // label it still opens.
    if (Label) Label->SetText(message);
    Show();
}

}  // namespace Skivra
