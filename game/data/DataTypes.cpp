#include "game/data/DataTypes.h"

#include <utility>

#include "engine/core/Reflection.h"
#include "game/data/GooAuthentification.h"
#include "game/data/GooCloudSaveManager.h"
#include "game/data/GooInApReview.h"
#include "game/foundation/GameEnums.h"
#include "game/foundation/MenuEnums.h"

namespace Skivra {
namespace {

using engine::Fields;
using engine::Registry;

// Registers an enumeration with the names its EnumNames table lists.
template <class E, std::size_t... I>
void RegisterEnum(const char* name, std::index_sequence<I...>) {
    constexpr const auto& entries = BrimoLib::Extensions::EnumNames<E>::Entries;
    Registry::Enum<E>(name,
                      {std::pair<const char*, E>{entries[I].Name.data(), entries[I].Value}...});
}

template <class E>
void RegisterEnum(const char* name) {
    RegisterEnum<E>(name,
                    std::make_index_sequence<BrimoLib::Extensions::EnumNames<E>::Entries.size()>());
}

}  // namespace

void RegisterDataTypes() {
    RegisterEnum<PlaneType>("PlaneType");
    RegisterEnum<PlaneProperty>("PlaneProperty");
    RegisterEnum<BombType>("BombType");
    RegisterEnum<ConsumableType>("ConsumableType");
    RegisterEnum<DifficultyLevel>("DifficultyLevel");
    RegisterEnum<EndgameMode>("EndgameMode");
    RegisterEnum<SceneElementType>("SceneElementType");
    RegisterEnum<ShootMode>("ShootMode");
    RegisterEnum<GarbageType>("GarbageType");
    RegisterEnum<Era>("Era");
    RegisterEnum<LevelMode>("LevelMode");
    RegisterEnum<TerrainType>("TerrainType");
    RegisterEnum<::InputMode>("InputMode");
    RegisterEnum<::KeyEvent>("KeyEvent");
    RegisterEnum<::GamepadShortcuts>("GamepadShortcuts");
    RegisterEnum<::MenuMode>("MenuMode");
    RegisterEnum<::GUIElements>("GUIElements");
    RegisterEnum<::FadeMode>("FadeMode");
    RegisterEnum<::Lanuages>("Lanuages");

    using engine::ConflictResolutionStrategy;
    using engine::DataSource;
    Registry::Enum<DataSource>("DataSource",
                               {{"ReadCacheOrNetwork", DataSource::ReadCacheOrNetwork},
                                {"ReadNetworkOnly", DataSource::ReadNetworkOnly}});
    Registry::Enum<ConflictResolutionStrategy>(
        "ConflictResolutionStrategy",
        {{"UseLongestPlaytime", ConflictResolutionStrategy::UseLongestPlaytime},
         {"UseOriginal", ConflictResolutionStrategy::UseOriginal},
         {"UseUnmerged", ConflictResolutionStrategy::UseUnmerged},
         {"UseMostRecentlySaved", ConflictResolutionStrategy::UseMostRecentlySaved}});

    using Google::GooAuthentification;
    using Google::GooCloudSaveManager;
    using Google::GooInApReview;
    Registry::Register<GooAuthentification>("GooAuthentification");
    Registry::Register<GooCloudSaveManager>(
        "GooCloudSaveManager", [](Fields<GooCloudSaveManager>& f) {
            f.Field("_saveName", &GooCloudSaveManager::_saveName);
            f.Field("_dataSource", &GooCloudSaveManager::_dataSource);
            f.Field("_conflicts", &GooCloudSaveManager::_conflicts);
            f.Message("GetTestData", &GooCloudSaveManager::GetTestData);
            f.Message("SetTestData", &GooCloudSaveManager::SetTestData);
        });
    Registry::Register<GooInApReview>("GooInApReview", [](Fields<GooInApReview>& f) {
        f.Field("_levelComplete", &GooInApReview::_levelComplete);
    });
}

}  // namespace Skivra
