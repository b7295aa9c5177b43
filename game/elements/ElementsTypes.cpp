/*
 * Runs the registration of the element components in one pass and connects the sound code to the
 * pool. Base types come before the types that inherit their fields, and a new component belongs
 * after its base.
 */
#include "game/elements/ElementsTypes.h"

#include "game/audio/SoundController.h"
#include "game/elements/BaseObject.h"
#include "game/elements/DamageSmoke.h"
#include "game/elements/DeactivationTimer.h"
#include "game/elements/ElementsLifeTimer.h"
#include "game/elements/ElementsProcessor.h"
#include "game/elements/GarbageNotificator.h"
#include "game/elements/HealthVisualizer.h"
#include "game/elements/HpBar.h"
#include "game/elements/LimitAngle.h"
#include "game/elements/Mockup.h"
#include "game/elements/MockupLimiter.h"
#include "game/elements/PlayableElement.h"
#include "game/elements/PoolManager.h"
#include "game/elements/PoolTimer.h"
#include "game/elements/PushAround.h"
#include "game/elements/SceneElement.h"
#include "game/elements/SpriteBar.h"

namespace Skivra {

void RegisterElementsTypes() {
    BaseObject::Register();  // first: the others inherit its fields
    DeactivationTimer::Register();
    LimitAngle::Register();
    PoolManager::Register();
    PlayableElement::Register();
    SceneElement::Register();
    // Mockup inherits the fields of PlayableElement and AirplaneMockup those of Mockup, so these
    // three keep this order.
    Mockup::Register();
    AirplaneMockup::Register();
    HealthVisualizer::Register();
    SpriteBar::Register();
    DamageSmoke::Register();
    HpBar::Register();
    PoolTimer::Register();
    ElementsProcessor::Register();
    ElementsLifeTimer::Register();
    GarbageNotificator::Register();
    MockupLimiter::Register();
    PushAround::Register();
    // A plain assignment: calling the function again sets the same hook anew. The hook passes the
    // sound's object to PoolManager::Add.
    SoundController::ReturnObject = [](engine::GameObject& go) { PoolManager::Add(go); };
}

}  // namespace Skivra
