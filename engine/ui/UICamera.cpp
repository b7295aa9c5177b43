/*
 * Turns the frame's pointer, axis and confirm-key state into handler calls on interface objects.
 * One camera, the first enabled one, reads the devices into a UIInputFrame and passes it through
 * the pointer, navigation and confirm stages, then updates the focus frame. Hover, selection and
 * navigation handles are static and so common to the cameras, while press, drag, scheme and
 * key-repeat state belongs to one camera. The scheme decides whether the pointer's hit or the key
 * navigation's stop owns the hover, and whether the focus frame shows.
 */
#include "engine/ui/UICamera.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITools.h"

namespace engine {

// These handles outlast a single camera: OnDisable drops that camera's press but leaves hover,
// selection and navigation as they are.
Handle<GameObject> UICamera::_hovered;
Handle<GameObject> UICamera::_selected;
Handle<GameObject> UICamera::_navigation;
Handle<GameObject> UICamera::_controllerTarget;
// Only meaningful once a camera has processed a pointer; _pointerKnown keeps a camera's first
// pointer frame from being compared with this value.
Vector2 UICamera::_lastPointer;
Vector3 UICamera::_lastWorld;

namespace {

// Events reach an object only while no canvas group above it is locked.
template <class Call>
void Send(GameObject* go, Call call) {
    // Null is accepted, so callers pass handle results straight in. The setters store their new
    // state before sending, so a locked object can become hovered or selected without hearing of
    // it.
    if (go && UICanvasGroup::IsInteractable(*go)) NotifyUIHandlers(go, call);
}

bool InsideClipping(const GameObject& go, Vector3 world) {
    // Walks from the object up to the root, so with nested panels the point must be visible in
    // each of them. An object under no panel is not clipped.
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (const UIPanel* p = t->gameObject().GetComponent<UIPanel>(); p && !p->IsVisible(world))
            return false;
    return true;
}

// The UI cameras between their OnEnable and OnDisable, in no particular order.
std::vector<UICamera*>& EnabledCameras() {
    // A function-local static is built on first use, so the list exists whenever the first
    // OnEnable comes.
    static std::vector<UICamera*> cameras;
    return cameras;
}

}  // namespace

std::vector<UICamera*> UICamera::EnabledInWorldOrder() {
    // Every frame asks, and a game has one UI camera nearly always: that one needs no walk
    // over the world's objects. With several, their order is the world's.
    const std::vector<UICamera*>& enabled = EnabledCameras();
    if (enabled.empty()) return {};
    if (enabled.size() == 1 && enabled[0]->isActiveAndEnabled()) return {enabled[0]};
    std::vector<UICamera*> cams;
    for (UICamera* c : FindObjectsOfType<UICamera>())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    return cams;
}

// The choice made here matters twice: this camera alone reads input in Update, and its scheme
// answers showsFocus.
UICamera* UICamera::first() {
    const std::vector<UICamera*> cams = EnabledInWorldOrder();
    return cams.empty() ? nullptr : cams.front();
}

Camera* UICamera::camera() const {
    return GetComponent<Camera>();
}

// A camera with an active UICamera wins at once; the first plain camera that sees the layer is
// kept only as a fallback.
Camera* UICamera::FindCameraForLayer(int layer) {
    Camera* any = nullptr;
    for (Camera* cam : Camera::allCameras()) {
        if (!cam->Sees(layer)) continue;
        if (const UICamera* ui = cam->GetComponent<UICamera>(); ui && ui->isActiveAndEnabled())
            return cam;
        if (!any) any = cam;
    }
    return any;
}

// The distance is measured along z: a camera at z -10 and a plane at z 0 give 10. Without a Camera
// the screen coordinates pass through unchanged.
Vector3 UICamera::ScreenToWorld(Vector2 screen, float worldZ) const {
    const Camera* cam = camera();
    if (!cam) return {screen.x, screen.y, worldZ};
    const float distance = worldZ - cam->transform().position().z;
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, distance});
    // Written back exactly, so rounding in the conversion cannot make two colliders on one plane
    // differ in distance.
    w.z = worldZ;
    return w;
}

// Scans the enabled colliders once and keeps the best so far. hitWorld is written only along with
// a new best, so a miss leaves it untouched.
GameObject* UICamera::RaycastThis(Vector2 screen, Vector3& hitWorld) const {
    const Camera* cam = camera();
    if (!cam) return nullptr;
    // A layer must be in both masks: one the Camera draws and one this component accepts events
    // for.
    const std::uint32_t mask = eventReceiverMask & cam->cullingMask;
    GameObject* best = nullptr;
    int bestOrder = INT_MIN;
    float bestDistance = 0;
    int bestId = 0;
    for (UICollider* c : UICollider::enabledColliders()) {
        if (!c->isActiveAndEnabled()) continue;
        GameObject& go = c->gameObject();
        if (((mask >> go.layer()) & 1u) == 0) continue;
        // Projected anew for each collider's own plane, because under a perspective camera one
        // pixel has a different x and y at each depth.
        const Vector3 world = ScreenToWorld(screen, c->transform().position().z);
        if (!c->ContainsWorldPoint(world) || !InsideClipping(go, world) ||
            !UICanvasGroup::BlocksRaycasts(go))
            continue;
        // Order outranks distance: order 3 at distance 12 beats order 2 at distance 5. Distance
        // and then instance id only settle ties.
        const int order = c->raycastOrder();
        const float distance = world.z - cam->transform().position().z;
        const int id = go.GetInstanceID();
        // Highest depth first; then nearer the camera; then the newer object.
        const bool better = !best || order > bestOrder ||
                            (order == bestOrder && (distance < bestDistance ||
                                                    (distance == bestDistance && id > bestId)));
        if (better) {
            best = &go;
            bestOrder = order;
            bestDistance = distance;
            bestId = id;
            hitWorld = world;
        }
    }
    return best;
}

GameObject* UICamera::Raycast(Vector2 screen, Vector3* hitWorld) {
    // Cameras drawn last are on top: ask them first.
    std::vector<UICamera*> cams = EnabledInWorldOrder();
    // Must come before the sort, whose comparison dereferences camera().
    std::erase_if(cams, [](const UICamera* c) { return !c->camera(); });
    // Stable, so cameras of equal depth keep the world's order and the result does not flicker
    // between them.
    std::stable_sort(cams.begin(), cams.end(), [](const UICamera* a, const UICamera* b) {
        return a->camera()->depth > b->camera()->depth;
    });
    // The first camera with a hit ends the search; collider orders are never compared across
    // cameras.
    for (UICamera* c : cams) {
        Vector3 world;
        if (GameObject* go = c->RaycastThis(screen, world)) {
            if (hitWorld) *hitWorld = world;
            return go;
        }
    }
    return nullptr;
}

// The new object is stored before any event goes out, so a handler that asks for the hovered
// object sees the new one. Setting the same object again sends nothing.
void UICamera::SetHoveredObject(GameObject* go) {
    GameObject* old = _hovered.get();
    if (old == go) return;
    _hovered = go;
    Send(old, [](IUIEventHandler& h) { h.OnHover(false); });
    // A handler may have moved the hover meanwhile; only the object still hovered hears of it.
    if (_hovered.get() == go) Send(go, [](IUIEventHandler& h) { h.OnHover(true); });
}

// Follows the same order as the hover: store, tell the old object, then tell the new one only if
// that handler left the selection alone.
void UICamera::SetSelectedObject(GameObject* go) {
    GameObject* old = _selected.get();
    if (old == go) return;
    _selected = go;
    Send(old, [](IUIEventHandler& h) { h.OnSelect(false); });
    if (_selected.get() == go) Send(go, [](IUIEventHandler& h) { h.OnSelect(true); });
}

// Both navigation handles are set before the hover and select events, so handlers already see the
// new stop. Null clears the navigation along with hover and selection.
void UICamera::SetControllerNavigationObject(GameObject* go) {
    _navigation = go;
    _controllerTarget = go;
    SetHoveredObject(go);
    SetSelectedObject(go);
}

void UICamera::SetScheme(Scheme scheme) {
    if (_scheme == scheme) return;
    _scheme = scheme;
    // The stop the keys are on changes between its hover and its focus look.
    Send(_navigation.get(), [](IUIEventHandler& h) { h.OnFocusShown(); });
}

bool UICamera::showsFocus() {
    const UICamera* ui = first();
    return ui && ui->useKeyboard && ui->_scheme == Scheme::Controller;
}

// Update calls this every frame while keys steer, so the current stop and the anyEnabled test come
// before the search through the world. A stop with startsSelected ends that search; otherwise the
// first active one is taken.
GameObject* UICamera::SelectFirstStop() {
    if (const UIKeyNavigation* now = UIKeyNavigation::current(); now && now->isActiveAndEnabled())
        return &now->gameObject();
    if (!UIKeyNavigation::anyEnabled()) return nullptr;
    UIKeyNavigation* pick = nullptr;
    for (UIKeyNavigation* nav : FindObjectsOfType<UIKeyNavigation>()) {
        if (!nav->isActiveAndEnabled()) continue;
        if (nav->startsSelected) {
            pick = nav;
            break;
        }
        if (!pick) pick = nav;
    }
    if (!pick) return nullptr;
    pick->Select();
    return &pick->gameObject();
}

// No release or drag end is sent. With _held cleared, a button that is still down on the next
// frame counts as a new press on whatever is then under the pointer.
void UICamera::CancelPress() {
    _pressed.reset();
    _dragging = false;
    _held = false;
}

void UICamera::OnEnable() {
    EnabledCameras().push_back(this);
}

void UICamera::OnDisable() {
    std::erase(EnabledCameras(), this);
    CancelPress();
    // Hidden here because a disabled camera gets no more updates in which ShowFocusFrame could do
    // it.
    if (GameObject* frame = _focusFrame.get()) frame->SetActive(false);
}

// The order settles mixed input: a navigation key in the same frame as a pointer move leaves the
// controller scheme on, and the confirm key then acts by that final scheme.
void UICamera::Process(const UIInputFrame& input) {
    ProcessPointer(input);
    ProcessNavigation(input.navigate);
    ProcessSubmit(input.submitDown, input.submitUp);
}

void UICamera::ProcessPointer(const UIInputFrame& input) {
    if (!useMouse || !input.hasPointer) return;
    Vector3 hitWorld;
    GameObject* hit = Raycast(input.pointer, &hitWorld);
    // Where the pointer first shows up is no move unless it is on a control: a screen opened
    // with keys keeps their focus until the mouse is really used.
    const bool moved = _pointerKnown ? input.pointer != _lastPointer : hit != nullptr;
    _pointerKnown = true;
    _lastPointer = input.pointer;
    // The world point under the pointer, on the pressed object's plane while a press lasts.
    GameObject* pressed = _pressed.get();
    const float planeZ = pressed ? pressed->transform().position().z : (hit ? hitWorld.z : 0);
    _lastWorld = hit && !pressed ? hitWorld : ScreenToWorld(input.pointer, planeZ);
    const bool down = input.pointerHeld && !_held;
    if (moved || down) SetScheme(Scheme::Mouse);

    // Both edges compare this frame with the previous _held, so it may be overwritten only after
    // down and up are known.
    const bool up = !input.pointerHeld && _held;
    _held = input.pointerHeld;

    // Hover stays frozen while something is pressed, so a dragged object keeps it; the release
    // below catches up with whatever is then under the pointer.
    if (_scheme == Scheme::Mouse && !pressed) SetHoveredObject(hit);

    if (down) {
        _pressed = hit;
        _pressStart = input.pointer;
        _lastDragPointer = input.pointer;
        _dragging = false;
        _dragTooFar = false;
        // A press on empty space has a null hit and so clears the selection.
        SetSelectedObject(hit);
        Send(hit, [](IUIEventHandler& h) { h.OnPress(true); });
    } else if (_held && pressed) {
        // Straight-line distance from the press, not path length. With the defaults 4 and 10, a 7
        // pixel move released on the same object gives a drag and still a click; 12 pixels give no
        // click, even if the pointer comes back first.
        const Vector2 fromStart = input.pointer - _pressStart;
        if (fromStart.magnitude() > clickThreshold) _dragTooFar = true;
        if (!_dragging && fromStart.magnitude() > dragThreshold) {
            _dragging = true;
            Send(pressed, [](IUIEventHandler& h) { h.OnDragStart(); });
        }
        // _lastDragPointer starts at the press position, so the first OnDrag includes the pixels
        // spent reaching the threshold. A pointer at rest sends no OnDrag.
        if (_dragging && input.pointer != _lastDragPointer) {
            // Both ends are projected onto the pressed object's plane, so handlers receive the
            // movement in world units and not in pixels.
            const Vector3 a = ScreenToWorld(_lastDragPointer, planeZ);
            const Vector3 b = ScreenToWorld(input.pointer, planeZ);
            const Vector2 delta = (b - a).xy();
            _lastDragPointer = input.pointer;
            Send(pressed, [delta](IUIEventHandler& h) { h.OnDrag(delta); });
        }
    } else if (up) {
        _pressed.reset();
        if (pressed) {
            // Handlers can rely on this order: drag end, release, click. The click also needs the
            // pointer to be over the pressed object still.
            if (_dragging) Send(pressed, [](IUIEventHandler& h) { h.OnDragEnd(); });
            Send(pressed, [](IUIEventHandler& h) { h.OnPress(false); });
            if (hit == pressed && !_dragTooFar)
                Send(pressed, [](IUIEventHandler& h) { h.OnClick(); });
        }
        _dragging = false;
        if (_scheme == Scheme::Mouse) SetHoveredObject(hit);
    }

    // The wheel goes to the object under the pointer in either scheme, during a press too.
    if (input.wheel != 0 && hit) {
        const float wheel = input.wheel;
        Send(hit, [wheel](IUIEventHandler& h) { h.OnScroll(wheel); });
    }
}

void UICamera::ProcessNavigation(Vector2 direction) {
    if (!useKeyboard || (direction.x == 0 && direction.y == 0)) return;
    // Switched before a target is looked for, so a key that leads nowhere still brings up the
    // focus look.
    SetScheme(Scheme::Controller);
    UIKeyNavigation* from = UIKeyNavigation::current();
    if (!from || !from->isActiveAndEnabled()) {
        // Nothing chosen yet: the first press picks the stop that starts selected, or the
        // first one there is.
        SelectFirstStop();
        return;
    }
    if (GameObject* to = from->GetTarget(direction)) SetControllerNavigationObject(to);
}

void UICamera::ProcessSubmit(bool down, bool up) {
    if (!useKeyboard) return;
    if (down) {
        // After the pointer moved last (a gamepad steering the menu cursor, say), the confirm
        // key clicks what it points at; otherwise the key navigation's choice.
        GameObject* target = _scheme == Scheme::Mouse ? _hovered.get() : nullptr;
        if (!target) target = _controllerTarget.get();
        if (!target) target = _navigation.get();
        // Remembered so that the release and click reach the object that got the press, even if
        // the selection moves while the key is held.
        _submitPressed = target;
        Send(target, [](IUIEventHandler& h) { h.OnPress(true); });
    }
    // Tested separately from down, so a key pressed and released within one frame still makes a
    // full click.
    if (up) {
        GameObject* target = _submitPressed.get();
        _submitPressed.reset();
        if (!target) return;
        Send(target, [](IUIEventHandler& h) { h.OnPress(false); });
        Send(target, [](IUIEventHandler& h) { h.OnClick(); });
        if (const UIKeyNavigation* nav = target->GetComponent<UIKeyNavigation>())
            if (GameObject* next = nav->onClick.get(); next && next->activeInHierarchy())
                SetControllerNavigationObject(next);
    }
}

// With delay 0.4 and interval 0.12, an axis pushed at time 10 reports at 10, 10.4 and 10.52, given
// frames at those times. Swinging straight from 1 to -1 is a new press, not a repeat.
bool UICamera::Pushed(NavigationAxis& axis, float value, double now) const {
    const bool pushed = std::abs(value) >= 0.5f;
    const bool held = pushed && std::abs(axis.last) >= 0.5f && (value > 0) == (axis.last > 0);
    // Stored before the early returns, so letting go is recorded and the next push counts as new.
    axis.last = value;
    if (!pushed) return false;
    if (!held) {
        axis.nextRepeat = now + navigationRepeatDelay;
        return true;
    }
    if (navigationRepeatInterval <= 0 || now < axis.nextRepeat) return false;
    // Counting from the due time keeps the rate even between frames. After a stall, due at 10.4
    // but called at 11, max(10.52, 11) leaves one repeat due instead of a run of them.
    axis.nextRepeat = std::max(axis.nextRepeat + navigationRepeatInterval, now);
    return true;
}

void UICamera::ReadPointer(UIInputFrame& f) {
    const InputState& input = Input::state();
    if (useTouch) {
        // The finger that points keeps pointing until it lifts; then the first free one.
        const PointerRouter::ActivePointer* touch = nullptr;
        for (const PointerRouter::ActivePointer& p : input.pointers().activePointers()) {
            if (p.id < 0 || p.target) continue;  // the mouse, or a finger on a control
            // The pointing finger may come later in the list, so the first free finger is only a
            // candidate until the loop ends or finds the known id.
            if (p.id == _touchId) {
                touch = &p;
                break;
            }
            if (!touch) touch = &p;
        }
        if (touch) {
            _touchId = touch->id;
            _pointingByTouch = true;
            _touchPosition = touch->position;
            f.pointer = _touchPosition;
            f.pointerHeld = true;
            return;
        }
        _touchId = -1;
        // A lifted finger still points where it was until the mouse moves.
        if (_pointingByTouch && input.mouseDelta() == Vector2() && !input.GetMouseButton(0)) {
            // The release must be reported where the finger was: at the mouse's position the
            // raycast could miss the pressed object, and the tap would not click.
            f.pointer = _touchPosition;
            f.pointerHeld = false;
            return;
        }
        _pointingByTouch = false;
    }
    f.pointer = input.mousePosition().xy();
    f.pointerHeld = input.GetMouseButton(0);
}

UIInputFrame UICamera::ReadInput() {
    UIInputFrame f;
    f.hasPointer = useMouse;
    ReadPointer(f);
    f.wheel = Input::mouseScrollDelta().y;
    if (useKeyboard) {
        // One direction a frame, the horizontal first when both come at once.
        const double now = Time::unscaledTime();
        // An empty axis name reads as 0, which turns that direction off.
        const float h = horizontalAxis.empty() ? 0 : Input::GetAxisRaw(horizontalAxis);
        const float v = verticalAxis.empty() ? 0 : Input::GetAxisRaw(verticalAxis);
        // Both axes go through Pushed even when the horizontal wins, so the last value and repeat
        // time of each stay current.
        const bool right = Pushed(_horizontal, h, now);
        const bool up = Pushed(_vertical, v, now);
        if (right)
            f.navigate = {h > 0 ? 1.0f : -1.0f, 0};
        else if (up)
            f.navigate = {0, v > 0 ? 1.0f : -1.0f};
        f.submitDown = Input::GetKeyDown(submitKey0) || Input::GetKeyDown(submitKey1);
        f.submitUp = Input::GetKeyUp(submitKey0) || Input::GetKeyUp(submitKey1);
    }
    return f;
}

void UICamera::Update() {
    // Input is read once per frame, by the first UI camera, for every interface.
    if (first() != this) return;
    // Then a stop is chosen if keys steer and none is active, and the frame is placed last so it
    // lands on that stop in the same frame.
    Process(ReadInput());
    if (useKeyboard && showsFocus()) SelectFirstStop();
    ShowFocusFrame();
}

void UICamera::ShowFocusFrame() {
    GameObject* stop = useKeyboard && showsFocus() ? _navigation.get() : nullptr;
    const UIWidget* widget = stop ? stop->GetComponent<UIWidget>() : nullptr;
    GameObject* frame = _focusFrame.get();
    // A widget is found only when there is a stop, so testing it first guards the use of stop that
    // follows.
    if (!widget || !stop->activeInHierarchy() || focusFrameSprite.empty()) {
        if (frame && frame->activeSelf()) frame->SetActive(false);
        return;
    }
    // Made when first needed, and again whenever the handle comes back null; otherwise one frame
    // is moved from stop to stop.
    if (!frame) {
        frame = UITools::AddChild(*stop);
        frame->SetName("FocusFrame");
        auto& sprite = frame->AddComponent<UISprite>();
        sprite.spriteType = UISpriteType::Sliced;
        _focusFrame = frame;
    } else if (frame->transform().parent() != &stop->transform()) {
        frame->transform().SetParent(&stop->transform(), false);
        frame->transform().SetAsLastSibling();
        UITools::SetLayerRecursively(*frame, stop->layer());
    }
    // Over everything the stop draws, in the stop's panel, so it fades and clips with it.
    int depth = widget->depth;
    auto* sprite = frame->GetComponent<UISprite>();
    // The frame's own sprite is a child of the stop too; counting it would raise the depth by one
    // on every update.
    for (const UIWidget* w : stop->GetComponentsInChildren<UIWidget>())
        if (w != sprite) depth = std::max(depth, w->depth);
    const Rect r = widget->localRect();
    // The centre of the widget's rectangle, matching the centred pivot below: x -50 with width 100
    // gives 0.
    frame->transform().SetLocalPosition({r.x + r.width / 2, r.y + r.height / 2, 0});
    sprite->SetSprite(focusFrameSprite);
    sprite->borderLeft = sprite->borderBottom = sprite->borderRight = sprite->borderTop =
        focusFrameBorder;
    sprite->pivot = {0.5f, 0.5f};
    sprite->depth = depth + 1;
    // The margin is added on both sides: width 100 with margin 6 gives 112.
    sprite->SetDimensions(r.width + 2 * focusFrameMargin, r.height + 2 * focusFrameMargin);
    if (!frame->activeSelf()) frame->SetActive(true);
}

namespace {

// Takes a key's name or its number. The number is checked before the cast, so one that is no key
// code is reported as a failure and not stored.
bool ReadKey(const Json& j, KeyCode& out, FieldContext& ctx) {
    if (j.is_string() && TryParseKeyCode(j.get<std::string>(), out)) return true;
    if (j.is_number_integer() && IsKeyCode(j.get<int>())) {
        out = static_cast<KeyCode>(j.get<int>());
        return true;
    }
    return ctx.Fail("expected a key code name such as \"Return\"");
}

}  // namespace

void UICamera::Register() {
    Registry::Register<UICamera>("UICamera", [](Fields<UICamera>& f) {
        f.Field("useMouse", &UICamera::useMouse);
        f.Field("useKeyboard", &UICamera::useKeyboard);
        f.Field("useTouch", &UICamera::useTouch);
        f.Field("navigationRepeatDelay", &UICamera::navigationRepeatDelay);
        f.Field("navigationRepeatInterval", &UICamera::navigationRepeatInterval);
        f.Field("eventReceiverMask", &UICamera::eventReceiverMask);
        f.Field("dragThreshold", &UICamera::dragThreshold);
        f.Field("clickThreshold", &UICamera::clickThreshold);
        f.Field("horizontalAxis", &UICamera::horizontalAxis);
        f.Field("verticalAxis", &UICamera::verticalAxis);
        // The two submit keys pass ReadKey as their reader, which lets data give them by name or
        // by number.
        f.Field("submitKey0", &UICamera::submitKey0, ReadKey);
        f.Field("submitKey1", &UICamera::submitKey1, ReadKey);
        f.Field("focusFrameSprite", &UICamera::focusFrameSprite);
        f.Field("focusFrameBorder", &UICamera::focusFrameBorder);
        f.Field("focusFrameMargin", &UICamera::focusFrameMargin);
    });
}

}  // namespace engine
