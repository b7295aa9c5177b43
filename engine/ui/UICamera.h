#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"
#include "engine/ui/UIEvents.h"

namespace engine {

class Camera;
class UICollider;

// One frame of what the interface reacts to: the pointer and the navigation keys. UICamera
// reads it from the input devices each frame; tests build it by hand.
struct UIInputFrame {
    bool hasPointer = true;
    Vector2 pointer;  // screen pixels, origin bottom left
    bool pointerHeld = false;
    float wheel = 0;          // notches, positive away from the player
    Vector2 navigate;         // a navigation key pressed this frame: (-1, 0) left, (0, 1) up, ...
    bool submitDown = false;  // the confirm key went down this frame
    bool submitUp = false;    // ... and up
};

// Turns pointer and key input into events for the interface (on the object of the UI camera,
// next to its Camera). The pointer hits the topmost UICollider under it, by panel and widget
// depth; that object's components get hover, press, release, click and drag events (see
// IUIEventHandler). Navigation keys move the selection between UIKeyNavigation objects and the
// confirm key clicks the selected one.
//
// What the interface is pointing at is shared by every UI camera and can be read, cleared and
// restored (a modal dialog takes it away and gives it back): the hovered object (under the
// pointer, or chosen by keys), the selected object (last pressed or chosen), the controller
// navigation object (where key navigation moves from) and the current controller target
// (what the confirm key clicks).
class UICamera : public Component {
public:
    static constexpr int ExecutionOrder = -500;  // input first, so the frame sees its results

    bool useMouse = true;
    bool useKeyboard = true;
    // Touch fingers point as the mouse does: the first finger that is not on an on-screen
    // control presses, drags and clicks.
    bool useTouch = true;
    std::uint32_t eventReceiverMask = 0xFFFFFFFFu;  // layers whose colliders it hits
    float dragThreshold = 4;                        // screen pixels before a press drags
    float clickThreshold = 10;  // a press dragged farther than this does not click
    // What moves the selection and what confirms it. An axis pushed past half way is one
    // press in its direction.
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    KeyCode submitKey0 = KeyCode::Return;
    KeyCode submitKey1 = KeyCode::JoystickButton0;
    // A direction held moves again after the delay, then once per interval (real seconds, so
    // menus over a paused game repeat too); an interval of 0 never repeats.
    float navigationRepeatDelay = 0.4f;
    float navigationRepeatInterval = 0.12f;
    // While keys or a pad steer, a bright frame of this atlas sprite (sliced by
    // focusFrameBorder, in picture pixels) is drawn around the stop they are on, margin UI
    // units outside its widget, so the focus reads on a control of any colour. None with the
    // mouse; an empty name draws none.
    std::string focusFrameSprite = "FocusFrame";
    float focusFrameBorder = 14;
    float focusFrameMargin = 6;

    // This frame's input as the devices report it.
    UIInputFrame ReadInput();

    // The first enabled UI camera (the one that reads input), or null.
    static UICamera* first();
    Camera* camera() const;
    // The camera that draws `layer` (the UI camera of an interface on that layer), or null.
    static Camera* FindCameraForLayer(int layer);

    // The topmost collider object under a screen point over every UI camera, or null.
    static GameObject* Raycast(Vector2 screen, Vector3* hitWorld = nullptr);
    static bool isOverUI() { return hoveredObject() != nullptr; }

    static GameObject* hoveredObject() { return _hovered.get(); }
    static void SetHoveredObject(GameObject* go);
    static GameObject* selectedObject() { return _selected.get(); }
    static void SetSelectedObject(GameObject* go);
    static GameObject* controllerNavigationObject() { return _navigation.get(); }
    // Moves key navigation onto go: it becomes hovered, selected and the controller target.
    static void SetControllerNavigationObject(GameObject* go);
    static GameObject* currentControllerTarget() { return _controllerTarget.get(); }
    // Whether keys or a pad steer the interface now, so the stop they are on shows its focus
    // look: true when the first UI camera starts and after a navigation key; false once the
    // pointer moves or presses, or when it first shows up over a control.
    static bool showsFocus();
    // Makes the keys' choice seen at once: when they steer and no stop is selected, the stop
    // that starts selected (or the first one there is) is chosen. Returns what it chose.
    static GameObject* SelectFirstStop();
    // The frame drawn around the focused stop (a child of it while shown), or null before
    // the first focus.
    GameObject* focusFrame() const { return _focusFrame.get(); }
    static void SetCurrentControllerTarget(GameObject* go) { _controllerTarget = go; }

    // The pointer's latest screen position and its world point on the interface.
    static Vector2 lastPointerPosition() { return _lastPointer; }
    static Vector3 lastWorldPosition() { return _lastWorld; }

    // Handles one frame of input: pointer first, then navigation, then the confirm key.
    void Process(const UIInputFrame& input);
    void ProcessPointer(const UIInputFrame& input);
    void ProcessNavigation(Vector2 direction);
    void ProcessSubmit(bool down, bool up);

    // Forgets the press in progress (the pressed object got no release).
    void CancelPress();

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Register();

private:
    enum class Scheme { Mouse, Controller };
    void SetScheme(Scheme scheme);
    // Puts the focus frame on the stop the keys are on, or hides it.
    void ShowFocusFrame();

    // The enabled UI cameras, in the order of the world's objects.
    static std::vector<UICamera*> EnabledInWorldOrder();

    Vector3 ScreenToWorld(Vector2 screen, float worldZ) const;
    GameObject* RaycastThis(Vector2 screen, Vector3& hitWorld) const;
    static bool Interactable(const GameObject& go);

    Handle<GameObject> _pressed;
    Vector2 _pressStart;
    Vector2 _lastDragPointer;
    bool _held = false;
    bool _dragging = false;
    bool _dragTooFar = false;
    bool _pointerKnown = false;
    Scheme _scheme = Scheme::Controller;
    // One navigation axis: pushed past half way is a press in its direction, repeated while
    // it stays pushed.
    struct NavigationAxis {
        float last = 0;
        double nextRepeat = 0;
    };
    bool Pushed(NavigationAxis& axis, float value, double now) const;
    void ReadPointer(UIInputFrame& f);

    Handle<GameObject> _submitPressed;
    Handle<GameObject> _focusFrame;
    NavigationAxis _horizontal;
    NavigationAxis _vertical;
    int _touchId = -1;  // the finger that points, or -1
    bool _pointingByTouch = false;
    Vector2 _touchPosition;

    static Handle<GameObject> _hovered;
    static Handle<GameObject> _selected;
    static Handle<GameObject> _navigation;
    static Handle<GameObject> _controllerTarget;
    static Vector2 _lastPointer;
    static Vector3 _lastWorld;
};

// Delivers an event to every enabled IUIEventHandler component of go, in component order.
template <class Call>
void NotifyUIHandlers(GameObject* go, Call call) {
    if (!go) return;
    std::vector<Handle<Component>> handlers;
    for (const auto& c : go->components())
        if (dynamic_cast<IUIEventHandler*>(c.get())) handlers.emplace_back(c.get());
    for (const Handle<Component>& h : handlers) {
        Component* c = h.get();
        if (c && c->isActiveAndEnabled()) call(*dynamic_cast<IUIEventHandler*>(c));
    }
}

}  // namespace engine
