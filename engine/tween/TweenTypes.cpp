/*
 * Passes the module's type registration on to Ease::Register.
 */
#include "engine/tween/TweenTypes.h"

#include "engine/tween/Ease.h"

namespace engine {

void RegisterTweenTypes() {
    Ease::Register();
}

}  // namespace engine
