#pragma once

#include <memory>

#include "game/data/IAchiever.h"
#include "game/data/MockupAchievementManager.h"
#include "game/foundation/ICommand.h"
#include "game/foundation/ServiceLocator.h"

namespace Skivra::UI {

// Registers the achievement service this platform has: the one that reports nowhere.
class SetupPlatformSpecificCommand : public BrimoLib::Commands::ICommand {
public:
    void Execute() override {
        BrimoLib::Services::ServiceLocator::Instance().Provide<IAchiever>(
            std::make_shared<MockupAchievementManager>());
    }
};

}  // namespace Skivra::UI
