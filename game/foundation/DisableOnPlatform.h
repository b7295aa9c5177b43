#pragma once

#include "engine/core/Component.h"

namespace Skivra {

enum class Platform { Xbox = 0, Standalone = 1 };

// Switches itself off at creation; on the standalone platform its object too. The platform
// is a designer setting ("_platform" in templates).
class DisableOnPlatform : public engine::Component {
public:
    void Awake() override {
        SetEnabled(false);
        if (_platform == Platform::Standalone) gameObject().SetActive(false);
    }

    static void Register();

private:
    Platform _platform = Platform::Xbox;
};

}  // namespace Skivra
