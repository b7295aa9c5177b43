#include "engine/ui/EventList.h"

#include "engine/core/Log.h"

namespace engine {

void EventList::Execute() {
    // A handler may change the list (a dialog's button clearing its own callbacks), so the
    // authored part runs over a copy.
    const std::vector<EventTarget> targets = authored;
    for (const EventTarget& t : targets)
        if (GameObject* go = t.Target.get(); go && !go->SendMessage(t.Method))
            Log::Warning(go->name() + " has no handler " + t.Method + " for a UI callback");
    _callbacks.Dispatch();
}

bool FieldCodec<EventList>::Read(const Json& value, EventList& out, FieldContext& ctx) {
    out.authored.clear();
    if (value.is_null()) return true;
    if (!value.is_array()) return ctx.Fail("expected an array of {\"target\", \"method\"}");
    // Sized first: the targets are bound after the whole file is built, by address.
    out.authored.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Json& entry = value[i];
        ctx.PushField("[" + std::to_string(i) + "]");
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("method")) {
            ctx.Fail("expected {\"target\": \"#path\", \"method\": \"Name\"}");
            ctx.PopField();
            return false;
        }
        ctx.PushField("target");
        bool ok = detail::ReadValue(entry["target"], out.authored[i].Target, ctx);
        ctx.PopField();
        if (ok) {
            ctx.PushField("method");
            ok = detail::ReadValue(entry["method"], out.authored[i].Method, ctx);
            ctx.PopField();
        }
        ctx.PopField();
        if (!ok) return false;
    }
    return true;
}

void FieldCodec<EventList>::Remap(EventList& value, const CloneMap& map) {
    for (EventTarget& t : value.authored) detail::RemapValue(t.Target, map);
}

}  // namespace engine
