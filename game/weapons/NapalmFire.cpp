/*
 * A thrown patch collects the elements it touches and damages them on a timer. Trigger and
 * collision callbacks both feed one contact list, which the burn routine reads at each tick. The
 * first contact also starts a settling routine that switches off the colliders and the body once
 * the patch is slow, while the list is kept so the burning goes on. Push supplies the damage and
 * velocity and starts the countdown that ends in the pool.
 */
#include "game/weapons/NapalmFire.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/physics/Collision2D.h"
#include "game/elements/SceneElement.h"

namespace Skivra {

void NapalmFire::OnEnable() {
    if (!_collidersFound) {
        for (engine::Collider2D* c : GetComponents<engine::Collider2D>())
            _cachedCollider.push_back(c);
        // A separate flag, so a patch with no colliders is not searched again on each activation.
        _collidersFound = true;
    }
    _state = StateType::Active;
    for (auto& c : _cachedCollider)
        if (c) c->SetEnabled(true);
    // Undoes what SettleRoutined switched off during an earlier use of this pooled object.
    if (engine::Rigidbody2D* body = CachedRigidbody()) body->simulated = true;
    _elements.clear();
    StartRoutine(BurnRoutined());
}

void NapalmFire::OnDisable() {
    _elements.clear();
}

void NapalmFire::Push(engine::Vector3 worldPos, engine::Vector2 velocity, float duration,
                      float fireDamage) {
    _damage = fireDamage;
    for (auto& c : _cachedCollider)
        if (c) c->SetEnabled(true);
    transform().SetPosition(worldPos);
    if (engine::Rigidbody2D* body = CachedRigidbody()) body->SetVelocity(velocity);
    for (auto& p : Particles)
        if (p) {
            p->Stop();
            p->Play();
        }
    // With a duration of 2 and the default FadeDuration of 1.5, the patch returns to the pool
    // after 3.5 seconds.
    StartRoutine(LifeRoutined(duration));
}

engine::Routine NapalmFire::LifeRoutined(float duration) {
    co_await engine::Wait::Seconds(duration);
    for (auto& p : Particles)
        if (p) p->Stop();
    co_await engine::Wait::Seconds(FadeDuration);
    ReturnToPool();
}

// The first tick runs before any contact can be listed, since OnEnable has just cleared the list.
// An element touched 0.4 seconds after enabling is therefore first burnt at about 1 second.
engine::Routine NapalmFire::BurnRoutined() {
    std::vector<engine::Handle<SceneElement>> tick;
    while (true) {
        // The list as it stands, last to first: an element that dies of its burn leaves the
        // list in the middle of the walk.
        tick.clear();
        for (auto it = _elements.rbegin(); it != _elements.rend(); ++it)
            tick.push_back(it->element);
        // Liveness is checked just before each hit: an element listed twice may die of the first
        // hit, and the second is then skipped.
        for (const auto& handle : tick)
            if (SceneElement* e = handle.get(); e && e->IsAlive())
                e->Hit(_damage * _dotTickInterval);
        co_await engine::Wait::Seconds(_dotTickInterval);
    }
}

engine::Routine NapalmFire::SettleRoutined() {
    co_await engine::Wait::Seconds(_delayBeforeOptimization);
    while (_state == StateType::WaitingToOptimize) {
        engine::Rigidbody2D* body = CachedRigidbody();
        if (body && body->speed() < _magnitudeToOptimize) {
            // The state changes before the colliders go off, so exit callbacks caused by disabling
            // them are ignored in ContactEnded. Otherwise the settled patch would lose the
            // elements it is burning.
            _state = StateType::Optimized;
            for (auto& c : _cachedCollider)
                if (c) c->SetEnabled(false);
            body->simulated = false;
            break;
        }
        // Speed is polled five times a second, starting one second after the first contact, so a
        // patch still sliding at 0.5 or faster is left in physics.
        co_await engine::Wait::Seconds(0.2f);
    }
}

void NapalmFire::ContactBegan(engine::Collider2D& other) {
    SceneElement* element = ElementOf<SceneElement>(other);
    if (!element) return;
    // An element that dies leaves the list, so a pooled one that comes back elsewhere is not
    // burnt by a fire it never touched.
    Entry entry;
    entry.element = element;
    entry.killed = element->OnKillSignal.Connect(
        [this](PlayableElement& dead) { Forget(static_cast<SceneElement*>(&dead)); });
    _elements.push_back(std::move(entry));
    // Only the first contact of an activation finds the state Active, so later contacts do not
    // start a second settling routine.
    if (_state == StateType::Active) {
        _state = StateType::WaitingToOptimize;
        StartRoutine(SettleRoutined());
    }
}

void NapalmFire::ContactEnded(engine::Collider2D& other) {
    SceneElement* element = ElementOf<SceneElement>(other);
    if (!element || _state == StateType::Optimized) return;
    auto it = std::find_if(_elements.begin(), _elements.end(),
                           [&](const Entry& e) { return e.element.get() == element; });
    // Removes a single entry, because an element touching through two colliders is listed twice
    // and is still in contact through the other one.
    if (it != _elements.end()) _elements.erase(it);
}

// Unlike the end of a contact, a death removes every entry of the element, along with entries
// whose handle has expired.
void NapalmFire::Forget(SceneElement* element) {
    std::erase_if(_elements,
                  [&](const Entry& e) { return !e.element || e.element.get() == element; });
}

std::vector<SceneElement*> NapalmFire::Burning() const {
    std::vector<SceneElement*> out;
    for (const Entry& e : _elements)
        if (e.element) out.push_back(e.element.get());
    return out;
}

void NapalmFire::OnTriggerEnter2D(engine::Collider2D& other) {
    ContactBegan(other);
}

void NapalmFire::OnTriggerExit2D(engine::Collider2D& other) {
    ContactEnded(other);
}

void NapalmFire::OnCollisionEnter2D(engine::Collision2D& collision) {
    ContactBegan(*collision.collider);
}

void NapalmFire::OnCollisionExit2D(engine::Collision2D& collision) {
    ContactEnded(*collision.collider);
}

void NapalmFire::Register() {
    engine::Registry::Register<NapalmFire>("NapalmFire", [](engine::Fields<NapalmFire>& f) {
        f.Inherit<BaseObject>();
        f.Field("Particles", &NapalmFire::Particles);
        f.Field("FadeDuration", &NapalmFire::FadeDuration);
    });
}

}  // namespace Skivra
