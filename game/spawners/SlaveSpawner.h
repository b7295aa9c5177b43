#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/spawners/UnitSpawner.h"

namespace Skivra {

class PlayableElement;
class SceneElement;

// Keeps one dependent unit (a boss's turret) alive on its master: a dead slave is replaced at
// the next spawn time, and the slave dies with the master.
class SlaveSpawner : public UnitSpawner {
public:
    // The nearest scene element on this object or its parents when unset.
    engine::Handle<SceneElement> Master;

    void Start() override;

    SceneElement* Spawn() override;
    void KillElement();
    bool HasInstance() const { return static_cast<bool>(_element); }
    SceneElement* element() const { return _element.get(); }

    static void Register();

private:
    void OnOwnerKilled(PlayableElement& master);

    engine::Handle<SceneElement> _element;
    engine::Connection _masterKilled;
    engine::Connection _slaveKilled;
};

// Ties a unit placed in the scene to its master: when the master dies, so does the unit.
class SlaveController : public engine::Component {
public:
    // The nearest scene element above this object when unset.
    engine::Handle<SceneElement> Master;

    void Start() override;

    static void Register();

private:
    void OnMasterKilled(PlayableElement& master);

    engine::Connection _masterKilled;
};

}  // namespace Skivra
