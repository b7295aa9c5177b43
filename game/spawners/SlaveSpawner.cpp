/*
 * Ties the life of a dependent unit to that of its master through the master's kill signal. The
 * spawner keeps the timing of UnitSpawner, but its Spawn override refuses while the handle holds a
 * unit, so timer ticks only fill a gap. The controller makes the same link for a unit that is
 * already there. Both look for a master in Start, and only when none was set.
 */
#include "game/spawners/SlaveSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/math/Format.h"
#include "game/elements/SceneElement.h"

namespace Skivra {

void SlaveSpawner::Start() {
    if (!Master) Master = GetComponentInParent<SceneElement>();
    if (SceneElement* master = Master.get())
        _masterKilled = master->OnKillSignal.Connect(this, &SlaveSpawner::OnOwnerKilled);
    // Comes last because the base Start spawns at once through the virtual Spawn, which needs
    // Master to be resolved.
    UnitSpawner::Start();
}

SceneElement* SlaveSpawner::Spawn() {
    // The base timer keeps running through refused ticks. With an Interval of 5, a slave killed 2
    // seconds after a tick is replaced 3 seconds later.
    if (HasInstance()) return nullptr;
    SceneElement* master = Master.get();
    if (!master) {
        engine::Log::Error(
            engine::Format("No Master found for SlaveSpawner {0} ({1})", name(), GetInstanceID()));
        return nullptr;
    }
    SceneElement* slave = UnitSpawner::Spawn();
    if (!slave) return nullptr;
    _element = slave;
    _slaveKilled = slave->OnKillSignal.ConnectOnce([this](PlayableElement&) { _element.reset(); });
    slave->transform().SetParent(&master->transform());
    return slave;
}

void SlaveSpawner::OnOwnerKilled(PlayableElement& /*master*/) {
    KillElement();
}

void SlaveSpawner::KillElement() {
    if (SceneElement* slave = _element.get()) slave->KillLocal();
}

void SlaveController::Start() {
    // The controller's own object carries the dependent element, so the master is above it.
    if (!Master)
        if (engine::Transform* parent = transform().parent())
            Master = parent->gameObject().GetComponentInParent<SceneElement>();
    if (SceneElement* master = Master.get())
        _masterKilled = master->OnKillSignal.Connect(this, &SlaveController::OnMasterKilled);
}

void SlaveController::OnMasterKilled(PlayableElement& /*master*/) {
    auto* own = GetComponent<SceneElement>();
    if (own && own->IsAlive() && !own->IsKilled()) own->KillLocal();
}

void SlaveSpawner::Register() {
    engine::Registry::Register<SlaveSpawner>("SlaveSpawner", [](engine::Fields<SlaveSpawner>& f) {
        f.Inherit<UnitSpawner>();
        f.Field("Master", &SlaveSpawner::Master);
    });
}

void SlaveController::Register() {
    engine::Registry::Register<SlaveController>(
        "SlaveController",
        [](engine::Fields<SlaveController>& f) { f.Field("Master", &SlaveController::Master); });
}

}  // namespace Skivra
