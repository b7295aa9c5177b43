/*
 * Drops bombs from the player's stock and paces them with one timer. Manual and automatic drops
 * both end in DropBomb(BombType), which checks readiness, spends a bomb, spawns it and starts the
 * cooldown. When the cooldown ends the bay is ready again and, in auto mode, drops the next bomb
 * itself.
 */
#include "game/plane/BombLash.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "game/data/SaveData.h"
#include "game/elements/PoolManager.h"
#include "game/foundation/Enum.h"
#include "game/foundation/TimerManager.h"
#include "game/weapons/Bomb.h"

namespace Skivra {

void BombLash::LoadPrefabs() {
    for (BombType type : BrimoLib::Extensions::Enum<BombType>::GetEnumValues()) Prefab(type);
}

const engine::Template* BombLash::Prefab(BombType type) {
    return engine::Resources::Load("Bombs/" + BrimoLib::Extensions::Enum<BombType>::ToString(type));
}

void BombLash::Initialize(engine::Rigidbody2D* body) {
    _airplaneBody = body;
    LoadPrefabs();
}

void BombLash::SetModifications(float bombDamage, float bombASpeed) {
    DamageModificator = bombDamage;
    BombCooldown = bombASpeed;
}

void BombLash::DropBomb(BombType bombType) {
    // A dead plane's bay is switched off with it: nothing is spent from it.
    if (!_bombReady || !gameObject().activeInHierarchy()) return;
    // The template is looked up before the stock is touched, so a kind without one costs the
    // player nothing.
    const engine::Template* prefab = Prefab(bombType);
    if (!prefab) return;
    if (!SaveData::Instance().SpendBomb(bombType)) return;
    Spawn(*prefab);
    StartCooldown();
}

void BombLash::DropBomb() {
    DropBomb(SaveData::Instance().SelectedBomb);
}

void BombLash::DropBombAuto() {
    // Set even if the drop below is refused: during a cooldown, the flag makes OnCooldownEnd drop
    // the bomb later.
    _autoModeOn = true;
    DropBomb();
}

void BombLash::Hold() {
    _autoModeOn = false;
}

void BombLash::Spawn(const engine::Template& prefab) {
    auto* bomb = PoolManager::Get<Bomb>(&prefab, PoolManager::Container::Projectiles, true, false);
    if (!bomb) return;
    const engine::Vector2 velocity = _airplaneBody ? _airplaneBody->velocity() : engine::Vector2();
    // Dropped while flying left, a bomb is the mirror image of the template.
    const float s = velocity.x >= 0 ? 1.0f : -1.0f;
    // Angles and scale are taken from the template, not from the pooled bomb, so mirroring cannot
    // build up over reuses. Flying left, a z angle of 30 becomes -30 and an x scale of 1 becomes
    // -1.
    const engine::Transform& original = prefab.root().transform();
    engine::Transform& t = bomb->transform();
    const engine::Vector3 angles = original.localEulerAngles();
    t.SetLocalEulerAngles({angles.x, angles.y, s * angles.z});
    const engine::Vector3 scale = original.localScale();
    t.SetLocalScale({s * scale.x, scale.y, scale.z});
    bomb->DamageModificator = DamageModificator;
    bomb->Initialize(transform().position(), velocity);
}

void BombLash::StartCooldown() {
    _bombReady = false;
    // The timer is made at the first drop and takes its length then, so SetModifications has to
    // come earlier. A BombCooldown of 0.05 is raised to 0.1.
    if (!_baseBombCooldownTimer) {
        _baseBombCooldownTimer =
            TimerManager::Create([this] { OnCooldownEnd(); },
                                 std::max(BombCooldown, MinBombCooldown), false, true, true);
        _baseBombCooldownTimer->OnTickTimer = [this](DummyTimer& timer) {
            OnBaseBombCooldownTickSignal.Dispatch(timer.Progress());
        };
    }
    _baseBombCooldownTimer->StartTimer(_baseBombCooldownTimer->Duration);
}

void BombLash::OnCooldownEnd() {
    // Readiness and Stop both come before the automatic drop: DropBomb refuses while the bay is
    // not ready, and it starts this same timer again. If no bomb can be spent, no new cooldown
    // starts and the chain ends.
    _bombReady = true;
    _baseBombCooldownTimer->Stop();
    if (_autoModeOn) DropBomb();
}

void BombLash::OnDestroy() {
    // The timer's callbacks capture this bay, so it is disposed of together with the bay.
    if (_baseBombCooldownTimer) _baseBombCooldownTimer->Dispose();
    _baseBombCooldownTimer.reset();
}

void BombLash::Register() {
    engine::Registry::Register<BombLash>("BombLash", [](engine::Fields<BombLash>& f) {
        f.Inherit<BaseObject>();
        f.Field("BombCooldown", &BombLash::BombCooldown);
        f.Field("DamageModificator", &BombLash::DamageModificator);
    });
}

}  // namespace Skivra
