/*
 * Pins down when components receive their lifecycle calls, and how objects are found, messaged,
 * reparented and destroyed. Most tests put named probes on objects, change something or run frames
 * by hand through app->Frame, and compare the list from TakeEvents with the exact order expected.
 * TakeEvents also empties the list, so each comparison covers what happened since the previous
 * call. Enabling and activating take effect inside the call, whereas Start waits for the next
 * frame and Destroy for the end of the current one, which is why many checks need a Frame first.
 */
#include <gtest/gtest.h>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/engine/core/CoreFixtures.h"

namespace engine::testing {
namespace {

using Strings = std::vector<std::string>;

class LifecycleTest : public CoreTest {};

TEST_F(LifecycleTest, AwakeAndOnEnableRunInsideAddComponentStartBeforeFirstUpdate) {
    GameObject* go = world().CreateGameObject("A");
    // A probe records FixedUpdate only when asked to; the other tests leave it out, so their lists
    // do not depend on how many physics steps fall in a frame.
    AddProbe(*go, "a").NoteFixedUpdate = true;
    EXPECT_EQ(TakeEvents(), (Strings{"a.Awake", "a.OnEnable"}));
    app->Frame(1.0 / 50);  // exactly one fixed step
    EXPECT_EQ(TakeEvents(), (Strings{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    app->Frame(1.0 / 50);
    EXPECT_EQ(TakeEvents(), (Strings{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsNothingUntilActivated) {
    GameObject* go = world().CreateGameObject("A");
    go->SetActive(false);
    AddProbe(*go, "a");
    app->Frame(1.0 / 50);
    EXPECT_TRUE(TakeEvents().empty());

    go->SetActive(true);
    EXPECT_EQ(TakeEvents(), (Strings{"a.Awake", "a.OnEnable"}));
    go->SetActive(false);
    go->SetActive(true);
    // Awake once only; Start still waits for the frame.
    EXPECT_EQ(TakeEvents(), (Strings{"a.OnDisable", "a.OnEnable"}));
    app->Frame(1.0 / 60);
    EXPECT_EQ(TakeEvents(), (Strings{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButGetsNoFrameCallsAndStartsWhenEnabled) {
    GameObject* go = world().CreateGameObject("A");
    go->SetActive(false);
    Probe& a = AddProbe(*go, "a");
    AddProbe(*go, "b");
    // Switched off before the object is first active: activation then gives it Awake, but neither
    // OnEnable nor, in the next frame, Start.
    a.SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(TakeEvents(), (Strings{"a.Awake", "b.Awake", "b.OnEnable"}));
    app->Frame(1.0 / 60);
    EXPECT_EQ(TakeEvents(), (Strings{"b.Start", "b.Update", "b.LateUpdate"}));

    // OnEnable comes at once, inside the call, while the Start still owed waits for the next
    // frame.
    a.SetEnabled(true);
    EXPECT_EQ(TakeEvents(), (Strings{"a.OnEnable"}));
    app->Frame(1.0 / 60);
    // Per-frame calls follow creation order, whenever a component was enabled.
    EXPECT_EQ(TakeEvents(),
              (Strings{"a.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderPutsEarlyTypesFirstInEveryPhase) {
    GameObject* holder = world().CreateGameObject("Level");
    // With the holder inactive nothing awakes inside AddComponent, so both components awake
    // together in SetActive(true) and their order is decided there.
    holder->SetActive(false);
    AddProbe(*holder, "unit");
    GameObject* master = world().CreateGameObject("Master", &holder->transform());
    // The early type sits on the child and is added last, so neither creation order nor the
    // hierarchy could put it first. Each component gets its Awake and OnEnable together before the
    // next one has its turn.
    master->AddComponent<EarlyProbe>("master");
    holder->SetActive(true);
    EXPECT_EQ(TakeEvents(),
              (Strings{"master.Awake", "master.OnEnable", "unit.Awake", "unit.OnEnable"}));
    app->Frame(1.0 / 60);
    EXPECT_EQ(TakeEvents(), (Strings{"master.Start", "unit.Start", "master.Update", "unit.Update",
                                     "master.LateUpdate", "unit.LateUpdate"}));
}

TEST_F(LifecycleTest, ChangesDuringUpdateFollowTheFrameRules) {
    // Table: what one component does to another from inside its Update, and what the other
    // then receives in this frame and the next.
    struct Case {
        const char* name;
        std::function<void(World&, GameObject& other, Probe& otherProbe)> act;
        Strings thisFrame;
        Strings nextFrame;
    };
    // The actor updates before the other, so disabling or deactivating takes away the other's
    // Update in the very same frame. OnDisable is recorded between the two actor calls because it
    // runs inside the act.
    const std::vector<Case> cases = {
        {"disable",
         [](World&, GameObject&, Probe& p) { p.SetEnabled(false); },
         {"actor.Update", "other.OnDisable", "actor.LateUpdate"},
         {"actor.Update", "actor.LateUpdate"}},
        {"deactivate",
         [](World&, GameObject& go, Probe&) { go.SetActive(false); },
         {"actor.Update", "other.OnDisable", "actor.LateUpdate"},
         {"actor.Update", "actor.LateUpdate"}},
        {"destroy",
         [](World& w, GameObject& go, Probe&) { w.Destroy(&go); },
         // Destroy waits for the end of the frame: the other still updates in this one.
         {"actor.Update", "other.Update", "actor.LateUpdate", "other.LateUpdate", "other.OnDisable",
          "other.OnDestroy"},
         {"actor.Update", "actor.LateUpdate"}},
        {"destroy component",
         [](World& w, GameObject&, Probe& p) { w.Destroy(&p); },
         {"actor.Update", "other.Update", "actor.LateUpdate", "other.LateUpdate", "other.OnDisable",
          "other.OnDestroy"},
         {"actor.Update", "actor.LateUpdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created before the other object, since Update follows creation order and the act has to
        // come before the other's Update.
        GameObject* actorObject = world().CreateGameObject("Actor");
        Probe& actor = AddProbe(*actorObject, "actor");
        GameObject* otherObject = world().CreateGameObject("Other");
        Probe& other = AddProbe(*otherObject, "other");
        // In the destroy case the object is gone by the time of the cleanup below, where the raw
        // pointer would dangle; the handle reads null instead.
        Handle<GameObject> otherLeft = otherObject;
        // Gets both Starts out of the way, so the lists compared below hold only what the act
        // causes.
        app->Frame(1.0 / 60);
        TakeEvents();
        bool done = false;
        actor.onUpdate = [&](Probe&) {
            // Acts in the first Update only: by the next frame the object or probe these
            // references name may no longer exist.
            if (!done) c.act(world(), *otherObject, other);
            done = true;
        };
        app->Frame(1.0 / 60);
        EXPECT_EQ(TakeEvents(), c.thisFrame);
        app->Frame(1.0 / 60);
        EXPECT_EQ(TakeEvents(), c.nextFrame);
        world().Destroy(actorObject);
        // After the destroy case get() gives null here, so this also relies on Destroy accepting
        // null.
        world().Destroy(otherLeft.get());
        // Destroy needs a frame to finish. Without it the old actor would show up in the next
        // case's lists, and its callback would outlive the locals it captures by reference.
        app->Frame(1.0 / 60);
        TakeEvents();
    }
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsAndUpdatesNextFrame) {
    GameObject* spawner = world().CreateGameObject("Spawner");
    Probe& p = AddProbe(*spawner, "spawner");
    app->Frame(1.0 / 60);
    TakeEvents();
    p.onUpdate = [&](Probe& self) {
        self.onUpdate = nullptr;
        AddProbe(*world().CreateGameObject("Child"), "child");
    };
    app->Frame(1.0 / 60);
    // Awake and OnEnable run inside AddComponent even in the middle of an Update, but the child
    // does not join the LateUpdate of the frame it was created in.
    EXPECT_EQ(TakeEvents(),
              (Strings{"spawner.Update", "child.Awake", "child.OnEnable", "spawner.LateUpdate"}));
    app->Frame(1.0 / 60);
    // The child's Start comes before any Update of the frame, even that of the older spawner.
    EXPECT_EQ(TakeEvents(), (Strings{"child.Start", "spawner.Update", "child.Update",
                                     "spawner.LateUpdate", "child.LateUpdate"}));
}

TEST_F(LifecycleTest, HandlesReadEmptyOnlyOnceTheDestroyHappens) {
    GameObject* go = world().CreateGameObject("A");
    Probe& probe = AddProbe(*go, "a");
    GameObject* child = world().CreateGameObject("Child", &go->transform());
    Handle<GameObject> hGo = go;
    Handle<Probe> hProbe = &probe;
    // A handle converts to one of a base type and goes empty along with the object it came from.
    Handle<Component> hBase = hProbe;
    Handle<Transform> hChild = &child->transform();
    TakeEvents();

    world().Destroy(go);
    EXPECT_EQ(hGo.get(), go) << "still there until the end of the frame";
    app->Frame(1.0 / 60);
    EXPECT_FALSE(hGo);
    EXPECT_EQ(hProbe.get(), nullptr);
    EXPECT_TRUE(hBase == nullptr);
    EXPECT_FALSE(hChild) << "children go with their parent";
    // The object still gets its whole frame, with Start, Update and LateUpdate, before OnDisable
    // and OnDestroy end it.
    EXPECT_EQ(TakeEvents(),
              (Strings{"a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyAfterDelayCountsGameTimeOnly) {
    // Game time has advanced before the request: the delay counts from now, not from 0.
    for (int i = 0; i < 60; ++i) app->Frame(1.0 / 60);
    ASSERT_GT(Time::time(), 0.9f);
    GameObject* go = world().CreateGameObject("A");
    Handle<GameObject> h = go;
    // At 1/60 s a frame, 0.5 s of game time is 30 frames.
    world().Destroy(go, 0.5f);
    app->Frame(1.0 / 60);
    EXPECT_TRUE(h) << "not due at once";
    Time::SetTimeScale(0);
    for (int i = 0; i < 60; ++i) app->Frame(1.0 / 60);
    EXPECT_TRUE(h) << "paused game time does not count";
    Time::SetTimeScale(1);
    // One frame has counted already and the paused ones have not, so these 28 bring the count to
    // 29 of 30. The object must survive them and go in the next frame.
    for (int i = 0; i < 28; ++i) app->Frame(1.0 / 60);
    EXPECT_TRUE(h);
    app->Frame(1.0 / 60);
    EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, OnDestroyOnlyForComponentsThatAwoke) {
    GameObject* go = world().CreateGameObject("A");
    go->SetActive(false);
    AddProbe(*go, "never-active");
    world().Destroy(go);
    app->Frame(1.0 / 60);
    // The object was never active, so its component had no Awake, and it gets neither OnDisable
    // nor OnDestroy.
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(LifecycleTest, ApplicationQuitReachesActiveComponentsThenScenesGo) {
    AddProbe(*world().CreateGameObject("A"), "a");
    GameObject* hidden = world().CreateGameObject("B");
    hidden->SetActive(false);
    AddProbe(*hidden, "b");
    TakeEvents();
    app->Shutdown();
    // Only a is listed: b sits on an inactive object and never awoke. The quit call comes while a
    // is still enabled, ahead of the calls that take it down.
    EXPECT_EQ(TakeEvents(), (Strings{"a.OnApplicationQuit", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, SearchesFollowCreationOrderAndSkipInactiveUnlessAsked) {
    GameObject* a = world().CreateGameObject("A");
    a->SetTag("Building");
    GameObject* b = world().CreateGameObject("B");
    b->SetTag("Building");
    GameObject* c = world().CreateGameObject("C");
    c->SetTag("Building");
    b->SetActive(false);
    Probe& pa = AddProbe(*a, "a");
    Probe& pb = AddProbe(*b, "b");
    Probe& pc = AddProbe(*c, "c");
    // Searches look at whether the object is active, not whether the component is enabled, so pc
    // is still found below while pb is skipped.
    pc.SetEnabled(false);

    EXPECT_EQ(world().FindWithTag("Building"), a);
    EXPECT_EQ(world().FindGameObjectsWithTag("Building"), (std::vector<GameObject*>{a, c}));
    EXPECT_EQ(world().FindObjectsOfType<Probe>(), (std::vector<Probe*>{&pa, &pc}));
    EXPECT_EQ(world().FindObjectsOfType<Probe>(true), (std::vector<Probe*>{&pa, &pb, &pc}));
    EXPECT_EQ(world().Find("B"), nullptr);

    // Kept objects are searched after the scenes.
    GameObject* kept = world().CreateGameObject("Kept");
    kept->SetTag("Building");
    world().DontDestroyOnLoad(*kept);
    GameObject* d = world().CreateGameObject("D");
    d->SetTag("Building");
    // Kept was created before D but is listed after it.
    EXPECT_EQ(world().FindGameObjectsWithTag("Building"),
              (std::vector<GameObject*>{a, c, d, kept}));

    // The object exists until the end of the frame, yet searches leave it out as soon as the
    // destroy is requested.
    world().Destroy(a);
    EXPECT_EQ(world().FindWithTag("Building"), c) << "an object being destroyed is not found";
}

// A plain interface that does not derive from Component, so a query for it has to go by the
// concrete type of each component.
struct Closable {
    virtual ~Closable() = default;
    virtual void Close() = 0;
};
// The Closable part generally lies at another address than the Component part, so a query by
// interface must convert the pointer and not merely relabel it.
struct Dialog : Component, Closable {
    void Close() override { closed = true; }
    bool closed = false;
};

// Searches remember per concrete type whether it is what they look for: one type asked for as
// several targets in turn must answer for each target.
TEST_F(LifecycleTest, SearchesForDifferentTypesOverTheSameComponents) {
    GameObject* a = world().CreateGameObject("A");
    GameObject* b = world().CreateGameObject("B");
    Dialog& dA = a->AddComponent<Dialog>();
    Probe& pA = AddProbe(*a, "a");
    Dialog& dB = b->AddComponent<Dialog>();
    // The second round asks again once every target has been looked up, when the answers can come
    // from what was remembered.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(world().FindObjectsOfType<Closable>(), (std::vector<Closable*>{&dA, &dB}));
        EXPECT_EQ(world().FindObjectsOfType<Probe>(), (std::vector<Probe*>{&pA}));
        EXPECT_EQ(world().FindObjectsOfType<Dialog>(), (std::vector<Dialog*>{&dA, &dB}));
        // Two dialogs and one probe; the transforms of the objects are not among the results.
        EXPECT_EQ(world().FindObjectsOfType<Component>().size(), 3u);
    }
}

TEST_F(LifecycleTest, ComponentQueriesByInterfaceInChildrenAndParents) {
    // The tree is Root with children Mid and Other, and Leaf below Mid. Leaf has no component of
    // its own to find, so its parent queries must climb: one level to the Dialog, two to the
    // Probe.
    GameObject* root = world().CreateGameObject("Root");
    GameObject* mid = world().CreateGameObject("Mid", &root->transform());
    GameObject* leaf = world().CreateGameObject("Leaf", &mid->transform());
    GameObject* other = world().CreateGameObject("Other", &root->transform());
    Dialog& dMid = mid->AddComponent<Dialog>();
    Dialog& dOther = other->AddComponent<Dialog>();
    Probe& pRoot = AddProbe(*root, "root");

    // Mid comes before Other among the children, so its Dialog is the first match.
    EXPECT_EQ(root->GetComponentInChildren<Closable>(), &dMid);
    EXPECT_EQ(root->GetComponentsInChildren<Closable>(), (std::vector<Closable*>{&dMid, &dOther}));
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(), &pRoot);
    EXPECT_EQ(leaf->GetComponentInParent<Dialog>(), &dMid);
    EXPECT_EQ(world().FindObjectsOfType<Closable>(), (std::vector<Closable*>{&dMid, &dOther}));

    // This makes Leaf inactive as well. Queries now pass over Mid unless called with true, which
    // also lets the climb from Leaf find the Dialog on it.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Closable>(), &dOther);
    EXPECT_EQ(root->GetComponentInChildren<Closable>(true), &dMid);
    EXPECT_EQ(leaf->GetComponentInParent<Dialog>(true), &dMid);

    // A handle can be typed by the interface alone and still goes empty when the object behind it
    // is destroyed.
    Handle<Closable> h = &dOther;
    EXPECT_EQ(h.get(), &dOther);
    world().Destroy(other);
    app->Frame(1.0 / 60);
    EXPECT_FALSE(h);
}

// The starting values differ from what the messages set, so a handler that was not called shows up
// in the checks.
struct Clicker : Component {
    void OnClick() { ++clicks; }
    void SetIndex(int i) { index = i; }
    void SetAmount(float a) { amount = a; }
    int clicks = 0;
    int index = -1;
    float amount = 0;
};

TEST_F(LifecycleTest, SendMessageCallsNamedHandlersAndIgnoresUnknownNames) {
    // C++ cannot look up a method by its name at run time, so each handler is registered under the
    // string that SendMessage will be given.
    Registry::Register<Clicker>("Clicker", [](Fields<Clicker>& f) {
        f.Message("OnClick", &Clicker::OnClick);
        f.Message("SetIndex", &Clicker::SetIndex);
        f.Message("SetAmount", &Clicker::SetAmount);
    });
    GameObject* go = world().CreateGameObject("Button");
    Clicker& c = go->AddComponent<Clicker>();
    // The result tells whether a handler was called, so an unknown name gives false and is not an
    // error.
    EXPECT_TRUE(go->SendMessage("OnClick"));
    EXPECT_TRUE(go->SendMessage("SetIndex", 3));
    EXPECT_TRUE(go->SendMessage("SetAmount", 2));  // an int reaches a float handler
    EXPECT_FALSE(go->SendMessage("NoSuchHandler"));
    EXPECT_EQ(c.clicks, 1);
    EXPECT_EQ(c.index, 3);
    EXPECT_FLOAT_EQ(c.amount, 2.0f);
    go->SetActive(false);
    EXPECT_FALSE(go->SendMessage("OnClick")) << "inactive objects receive no messages";
    EXPECT_EQ(c.clicks, 1);
}

TEST_F(LifecycleTest, InstanceIdsIncreaseAndSiblingIndexMoves) {
    GameObject* parent = world().CreateGameObject("P");
    GameObject* a = world().CreateGameObject("A", &parent->transform());
    GameObject* b = world().CreateGameObject("B", &parent->transform());
    GameObject* c = world().CreateGameObject("C", &parent->transform());
    EXPECT_LT(a->GetInstanceID(), b->GetInstanceID());
    // The order becomes C, A, B, which moves A from index 0 to 1.
    c->transform().SetSiblingIndex(0);
    EXPECT_EQ(parent->transform().GetChild(0), &c->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
    // An index past the end is limited to the last place: the order becomes C, B, A with A at 2.
    // GetChild does not limit its index and gives null for 3.
    a->transform().SetSiblingIndex(99);
    EXPECT_EQ(parent->transform().GetChild(2), &a->transform());
    EXPECT_EQ(parent->transform().GetChild(3), nullptr);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject* hidden = world().CreateGameObject("Hidden");
    hidden->SetActive(false);
    GameObject* go = world().CreateGameObject("A");
    AddProbe(*go, "a");
    TakeEvents();
    // Being active depends on the parents too, so the move alone disables the probe, inside the
    // call.
    go->transform().SetParent(&hidden->transform());
    EXPECT_EQ(TakeEvents(), (Strings{"a.OnDisable"}));
    // The object's own active flag was never changed, so leaving the hidden parent is enough to
    // enable it again. Awake does not run a second time.
    go->transform().SetParent(nullptr);
    EXPECT_EQ(TakeEvents(), (Strings{"a.OnEnable"}));
}

}  // namespace
}  // namespace engine::testing
