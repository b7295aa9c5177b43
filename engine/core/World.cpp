/*
 * Carries game objects and their components from creation to removal. New or activated components
 * get Awake and OnEnable at once and are queued for Start, and only after Start do they enter the
 * sorted lists that the fixed, normal and late updates run through. Destroy merely marks and
 * queues; RunDestroys later calls OnDisable and OnDestroy, ends the lives, and has Sweep free the
 * dead objects. Hooks may create, disable or destroy things in the middle of a loop, so batches
 * hold handles that are looked up again before each call, and a running phase list is blanked
 * rather than shortened. The free functions at the end forward to the current world.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/ObjectReader.h"

namespace engine {
namespace {

// Set by the newest world and cleared only by the destructor of the world it names, so an older
// world that goes away leaves a newer one in place.
World* current = nullptr;

// Pre-order over a hierarchy; activeOnly stops at objects inactive by themselves.
template <class F>
void Walk(GameObject& go, bool activeOnly, F&& visit) {
    if (activeOnly && !go.activeSelf()) return;
    visit(go);
    Transform& t = go.transform();
    // Children are visited by index, so a visit must not remove or reorder them. The visitors here
    // only mark or collect; hooks are called after the walk.
    for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i)->gameObject(), activeOnly, visit);
}

// The order of Start among the components starting in one pass.
bool StartsBefore(const Component& a, const Component& b) {
    // Ids break ties, so the result does not depend on the order in which components were queued.
    if (a.meta().startOrder != b.meta().startOrder)
        return a.meta().startOrder < b.meta().startOrder;
    return a.GetInstanceID() < b.GetInstanceID();
}

}  // namespace

World::World() : _scenes(std::make_unique<SceneManager>(*this)) {
    if (current) Log::Warning("A second world was made while one was running; it takes over");
    current = this;
}

World::~World() {
    // Done while this world is still current, so an OnDestroy that uses the free functions still
    // reaches it.
    DestroyAllScenes();
    if (current == this) current = nullptr;
}

World* World::Current() {
    return current;
}

// ---- calls into components ----

template <class Hook>
void World::Call(Component& c, Hook hook, const char* what) {
    // A failing hook is logged and the caller's loop goes on with the next component. The state
    // flags stay as set before the call: a Start that throws is not tried again. Exceptions not
    // derived from std::exception pass through.
    try {
        (c.*hook)();
    } catch (const std::exception& e) {
        Log::Error(c.typeName() + " of \"" + c.name() + "\" failed in " + what + ": " + e.what());
    }
}

void World::Flush(PhaseList& list) {
    // RunPhase walks items by index, so nothing may move while it runs; additions and holes wait
    // for the next flush.
    if (list.iterating) return;
    if (list.hasHoles) {
        std::erase_if(list.items, [](const PhaseEntry& e) { return !e.component; });
        list.hasHoles = false;
    }
    if (list.pending.empty()) return;
    // Lower execution order first, then lower id: (-10, 7) comes before (0, 3), which comes before
    // (0, 5). RemoveFromPhases searches by the same key, so the two must agree.
    auto key = [](const PhaseEntry& a, const PhaseEntry& b) {
        return a.order != b.order ? a.order < b.order : a.id < b.id;
    };
    std::sort(list.pending.begin(), list.pending.end(), key);
    // The items are sorted already, so only the new entries need sorting and one linear merge puts
    // them in place.
    std::vector<PhaseEntry> merged;
    merged.reserve(list.items.size() + list.pending.size());
    std::merge(list.items.begin(), list.items.end(), list.pending.begin(), list.pending.end(),
               std::back_inserter(merged), key);
    list.items = std::move(merged);
    list.pending.clear();
}

void World::RunPhase(PhaseList& list, void (Component::*hook)(), const char* what) {
    Flush(list);
    ++list.iterating;
    // The list cannot grow during the pass: a component added now sits in pending and first runs
    // at the next pass. One removed now leaves a null entry, which the loop skips.
    const std::size_t count = list.items.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = list.items[i].component) Call(*c, hook, what);
    --list.iterating;
}

void World::AddToPhases(Component& c) {
    const std::uint8_t hooks = c.meta().hooks;
    const PhaseEntry e{c.meta().executionOrder, c.GetInstanceID(), &c};
    // Entries go to pending, never straight into items, so this may be called from inside a
    // running phase. A component takes a place only in the lists whose hook bits it has.
    if (hooks & kHookFixedUpdate) _fixedUpdate.pending.push_back(e);
    if (hooks & kHookUpdate) _update.pending.push_back(e);
    if (hooks & kHookLateUpdate) _lateUpdate.pending.push_back(e);
}

void World::RemoveFromPhases(Component& c) {
    const std::uint8_t hooks = c.meta().hooks;
    const int order = c.meta().executionOrder;
    const int id = c.GetInstanceID();
    auto remove = [&](PhaseList& list) {
        // Nothing iterates over pending, so entries there can be erased at once, even during a
        // phase.
        std::erase_if(list.pending, [&](const PhaseEntry& e) { return e.component == &c; });
        auto it =
            std::lower_bound(list.items.begin(), list.items.end(), std::pair(order, id),
                             [](const PhaseEntry& e, std::pair<int, int> k) {
                                 return e.order != k.first ? e.order < k.first : e.id < k.second;
                             });
        // Holes keep their order and id, so the binary search still works among them. A component
        // disabled and enabled again before a flush has a hole here and a new entry in pending;
        // comparing the pointer tells the hole from a live entry.
        if (it != list.items.end() && it->component == &c) {
            it->component = nullptr;
            // The entry is only blanked because a phase may be in the middle of this list; Flush
            // takes it out later.
            list.hasHoles = true;
        }
    };
    if (hooks & kHookFixedUpdate) remove(_fixedUpdate);
    if (hooks & kHookUpdate) remove(_update);
    if (hooks & kHookLateUpdate) remove(_lateUpdate);
}

// ---- lifecycle ----

void World::OnComponentAttached(Component& c) {
    // On an inactive object nothing happens yet; Awake waits until the object is activated.
    if (c.gameObject().activeInHierarchy()) AwakeAndEnable(c);
}

void World::AwakeAndEnable(Component& c) {
    GameObject& go = c.gameObject();
    if (c._destroyPending || go._destroyPending || !go.activeInHierarchy()) return;
    if (!c._awoken) {
        // Set before the call, so an Awake that activates its own hierarchy again does not get a
        // second Awake.
        c._awoken = true;
        Call(c, &Component::Awake, "Awake");
    }
    // Asked again because Awake may have disabled or destroyed the component, or switched its
    // object off.
    if (c._enabled && !c._destroyPending && go.activeInHierarchy()) EnableComponent(c);
}

void World::ActivateHierarchy(GameObject& root) {
    ActivateObjects({&root});
}

void World::ActivateObjects(const std::vector<GameObject*>& roots) {
    // Everything that became active, in hierarchy order, then by start order: a game
    // master's Awake runs before any other Awake of the batch.
    std::vector<Component*> order;
    for (GameObject* root : roots)
        if (root->activeInHierarchy())
            Walk(*root, true, [&](GameObject& go) {
                for (const auto& c : go._components) order.push_back(c.get());
            });
    // Being stable, the sort keeps hierarchy order among components of equal start order.
    std::stable_sort(order.begin(), order.end(), [](const Component* a, const Component* b) {
        return a->meta().startOrder < b->meta().startOrder;
    });
    // Handles, since an Awake may destroy (a scene load) what comes later in the batch.
    std::vector<Handle<Component>> batch(order.begin(), order.end());
    // AwakeAndEnable checks the state afresh, so a component whose object was switched off by an
    // earlier Awake in the batch is passed over until its next activation.
    for (const Handle<Component>& h : batch)
        if (Component* c = h.get()) AwakeAndEnable(*c);
}

void World::DeactivateHierarchy(GameObject& root) {
    std::vector<Handle<Component>> batch;
    auto collect = [&](GameObject& go) {
        for (const auto& c : go._components) batch.emplace_back(c.get());
    };
    // The root is inactive now; below it, objects inactive by themselves were already.
    collect(root);
    // The root is collected by hand above because an active-only walk would stop at it straight
    // away and miss everything below.
    for (int i = 0; i < root.transform().childCount(); ++i)
        Walk(root.transform().GetChild(i)->gameObject(), true, collect);
    for (const Handle<Component>& h : batch) {
        Component* c = h.get();
        if (!c) continue;
        // Routines stop for disabled components too, whereas DisableComponent does nothing for one
        // whose OnEnable was not called.
        _routines.StopAll(c);
        DisableComponent(*c);
    }
}

void World::EnableComponent(Component& c) {
    // _enabledCalled pairs the hooks: OnEnable is not repeated until an OnDisable has come
    // between.
    if (c._enabledCalled || !c._enabled) return;
    // Set before the hook, so that a component disabling itself in OnEnable goes through
    // DisableComponent in full and gets its OnDisable.
    c._enabledCalled = true;
    Call(c, &Component::OnEnable, "OnEnable");
    if (!c._enabledCalled) return;  // it disabled itself
    if (!c._started) {
        // However often a component is switched off and on before its Start, it waits in the queue
        // once.
        if (!c._startQueued) {
            c._startQueued = true;
            _startQueue.emplace_back(&c);
        }
    } else {
        // Start runs once in a component's life; when enabled again later it goes straight back to
        // its phases.
        AddToPhases(c);
    }
}

void World::DisableComponent(Component& c) {
    if (!c._enabledCalled) return;
    // Cleared first, so an OnDisable that leads back here returns at once. The phases are left
    // before the hook runs.
    c._enabledCalled = false;
    RemoveFromPhases(c);
    Call(c, &Component::OnDisable, "OnDisable");
}

void World::RunStarts() {
    // A Start may create objects whose own Start then runs in the same pass.
    for (int round = 0; round < 64 && !_startQueue.empty(); ++round) {
        // The queue is taken away whole, so components enabled by these Starts collect in an empty
        // one and form the next round.
        std::vector<Handle<Component>> queue = std::move(_startQueue);
        _startQueue.clear();
        std::vector<Component*> live;
        for (const auto& h : queue)
            if (Component* c = h.get()) live.push_back(c);
        std::stable_sort(live.begin(), live.end(), [](const Component* a, const Component* b) {
            return StartsBefore(*a, *b);
        });
        // Back to handles, since one Start may destroy a component that comes later in this round.
        std::vector<Handle<Component>> ordered(live.begin(), live.end());
        for (const auto& h : ordered) {
            Component* c = h.get();
            if (!c) continue;
            // Cleared before the checks, so a component skipped here can be queued again when it
            // is next enabled.
            c->_startQueued = false;
            // A component disabled meanwhile starts when it is next enabled.
            if (c->_started || !c->_enabledCalled || c->_destroyPending) continue;
            c->_started = true;
            Call(*c, &Component::Start, "Start");
            // Start may have disabled or destroyed the component, which must then stay out of the
            // phases.
            if (c->_enabledCalled && c->alive()) AddToPhases(*c);
        }
    }
}

void World::RunFixedUpdate() {
    RunPhase(_fixedUpdate, &Component::FixedUpdate, "FixedUpdate");
}

void World::RunUpdate() {
    RunPhase(_update, &Component::Update, "Update");
}

void World::RunLateUpdate() {
    RunPhase(_lateUpdate, &Component::LateUpdate, "LateUpdate");
}

void World::SendApplicationQuit() {
    std::vector<Handle<Component>> batch;
    ForEachObject([&](const GameObject& go) {
        if (!go.activeInHierarchy()) return;
        for (const auto& c : go._components)
            if (c->_awoken) batch.emplace_back(c.get());
    });
    for (const auto& h : batch)
        if (Component* c = h.get()) Call(*c, &Component::OnApplicationQuit, "OnApplicationQuit");
}

// ---- creation ----

Scene& World::SceneFor(Transform* parent) const {
    // A parent without a scene belongs to a template and gives no scene to use, so the active one
    // is taken.
    if (parent && parent->gameObject().scene()) return *parent->gameObject().scene();
    return _scenes->GetActiveScene();
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    Scene& scene = SceneFor(parent);
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject* go = owned.get();
    go->_scene = &scene;
    scene._objects.push_back(std::move(owned));
    // With keepWorld false the local values stay as they are and now count relative to the parent.
    if (parent) go->transform().SetParent(parent, false);
    return go;
}

GameObject* World::Clone(const GameObject& original, Transform* parent, const Vector3* position,
                         const float* rotationZ) {
    Scene& scene = SceneFor(parent);
    // A template's object cannot be the parent of a live one; the copy goes to the top level
    // instead.
    if (parent && !parent->gameObject().scene()) parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> built;
    // The built list owns the copies until they are handed to the scene below; no hook of theirs
    // is called before that.
    GameObject* root = detail::CloneHierarchy(original, built);
    Transform& t = root->transform();
    if (parent) {
        // Linked directly, which keeps the copy's local values. Changed then drops any world
        // values kept from before it had this parent.
        t._parent = parent;
        parent->_children.push_back(&t);
        t.Changed();
    } else if (original.scene() && original.transform().parent()) {
        // A copy of a child object lands at the top level where the original is.
        t.SetLocalScale(original.transform().lossyScale());
        // Without a parent, local and world values are the same, so the original's world pose is
        // copied. A child at 30 degrees under a parent turned by 40 gives a copy at 70.
        t.SetEulerAngles(original.transform().eulerAngles());
        t.SetPosition(original.transform().position());
    }
    // These are world values, so they are set after the parent is linked and are converted against
    // it.
    if (position) t.SetPosition(*position);
    if (rotationZ) t.SetRotationZ(*rotationZ);
    for (auto& go : built) {
        go->_scene = &scene;
        scene._objects.push_back(std::move(go));
    }
    // Last, so that Awake sees the final pose and finds the whole copy in its scene. An inactive
    // copy gets its Awake when it is activated.
    if (root->activeInHierarchy()) ActivateHierarchy(*root);
    return root;
}

GameObject* World::Instantiate(const Template& original, Transform* parent) {
    return Clone(original.root(), parent, nullptr, nullptr);
}

GameObject* World::Instantiate(const Template& original, Vector3 position, float rotationZ,
                               Transform* parent) {
    return Clone(original.root(), parent, &position, &rotationZ);
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    if (!original.alive()) return nullptr;
    GameObject* copy = Clone(original, parent, nullptr, nullptr);
    // Hooks that ran inside Clone came before this name was set.
    copy->SetName(original.name() + "(Clone)");
    return copy;
}

// ---- destruction ----

void World::Destroy(Object* object, float delay) {
    if (!object || !object->alive()) return;
    // Zero, negative and non-finite delays all mean now. A delay of 2 at time 10 is due at 12.
    if (std::isfinite(delay) && delay > 0) {
        _delayed.push_back({_clock.time + delay, Handle<Object>(object)});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->_destroyPending) return;
        if (!go->_scene) {
            Log::Warning("\"" + go->name() + "\" belongs to a template and cannot be destroyed");
            return;
        }
        // The whole tree is marked at once: searches skip it and no component in it gets Awake any
        // more. Phase hooks already running go on until RunDestroys.
        Walk(*go, false, [](GameObject& g) { g._destroyPending = true; });
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->_destroyPending) return;
        c->_destroyPending = true;
    } else {
        return;
    }
    // Only the object asked for is queued; DestroyNow gathers its descendants itself.
    _destroyQueue.emplace_back(object);
}

void World::RunDelayedDestroys() {
    if (_delayed.empty()) return;
    std::vector<Delayed> due;
    std::erase_if(_delayed, [&](Delayed& d) {
        // The margin absorbs rounding in the clock: something due at 12 goes at 11.9999995 rather
        // than a frame later.
        if (d.due > _clock.time + 1e-6) return false;
        due.push_back(std::move(d));
        return true;
    });
    // Earliest first, and equal times in the order they were asked for. A target that has gone
    // meanwhile reads as null, which Destroy ignores.
    std::stable_sort(due.begin(), due.end(),
                     [](const Delayed& a, const Delayed& b) { return a.due < b.due; });
    for (Delayed& d : due) Destroy(d.target.get());
}

void World::RunDestroys() {
    // OnDestroy may destroy more; those go in the same frame.
    for (int round = 0; round < 16 && !_destroyQueue.empty(); ++round) {
        // Taken away whole, so what an OnDestroy adds forms the next round. After 16 rounds the
        // rest waits for the next call.
        std::vector<Handle<Object>> queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (const auto& h : queue) {
            Object* o = h.get();
            // Already gone, for example a child queued on its own whose parent came earlier in the
            // queue.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
    }
    // Dead objects are freed only here, after the loops above, which still hold plain pointers to
    // them.
    Sweep();
}

void World::DestroyNow(GameObject& root) {
    if (!root.alive()) return;
    std::vector<GameObject*> tree;
    Walk(root, false, [&](GameObject& go) {
        go._destroyPending = true;
        tree.push_back(&go);
    });
    std::vector<Handle<Component>> components;
    for (GameObject* go : tree)
        for (const auto& c : go->_components) components.emplace_back(c.get());

    // The steps run over the whole tree one at a time: every OnDisable, then every OnDestroy, then
    // the end of life. A hook can thus still reach the other components of the tree, whatever
    // their order.
    for (const auto& h : components)
        if (Component* c = h.get()) {
            _routines.StopAll(c);
            DisableComponent(*c);
        }
    for (const auto& h : components)
        if (Component* c = h.get()) {
            c->_destroyPending = true;
            // A second time, since an OnDisable may have started new routines.
            _routines.StopAll(c);
            if (c->_awoken) Call(*c, &Component::OnDestroy, "OnDestroy");
        }
    for (const auto& h : components)
        if (Component* c = h.get()) {
            // Repeated because a hook may have enabled the component again; a phase entry left
            // behind would point to freed memory after the sweep.
            RemoveFromPhases(*c);
            c->life()->alive = false;
        }
    for (GameObject* go : tree) go->life()->alive = false;

    if (Transform* parent = root.transform().parent()) {
        // The parent lives on and must not keep a pointer to an object about to be freed. Links
        // inside the tree can stay, as it goes as a whole.
        std::erase(parent->_children, &root.transform());
        root.transform()._parent = nullptr;
        root.transform().Changed();
    }
    _sweepNeeded = true;
}

void World::DestroyComponentNow(Component& c) {
    if (!c.alive()) return;
    c._destroyPending = true;
    _routines.StopAll(&c);
    DisableComponent(c);
    _routines.StopAll(&c);
    if (c._awoken) Call(c, &Component::OnDestroy, "OnDestroy");
    RemoveFromPhases(c);
    c.life()->alive = false;
    auto& list = c.gameObject()._components;
    // The object's list owns the component, so unlike an object it is freed here and now; c must
    // not be used after this line.
    std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void World::Sweep() {
    if (!_sweepNeeded) return;
    _sweepNeeded = false;
    auto sweep = [](Scene& s) {
        std::erase_if(s._objects,
                      [](const std::unique_ptr<GameObject>& go) { return !go->alive(); });
    };
    // The persistent scene is held apart from the others, so it is swept separately.
    for (auto& s : _scenes->_scenes) sweep(*s);
    sweep(*_scenes->_persistent);
}

void World::DestroyScene(Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects()) DestroyNow(*root);
    // Objects made while the scene was going (by an OnDestroy) go with it, silently.
    scene._objects.clear();
    _sweepNeeded = true;
    Sweep();
}

void World::DestroyAllScenes() {
    SceneManager& sm = *_scenes;
    // Waiting and running loads are dropped first, so that they add nothing while the scenes are
    // being emptied.
    sm._pending.clear();
    sm.AbandonLoads();
    for (auto& s : sm._scenes) DestroyScene(*s);
    DestroyScene(*sm._persistent);
    sm._scenes.clear();
    // The active scene was just freed, so a new empty one takes its place; SceneFor relies on
    // there being one.
    sm._scenes.push_back(std::make_unique<Scene>("Untitled"));
    sm._active = sm._scenes.back().get();
    // Cleared last, since the OnDestroy hooks above may have added to these queues.
    _startQueue.clear();
    _destroyQueue.clear();
    _delayed.clear();
}

void World::MoveToScene(GameObject& root, Scene& target) {
    // Template objects have no scene and stay where they are, as does a tree already in the
    // target.
    Scene* from = root._scene;
    if (!from || from == &target) return;
    std::vector<GameObject*> tree;
    Walk(root, false, [&](GameObject& go) { tree.push_back(&go); });
    auto inTree = [&](const GameObject* go) {
        return std::find(tree.begin(), tree.end(), go) != tree.end();
    };
    std::vector<std::unique_ptr<GameObject>> moving;
    std::vector<std::unique_ptr<GameObject>> staying;
    // Both halves keep their order, which the merge below needs. Only ownership moves: the objects
    // stay at their addresses, so pointers to them hold.
    for (auto& go : from->_objects) (inTree(go.get()) ? moving : staying).push_back(std::move(go));
    from->_objects = std::move(staying);
    for (auto& go : moving) go->_scene = &target;
    std::vector<std::unique_ptr<GameObject>> merged;
    merged.reserve(target._objects.size() + moving.size());
    // Scene lists are kept in ascending id order: 3 and 8 in the target with 5 moving in become 3,
    // 5, 8. Both inputs must be sorted that way already.
    std::merge(
        std::make_move_iterator(target._objects.begin()),
        std::make_move_iterator(target._objects.end()), std::make_move_iterator(moving.begin()),
        std::make_move_iterator(moving.end()), std::back_inserter(merged),
        [](const auto& a, const auto& b) { return a->GetInstanceID() < b->GetInstanceID(); });
    target._objects = std::move(merged);
}

void World::DontDestroyOnLoad(GameObject& object) {
    if (!object._scene) return;
    if (object.transform().parent()) {
        Log::Warning("DontDestroyOnLoad only works for top-level objects; \"" + object.name() +
                     "\" has a parent");
        return;
    }
    // This protects against scene loads only; DestroyAllScenes empties the persistent scene as
    // well.
    MoveToScene(object, *_scenes->_persistent);
}

// ---- searches ----

bool World::IsKindOf(const Component& c, const std::type_info& target,
                     bool (*is)(const Component&)) const {
    // Remembers the answer for a pair of concrete and wanted type, so the test itself runs only on
    // a miss. It must therefore depend on the component's type alone, never on its state.
    const std::type_info* concrete = &typeid(c);
    // Aligned addresses differ little in their lowest bits, so these are dropped before hashing.
    const auto a = reinterpret_cast<std::uintptr_t>(concrete) >> 4;
    const auto b = reinterpret_cast<std::uintptr_t>(&target) >> 4;
    KindSlot& slot = _kinds[(a * 31 + b) % kKindSlots];
    // Both types are compared in full, so two pairs sharing a slot push each other out but never
    // get each other's answer. Even a const search writes here.
    if (slot.concrete != concrete || slot.target != &target) slot = {concrete, &target, is(c)};
    return slot.is;
}

GameObject* World::Find(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachObject([&](const GameObject& go) {
        // The first match in visiting order wins; the visit goes on to the end, but later objects
        // are no longer compared.
        if (!found && !go._destroyPending && go.name() == name && go.activeInHierarchy())
            found = const_cast<GameObject*>(&go);
    });
    return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject([&](const GameObject& go) {
        if (!found && !go._destroyPending && go.CompareTag(tag) && go.activeInHierarchy())
            found = const_cast<GameObject*>(&go);
    });
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachObject([&](const GameObject& go) {
        // Objects marked by Destroy are left out, even though they still exist until RunDestroys.
        if (!go._destroyPending && go.CompareTag(tag) && go.activeInHierarchy())
            out.push_back(const_cast<GameObject*>(&go));
    });
    return out;
}

// ---- free functions ----

namespace {
World& Require(const char* what) {
    World* w = World::Current();
    if (!w) {
        Log::Error(std::string(what) + " needs a running world");
        // The creating functions have no object to return without a world, so the program ends
        // here. The functions below that destroy or search do nothing or return an empty result
        // instead.
        std::terminate();
    }
    return *w;
}
}  // namespace

GameObject* CreateGameObject(std::string name, Transform* parent) {
    return Require("CreateGameObject").CreateGameObject(std::move(name), parent);
}
GameObject* Instantiate(const Template& original, Transform* parent) {
    return Require("Instantiate").Instantiate(original, parent);
}
GameObject* Instantiate(const Template& original, Vector3 position, float rotationZ,
                        Transform* parent) {
    return Require("Instantiate").Instantiate(original, position, rotationZ, parent);
}
GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return Require("Instantiate").Instantiate(original, parent);
}
void Destroy(Object* object, float delay) {
    // Without a world this does nothing, so it may be called during shutdown.
    if (World* w = World::Current()) w->Destroy(object, delay);
}
void DontDestroyOnLoad(GameObject& object) {
    if (World* w = World::Current()) w->DontDestroyOnLoad(object);
}
GameObject* FindWithTag(std::string_view tag) {
    World* w = World::Current();
    return w ? w->FindWithTag(tag) : nullptr;
}
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    World* w = World::Current();
    return w ? w->FindGameObjectsWithTag(tag) : std::vector<GameObject*>{};
}

}  // namespace engine
