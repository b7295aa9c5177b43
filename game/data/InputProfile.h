#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "game/foundation/Enum.h"
#include "game/foundation/MenuEnums.h"

namespace BrimoLib::Settings {

// One action bound to one key code.
template <class T>
struct KeyBind {
    T Event{};
    engine::KeyCode Code = engine::KeyCode::None;

    friend bool operator==(const KeyBind&, const KeyBind&) = default;
};

template <class T>
using KeyBindArray = std::vector<KeyBind<T>>;

// A key-binding profile of one input mode. Profiles are shared objects: the user settings
// store them, and the profile published for the plane controls is the stored one itself.
template <class T>
class InputProfile {
public:
    using Bind = ::BrimoLib::Settings::KeyBind<T>;

    ::InputMode Mode = ::InputMode::Keyboard;
    // Pointer sensitivity, 0 to 3: multiplies the mouse movement of the in-level cursor.
    float Sense = 1;
    // The bindings; only the first one of an event counts. A clone shares this array with
    // the profile it was made from.
    std::shared_ptr<KeyBindArray<T>> KeyBind = std::make_shared<KeyBindArray<T>>();

    bool HasBinds() const { return KeyBind && !KeyBind->empty(); }

    // The code of the event's first binding; None (which is never pressed) when unbound.
    engine::KeyCode GetKey(T ev) const {
        if (KeyBind)
            for (const Bind& b : *KeyBind)
                if (b.Event == ev) return b.Code;
        return engine::KeyCode::None;
    }

    // Binds the event's first binding to code. An event without a binding stays unbound.
    void Rebind(T ev, engine::KeyCode code) {
        if (KeyBind) {
            for (Bind& b : *KeyBind) {
                if (b.Event == ev) {
                    b = Bind{ev, code};
                    return;
                }
            }
        }
        engine::Log::Error("Failed to rebind key for " +
                           BrimoLib::Extensions::Enum<T>::ToString(ev) + " to " +
                           std::string(engine::KeyCodeName(code)) + ". Bind not found.");
    }

    // Replaces the whole array (a clone sharing the old one keeps the old one).
    void BindKeys(KeyBindArray<T> binds) {
        KeyBind = std::make_shared<KeyBindArray<T>>(std::move(binds));
    }

    // A shallow copy: Mode and Sense are its own, the bindings array is shared, so a rebind
    // on the copy is a rebind on this profile too.
    std::shared_ptr<InputProfile> Clone() const { return std::make_shared<InputProfile>(*this); }
};

}  // namespace BrimoLib::Settings
