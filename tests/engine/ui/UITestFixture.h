#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITools.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/UIWidget.h"

namespace engine::testing {

// Feeds the events a test queues into the next frame's input, as a device would.
class QueuedInput : public InputSource {
public:
    void Poll(InputState& state) override {
        std::vector<DeviceEvent> events;
        events.swap(pending);
        for (const DeviceEvent& e : events) state.Apply(e);
    }
    std::vector<DeviceEvent> pending;
};

// Writes every event its object gets into a shared journal as "name:Event".
class EventRecorder : public Component, public IUIEventHandler {
public:
    std::vector<std::string>* journal = nullptr;

    void OnHover(bool over) override { Note(over ? "HoverOver" : "HoverOut"); }
    void OnPress(bool down) override { Note(down ? "Press" : "Release"); }
    void OnClick() override { Note("Click"); }
    void OnDragStart() override { Note("DragStart"); }
    void OnDrag(Vector2 d) override {
        Note("Drag");
        dragged += d;
    }
    void OnDragEnd() override { Note("DragEnd"); }
    void OnSelect(bool s) override { Note(s ? "Select" : "Deselect"); }
    void OnScroll(float) override { Note("Scroll"); }

    Vector2 dragged;

private:
    void Note(const char* what) {
        if (journal) journal->push_back(gameObject().name() + ":" + what);
    }
};

// An application with a null screen of 1280 × 720, a UI camera over the 1280 × 720 canvas
// centred on the origin, and a UI root on the "UI" layer. A UI point (x, y) is the screen
// pixel (x + 640, y + 360).
class UITest : public ::testing::Test {
protected:
    static constexpr int kUILayer = 5;

    void SetUp() override {
        RegisterUiTypes();
        app.emplace();
        RenderSettings settings;
        settings.backend = backend;
        render = &app->AddSystem<RenderSystem>(settings);
        auto source = std::make_unique<QueuedInput>();
        input = source.get();
        app->AddSystem<InputSystem>(std::move(source));

        cameraObject = app->world().CreateGameObject("UI Camera");
        cameraObject->SetTag("UICamera");
        cameraObject->transform().SetPosition({0, 0, -10});
        camera = &cameraObject->AddComponent<Camera>();
        camera->orthographic = true;
        camera->virtualCanvas = {1280, 720};
        camera->cullingMask = 1u << kUILayer;
        camera->clearFlags = CameraClearFlags::Depth;
        camera->depth = 1;
        uiCamera = &cameraObject->AddComponent<UICamera>();

        root = app->world().CreateGameObject("UI Root");
        root->SetLayer(kUILayer);
        root->AddComponent<UIRoot>();
    }
    void TearDown() override {
        // The objects go first, so clearing the selection tells nobody.
        app.reset();
        UICamera::SetControllerNavigationObject(nullptr);
        Time::SetTimeScale(1);
    }

    static Vector2 Screen(float x, float y) { return {x + 640, y + 360}; }

    // A child of parent (the root by default) on the UI layer, at (x, y).
    GameObject* Child(const std::string& name, float x = 0, float y = 0,
                      GameObject* parent = nullptr) {
        GameObject* go = UITools::AddChild(parent ? *parent : *root);
        go->SetName(name);
        go->transform().SetLocalPosition({x, y, 0});
        return go;
    }
    // A w × h widget with a collider and an event recorder.
    GameObject* Target(const std::string& name, float x, float y, float w, float h, int depth = 0,
                       GameObject* parent = nullptr) {
        GameObject* go = Child(name, x, y, parent);
        UIWidget& widget = go->AddComponent<UIWidget>();
        widget.width = w;
        widget.height = h;
        widget.depth = depth;
        go->AddComponent<UICollider>();
        go->AddComponent<EventRecorder>().journal = &journal;
        return go;
    }

    // One frame of 1/60 s with the pointer at UI point (x, y), held or not.
    void PointerFrame(float x, float y, bool held) {
        input->pending.push_back(DeviceEvent::MouseAt(Screen(x, y)));
        if (held != Input::GetMouseButton(0))
            input->pending.push_back(DeviceEvent::KeyChange(KeyCode::Mouse0, held));
        app->Frame(1.0 / 60);
    }
    void Click(float x, float y) {
        PointerFrame(x, y, true);
        PointerFrame(x, y, false);
    }
    void KeyFrame(KeyCode key) {
        input->pending.push_back(DeviceEvent::KeyChange(key, true));
        app->Frame(1.0 / 60);
        input->pending.push_back(DeviceEvent::KeyChange(key, false));
        app->Frame(1.0 / 60);
    }
    std::vector<std::string> TakeJournal() {
        std::vector<std::string> j;
        j.swap(journal);
        return j;
    }

    RenderBackend backend = RenderBackend::Null;  // set before SetUp to draw pictures
    std::optional<Application> app;
    RenderSystem* render = nullptr;
    QueuedInput* input = nullptr;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    UICamera* uiCamera = nullptr;
    GameObject* root = nullptr;
    std::vector<std::string> journal;
};

}  // namespace engine::testing
