#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "tests/support/MemoryResources.h"

namespace engine::testing {

// The lifecycle calls seen by Probe components, as "name.Hook".
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Records every hook it receives; `onUpdate` lets a test act from inside a frame.
class Probe : public Component {
public:
    Probe() = default;
    explicit Probe(std::string label) : Label(std::move(label)) {}

    std::string Label = "probe";
    bool NoteFixedUpdate = false;  // frames of 1/60 s step physics now and then
    std::function<void(Probe&)> onAwake;
    std::function<void(Probe&)> onStart;
    std::function<void(Probe&)> onUpdate;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start", onStart); }
    void FixedUpdate() override {
        if (NoteFixedUpdate) Note("FixedUpdate");
    }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

private:
    void Note(const char* hook, const std::function<void(Probe&)>& action = {}) {
        Events().push_back(Label + "." + hook);
        if (action) action(*this);
    }
};

// A probe that runs before every other component.
class EarlyProbe : public Probe {
public:
    using Probe::Probe;
    static constexpr int ExecutionOrder = -100;
};

// A fresh application and an in-memory asset tree for each test.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Events().clear();
        Registry::Register<Probe>("Probe",
                                  [](Fields<Probe>& f) { f.Field("Label", &Probe::Label); });
        Registry::Register<EarlyProbe>("EarlyProbe",
                                       [](Fields<EarlyProbe>& f) { f.Inherit<Probe>(); });
        app.emplace();
    }
    void TearDown() override { app.reset(); }

    World& world() { return app->world(); }
    // Events since the last call, then forgets them.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> e = std::move(Events());
        Events().clear();
        return e;
    }
    Probe& AddProbe(GameObject& go, const std::string& label) {
        return go.AddComponent<Probe>(label);
    }

    ::test::MemoryResources files;  // relative path -> text
    std::optional<Application> app;
};

}  // namespace engine::testing
