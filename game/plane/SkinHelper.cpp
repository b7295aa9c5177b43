/*
 * Builds the sprite paths of a plane's skins and propeller and looks up skin colours. The plane's
 * folder name is the text of its enum value, so renaming a value changes the folder that is
 * searched. The Active functions read the selected plane and skin from SaveData and pass them to
 * the general ones.
 */
#include "game/plane/SkinHelper.h"

#include "engine/math/Format.h"
#include "engine/render/SpriteLibrary.h"
#include "game/data/SaveData.h"
#include "game/foundation/Enum.h"

namespace Skivra {

namespace {

std::string NameOf(PlaneType type) {
    return BrimoLib::Extensions::Enum<PlaneType>::ToString(type);
}

}  // namespace

std::string SkinHelper::SkinPath(PlaneType planeType, int skinIdx) {
    return engine::Format("{0}/{1}/{2}/{3}", SpritesFolderName, NameOf(planeType), SkinsFolderName,
                          skinIdx);
}

std::string SkinHelper::ActiveSkinPath() {
    const SaveData& save = SaveData::Instance();
    return SkinPath(save.SelectedPlane, save.PlaneSkinIdx);
}

std::string SkinHelper::PropellerPath(PlaneType planeType, bool skinDependent, int skinIdx) {
    std::string path = engine::Format("PlaneSprites/{0}/Propeller/", NameOf(planeType));
    if (skinDependent) path += std::to_string(skinIdx);
    return path;
}

engine::SpritePtr SkinHelper::GetSprite(PlaneType planeType, int skinIdx) {
    const auto sprites = engine::SpriteLibrary::Shared().LoadAll(SkinPath(planeType, skinIdx));
    return sprites.empty() ? nullptr : sprites.front();
}

const SkinsSettings& SkinHelper::Settings() {
    // Loaded on the first colour request and then kept. A failed load is kept too, as default
    // settings, so it is not tried again.
    if (!_skinsSettings) _skinsSettings = SkinsSettings::Load().value_or(SkinsSettings());
    return *_skinsSettings;
}

engine::Color SkinHelper::ActiveSkinColor() {
    const SaveData& save = SaveData::Instance();
    return GetColorForSkin(save.SelectedPlane, save.PlaneSkinIdx);
}

engine::Color SkinHelper::GetColorForSkin(PlaneType planeType, int skinIdx) {
    const SkinData* data = Settings().GetDataByPlane(planeType);
    // With three colours, indices 0 to 2 are found, while -1 and 3 give white.
    if (!data || skinIdx < 0 || skinIdx >= static_cast<int>(data->Colors.size()))
        return engine::Color::white();
    return data->Colors[static_cast<std::size_t>(skinIdx)];
}

}  // namespace Skivra
