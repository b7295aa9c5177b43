#pragma once

#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "game/data/SkinsSettings.h"
#include "game/foundation/GameEnums.h"

namespace Skivra {

// Where the skins of the planes live: the sprites under "PlaneSprites/<plane>/Skins/<skin>"
// and the colour of each skin's button in the "SkinsSettings" asset.
class SkinHelper {
public:
    static constexpr const char* SpritesFolderName = "PlaneSprites";
    static constexpr const char* SkinsFolderName = "Skins";

    SkinHelper() = delete;

    // The skin path of a plane: "PlaneSprites/Plane4/Skins/2".
    static std::string SkinPath(PlaneType planeType, int skinIdx);
    // That of the selected plane and skin in the progress.
    static std::string ActiveSkinPath();
    // "PlaneSprites/Plane4/Propeller/", with the skin after it when the propeller has one.
    static std::string PropellerPath(PlaneType planeType, bool skinDependent, int skinIdx);
    // The first sprite at the skin path (the hangar picture).
    static engine::SpritePtr GetSprite(PlaneType planeType, int skinIdx);
    // The skin button's colour; white when the asset has none for it.
    static engine::Color GetColorForSkin(PlaneType planeType, int skinIdx);
    // That of the selected plane and skin in the progress: the colour the player flies in.
    static engine::Color ActiveSkinColor();

private:
    static const SkinsSettings& Settings();
    static inline std::optional<SkinsSettings> _skinsSettings;
};

}  // namespace Skivra
