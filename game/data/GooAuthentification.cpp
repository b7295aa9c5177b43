#include "game/data/GooAuthentification.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Platform.h"
#include "game/data/GooCloudSaveManager.h"
#include "game/data/SaveData.h"

namespace Skivra::Google {

engine::GamesService& GooAuthentification::Platform() {
    engine::GamesService& games = engine::Platform::Games();
    if (!games.IsInitialized()) {
        engine::GamesClientConfiguration configuration;
        configuration.EnableSavedGames = true;
        games.Initialize(configuration);
        games.SetDebugLog(DebugLog);
    }
    return games;
}

void GooAuthentification::Start() {
    // Everything the answer needs is static, so it is safe even if this object is gone by
    // the time it arrives.
    Platform().Authenticate(false, &GooAuthentification::OnAuthenticated);
}

void GooAuthentification::OnAuthenticated(bool success, const std::string& /*message*/) {
    Authentificated = success;
    engine::Log::Info(std::string("GooglePlayGames auth=") + (success ? "True" : "False"));
    if (success) {
        if (GooCloudSaveManager* cloud = GooCloudSaveManager::Instance()) cloud->Load();
    } else {
        SaveData::Reload();
    }
}

void GooAuthentification::Register() {
    engine::Registry::Register<GooAuthentification>("GooAuthentification");
}

}  // namespace Skivra::Google
