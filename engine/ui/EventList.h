#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Signal.h"

namespace engine {

// A callback written in a template: "call the handler named Method on Target"
// ({"target": "#/Dialog", "method": "OnYesClick"}); the handler is one the target's components
// registered for SendMessage.
struct EventTarget {
    Handle<GameObject> Target;
    std::string Method;
};

// The callback list of a widget (a button's clicks, a tween's end, a slider's changes): the
// callbacks authored in the template, then those added by code. Set replaces everything, Clear
// empties it; Remove takes the same (object, member function) pair that was added, or the id.
// Callbacks run in order over a snapshot, so one may change the list while it runs.
//
// Copying a list (a widget cloned from its template) copies the authored callbacks, not the
// ones code added: those belong to the objects that added them.
class EventList {
public:
    using Function = Signal<>::Function;
    using Id = Signal<>::ListenerId;

    Id Add(Function fn) { return _callbacks.Add(std::move(fn)); }
    Id AddOnce(Function fn) { return _callbacks.AddOnce(std::move(fn)); }
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
    void Add(T* object, Method method) { _callbacks.Add(object, method); }
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
    void AddOnce(T* object, Method method) { _callbacks.AddOnce(object, method); }
    void Add(EventTarget target) { authored.push_back(std::move(target)); }

    // Makes fn the one callback.
    Id Set(Function fn) {
        Clear();
        return Add(std::move(fn));
    }
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
    void Set(T* object, Method method) {
        Clear();
        Add(object, method);
    }

    void Remove(Id id) { _callbacks.Remove(id); }
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
    void Remove(T* object, Method method) { _callbacks.Remove(object, method); }
    void Clear() {
        authored.clear();
        _callbacks.Clear();
    }

    // Runs every callback: the authored ones (a target destroyed meanwhile is skipped), then the
    // added ones.
    void Execute();

    std::size_t Count() const { return authored.size() + _callbacks.Count(); }
    bool empty() const { return Count() == 0; }

    std::vector<EventTarget> authored;

private:
    Signal<> _callbacks;
};

template <>
struct FieldCodec<EventList> {
    // An array of {"target": "#path", "method": "Name"}.
    static bool Read(const Json& value, EventList& out, FieldContext& ctx);
    static void Remap(EventList& value, const CloneMap& map);
};

}  // namespace engine
