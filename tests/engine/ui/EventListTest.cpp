/*
 * Checks callback lists filled in two ways: from code, and from JSON entries that name a target
 * object and a method. The fixture registers two component types, so a test can put a template in
 * the in-memory files, load it, instantiate it and execute its list. Handlers called through a
 * template write to one static log that is emptied before each test, while code callbacks write to
 * locals of the test. The last test loads malformed entries and inspects the single log line each
 * one leaves.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/EventList.h"
#include "tests/support/MemoryResources.h"

namespace engine {
namespace {

// A static rather than a member of the fixture, because the components are created from templates
// and get no pointer to the test. It lives as long as the process, hence the clear in SetUp.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A button-like component with an authored callback list.
class Clicker : public Component {
public:
    EventList onClick;
};

// A target of authored callbacks: records who was called.
class Counter : public Component {
public:
    // Name plus instance ID, so "Yes#17" for ID 17: copies of one template share their names and
    // only the ID tells them apart.
    void Hit() { Calls().push_back(gameObject().name() + "#" + std::to_string(GetInstanceID())); }
    // Empties the list that is calling it. The component has to sit on a child of the object with
    // the list, as it goes up through the parent.
    void Clear() {
        if (Clicker* c = gameObject().transform().parent()->gameObject().GetComponent<Clicker>())
            c->onClick.Clear();
        Calls().push_back("cleared");
    }
};

struct Listener {
    // Not owned: the vector has to outlive the listener.
    std::vector<std::string>* log;
    void OnClick() { log->push_back("member"); }
};

class EventListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Calls().clear();
        // The strings registered here are what the JSON refers to: "type" picks the component,
        // "onClick" its list, and "method" one of the messages.
        Registry::Register<Clicker>(
            "Clicker", [](Fields<Clicker>& f) { f.Field("onClick", &Clicker::onClick); });
        Registry::Register<Counter>("Counter", [](Fields<Counter>& f) {
            f.Message("Hit", &Counter::Hit);
            f.Message("Clear", &Counter::Clear);
        });
        app.emplace();
    }
    void TearDown() override { app.reset(); }

    ::test::MemoryResources files;
    // Built in SetUp and reset in TearDown, so the files declared above it are still there when
    // the application goes.
    std::optional<Application> app;
};

TEST_F(EventListTest, CodeCallbacksAddRemoveSetAndClear) {
    EventList list;
    std::vector<std::string> log;
    Listener listener{&log};
    // A lambda cannot be compared with another, so the id is kept to remove it by.
    const auto id = list.Add([&] { log.push_back("a"); });
    list.Add(&listener, &Listener::OnClick);
    list.AddOnce([&] { log.push_back("once"); });
    list.Execute();
    list.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "member", "once", "a", "member"}));

    log.clear();
    list.Remove(&listener, &Listener::OnClick);  // a pair built anew removes it
    // With the member gone this run logs one "a"; after the id is removed the next run logs
    // nothing.
    list.Execute();
    list.Remove(id);
    list.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(list.empty());

    log.clear();
    list.Add([&] { log.push_back("b"); });
    list.Add([&] { log.push_back("c"); });
    // Set replaces both "b" and "c" rather than joining them.
    list.Set([&] { log.push_back("only"); });
    list.Execute();
    list.Clear();
    list.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"only"}));
}

TEST_F(EventListTest, AuthoredCallbacksCallTheirOwnCopyAndCopiesDropCodeCallbacks) {
    // The file key carries the "resources/" prefix and the ".json" ending that the name given to
    // Load leaves out.
    files["resources/UI/Dialog.json"] = R"({
        "name": "Dialog",
        "components": [ { "type": "Clicker",
                          "onClick": [ { "target": "#Yes", "method": "Hit" },
                                       { "target": "#Yes", "method": "NoSuchHandler" } ] } ],
        "children": [ { "name": "Yes", "components": [ { "type": "Counter" } ] } ] })";
    const Template* t = Resources::Load("UI/Dialog");
    ASSERT_NE(t, nullptr);
    GameObject* a = Instantiate(*t);
    Instantiate(*t);  // a second copy, whose Yes must not be called
    Clicker* ca = a->GetComponent<Clicker>();
    // The entry with the unknown method counts too: loading accepts it, and it is reported when
    // the list runs.
    ASSERT_EQ(ca->onClick.Count(), 2u);
    const int yesA =
        a->transform().Find("Yes")->gameObject().GetComponent<Counter>()->GetInstanceID();

    int added = 0;
    ca->onClick.Add([&] { ++added; });
    LogCapture log;
    ca->onClick.Execute();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Yes#" + std::to_string(yesA)}));
    EXPECT_TRUE(log.Contains("Yes has no handler NoSuchHandler"));
    EXPECT_EQ(added, 1);

    // A copy of a live object keeps the authored callbacks (pointing into the copy) only.
    GameObject* c = Instantiate(*a);
    Clicker* cc = c->GetComponent<Clicker>();
    // Two and not three: the lambda added to the first object is not copied, which is why its
    // counter still reads 1 at the end.
    EXPECT_EQ(cc->onClick.Count(), 2u);
    Calls().clear();
    cc->onClick.Execute();
    const int yesC =
        c->transform().Find("Yes")->gameObject().GetComponent<Counter>()->GetInstanceID();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Yes#" + std::to_string(yesC)}));
    EXPECT_EQ(added, 1);
}

TEST_F(EventListTest, AnAuthoredCallbackMayClearTheListWhileItRuns) {
    files["resources/UI/Once.json"] = R"({
        "name": "Once",
        "components": [ { "type": "Clicker",
                          "onClick": [ { "target": "#Yes", "method": "Clear" },
                                       { "target": "#Yes", "method": "Hit" } ] } ],
        "children": [ { "name": "Yes", "components": [ { "type": "Counter" } ] } ] })";
    GameObject* go = Instantiate(*Resources::Load("UI/Once"));
    Clicker* c = go->GetComponent<Clicker>();
    c->onClick.Execute();  // the run that began goes on over what it started with
    // The Hit entry still ran although the Clear entry before it had emptied the list.
    EXPECT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[0], "cleared");
    EXPECT_TRUE(c->onClick.empty());
}

TEST_F(EventListTest, ABadEntryNamesTheFileAndTheField) {
    // Each case pairs a template with the text its error must hold: the field for a value of the
    // wrong type, the index for an entry without a target, and the name of a target that is not
    // found.
    const std::pair<const char*, const char*> cases[] = {
        {R"({ "name": "Bad", "components": [ { "type": "Clicker", "onClick": 5 } ] })", "onClick"},
        {R"({ "name": "Bad", "components": [ { "type": "Clicker",
              "onClick": [ { "method": "Hit" } ] } ] })",
         "onClick[0]"},
        {R"({ "name": "Bad", "components": [ { "type": "Clicker",
              "onClick": [ { "target": "#Missing", "method": "Hit" } ] } ] })",
         "Missing"},
    };
    int n = 0;
    for (const auto& [json, field] : cases) {
        const std::string path = "UI/Bad" + std::to_string(n++);
        files["resources/" + path + ".json"] = json;
        LogCapture log;
        EXPECT_EQ(Resources::Load(path), nullptr) << json;
        // Asserted, since the checks below index the first line.
        ASSERT_EQ(log.Lines().size(), 1u) << json;
        EXPECT_NE(log.Lines()[0].Text.find(path), std::string::npos) << log.Lines()[0].Text;
        EXPECT_NE(log.Lines()[0].Text.find(field), std::string::npos) << log.Lines()[0].Text;
    }
}

}  // namespace
}  // namespace engine
