/*
 * Gives the physics tests a ready world and a recorder for contact hooks. A test builds its scene
 * with Make, Body and Shape, puts a ContactLog on the objects it wants to hear from, and moves
 * time on with Step. The fixture's step counter is shared with every log made through Log, so
 * entries from different objects can be compared by step.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::testing {

// Writes down every contact hook it receives, with the step it came in.
class ContactLog : public Component {
public:
    struct Entry {
        std::string hook;   // "TriggerEnter", "CollisionExit", ...
        std::string other;  // the other collider's object
        int step;
        // Lets tests compare whole entries, and vectors of them.
        bool operator==(const Entry&) const = default;
    };

    // Points at the fixture's step counter and does not own it. While it is null, entries get step
    // -1.
    const int* clock = nullptr;
    std::vector<Entry> entries;
    std::vector<Collision2D> collisions;  // the enters, as received
    // Runs inside the hook, after it has been written down.
    std::function<void(const std::string& hook, Collider2D& other)> action;

    int Count(const std::string& hook) const {
        int n = 0;
        // The comparison adds 1 or 0. The name must match in full, so "Trigger" alone counts
        // nothing.
        for (const Entry& e : entries) n += e.hook == hook;
        return n;
    }
    std::vector<std::string> Hooks() const {
        std::vector<std::string> out;
        for (const Entry& e : entries) out.push_back(e.hook);
        return out;
    }

    void OnTriggerEnter2D(Collider2D& o) override { Note("TriggerEnter", o); }
    void OnTriggerStay2D(Collider2D& o) override { Note("TriggerStay", o); }
    void OnTriggerExit2D(Collider2D& o) override { Note("TriggerExit", o); }
    void OnCollisionEnter2D(Collision2D& c) override {
        // Stored before Note, so that an action can already find this collision in the list.
        collisions.push_back(c);
        Note("CollisionEnter", *c.collider);
    }
    void OnCollisionStay2D(Collision2D& c) override { Note("CollisionStay", *c.collider); }
    void OnCollisionExit2D(Collision2D& c) override { Note("CollisionExit", *c.collider); }

private:
    void Note(const std::string& hook, Collider2D& other) {
        // The name is stored as a string, not as a pointer to the object, so the entry can still
        // be read after the other object is destroyed.
        entries.push_back({hook, other.gameObject().name(), clock ? *clock : -1});
        // Comes last because an action may destroy or deactivate objects, this log's own included.
        if (action) action(hook, other);
    }
};

// An application with a physics system over the game's layers, stepped by hand.
class PhysicsTest : public ::testing::Test {
protected:
    // 50 steps make one second.
    static constexpr float dt = 0.02f;

    // The application owns the system; the fixture keeps only a reference.
    PhysicsTest() : physics(app.AddSystem<PhysicsSystem>()) {}

    GameObject& Make(const std::string& name, Vector2 at, const std::string& layer = "Default") {
        GameObject* go = app.world().CreateGameObject(name);
        go->transform().SetPosition({at.x, at.y, 0});
        go->SetLayer(LayerMask::NameToLayer(layer));
        return *go;
    }
    Rigidbody2D& Body(GameObject& go, RigidbodyType2D type = RigidbodyType2D::Dynamic,
                      float gravity = 1) {
        Rigidbody2D& rb = go.AddComponent<Rigidbody2D>();
        rb.bodyType = type;
        rb.gravityScale = gravity;
        return rb;
    }
    template <class C>
    C& Shape(GameObject& go, bool trigger = false) {
        C& c = go.AddComponent<C>();
        c.isTrigger = trigger;
        // Fields set after AddComponent reach the world at the next step or query.
        return c;
    }
    // Each call adds another log, so one object can carry several listeners.
    ContactLog& Log(GameObject& go) {
        ContactLog& log = go.AddComponent<ContactLog>();
        log.clock = &steps;
        return log;
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Counted before the physics runs, so hooks called during the first step are stamped
            // 1.
            ++steps;
            physics.FixedStep(dt);
            // Belongs after each FixedStep. No application frame runs here, so objects passed to
            // Destroy stay until the test calls app.Frame.
            physics.AfterFixedStep();
        }
    }
    static int Layer(const char* name) { return LayerMask::NameToLayer(name); }

    // Must stay declared above physics: members are built in this order, and physics is
    // initialised from app.
    Application app;
    PhysicsSystem& physics;
    int steps = 0;
};

}  // namespace engine::testing
