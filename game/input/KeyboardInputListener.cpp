#include "game/input/KeyboardInputListener.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/input/CustomCursorController.h"
#include "game/plane/Airplane.h"
#include "game/plane/BombLash.h"

namespace Skivra {

using engine::Input;

KeyboardInputListener::KeyboardInputListener(CustomCursorController* cursor,
                                             Skivra::Airplane& plane)
    : InputListenerBase(plane), _cursor(cursor) {}

void KeyboardInputListener::Update() {
    Skivra::Airplane* plane = Airplane.get();
    CustomCursorController* cursor = _cursor.get();
    // Without a camera to tell the world point under the cursor, the nose keeps its heading.
    if (plane && cursor && engine::Camera::main()) plane->LookAt(cursor->GetWorldPosition());
    InputListenerBase::Update();
}

void KeyboardInputListener::HandleBombs() {
    InputListenerBase::HandleBombs();
    Skivra::Airplane* plane = Airplane.get();
    Skivra::BombLash* bay = plane ? plane->BombLash.get() : nullptr;
    if (!bay) return;
    // A direct drop of one kind: no auto mode.
    for (const auto& [ev, bombType] : _bombKeys)
        if (Input::GetKeyDown(ProfileKey(ev))) bay->DropBomb(bombType);
}

void KeyboardInputListener::HandleActiveBombSwitch() {
    if (Input::mouseScrollDelta().y > 0) SwitchBomb(+1);
    if (Input::mouseScrollDelta().y < 0) SwitchBomb(-1);
}

}  // namespace Skivra
