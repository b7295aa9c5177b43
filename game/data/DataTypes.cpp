/*
 * Calls the static Register of three components in turn; a new component's Register needs its call
 * here too.
 */
#include "game/data/DataTypes.h"

#include "game/data/GooAuthentification.h"
#include "game/data/GooCloudSaveManager.h"
#include "game/data/GooInApReview.h"

namespace Skivra {

void RegisterDataTypes() {
    Google::GooAuthentification::Register();
    Google::GooCloudSaveManager::Register();
    Google::GooInApReview::Register();
}

}  // namespace Skivra
