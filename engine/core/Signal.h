#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace engine {

namespace detail {

// What a Connection needs of a signal, whatever its argument types.
class SignalCoreBase {
public:
    virtual ~SignalCoreBase() = default;
    virtual void RemoveById(std::uint64_t id) = 0;
};

}  // namespace detail

// Keeps one listener subscribed for as long as it lives. Hold it as a member of the object
// whose method listens: when the object dies the listener goes with it, so a forgotten Remove
// cannot leave a dangling call behind. Outliving the signal is harmless.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalCoreBase> core, std::uint64_t id)
        : _core(std::move(core)), _id(id) {}
    Connection(Connection&& other) noexcept
        : _core(std::move(other._core)), _id(std::exchange(other._id, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _core = std::move(other._core);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto core = _core.lock()) core->RemoveById(_id);
        _core.reset();
        _id = 0;
    }
    // True while the signal lives and this listener has not been removed or disconnected.
    bool connected() const { return _id != 0 && !_core.expired(); }

private:
    std::weak_ptr<detail::SignalCoreBase> _core;
    std::uint64_t _id = 0;
};

// A typed multicast event. Listeners are callables, (object, member function) pairs or
// scoped Connections. Dispatch is synchronous and may nest: a listener may dispatch this or
// any other signal, add or remove listeners, or clear the signal.
//
// Rules during a dispatch:
// - the listeners called are those present when the dispatch began; one added meanwhile is
//   first called by the next dispatch;
// - a listener removed meanwhile (Remove, Clear, a Connection going away) is not called again,
//   not even later in the same dispatch, so its object may already be gone;
// - a one-shot listener is removed before it is called, so a nested dispatch does not call
//   it twice.
//
// Listeners belong to the objects that subscribed them, so copying a signal (a component
// cloned from its template) gives a signal with no listeners.
template <class... Args>
class Signal {
public:
    using Function = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    Signal() : _core(std::make_shared<Core>()) {}
    Signal(const Signal&) : Signal() {}
    Signal& operator=(const Signal&) { return *this; }
    // A move takes the listeners along (Connections follow them); the source is left empty.
    Signal(Signal&& other) noexcept : _core(std::exchange(other._core, std::make_shared<Core>())) {}
    Signal& operator=(Signal&& other) noexcept {
        if (this != &other) _core = std::exchange(other._core, std::make_shared<Core>());
        return *this;
    }

    // A callable listener; remove it again with the returned id.
    ListenerId Add(Function fn) { return _core->Insert(std::move(fn), {}, false); }
    ListenerId AddOnce(Function fn) { return _core->Insert(std::move(fn), {}, true); }

    // An (object, member function) listener. Remove(object, &Type::Method) with a pair built
    // anew removes it.
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
    void Add(T* object, Method method) {
        _core->Insert(Bind(object, method), Key::Of(object, method), false);
    }
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
    void AddOnce(T* object, Method method) {
        _core->Insert(Bind(object, method), Key::Of(object, method), true);
    }

    // Scoped listeners: removed when the returned Connection is destroyed.
    Connection Connect(Function fn) { return MakeConnection(Add(std::move(fn))); }
    Connection ConnectOnce(Function fn) { return MakeConnection(AddOnce(std::move(fn))); }
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method> Connection Connect(T* object,
                                                                          Method method) {
        return MakeConnection(_core->Insert(Bind(object, method), Key::Of(object, method), false));
    }

    // Removing a listener that is not registered does nothing. If the same pair was added
    // more than once, the most recent registration goes.
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
    void Remove(T* object, Method method) { _core->RemoveByKey(Key::Of(object, method)); }
    void Remove(ListenerId id) { _core->RemoveById(id); }
    void Clear() { _core->RemoveAll(); }

    void Dispatch(Args... args) {
        // Keeps the listener list alive even if a listener destroys the object owning this
        // signal.
        std::shared_ptr<Core> core = _core;
        core->Dispatch(args...);
    }

    std::size_t Count() const { return _core->live; }
    bool empty() const { return _core->live == 0; }

private:
    // Identity of an (object, member function) pair: the object's address, the member
    // pointer's type and the member pointer itself.
    struct Key {
        const void* object = nullptr;
        const std::type_info* methodType = nullptr;
        bool (*sameMethod)(const unsigned char*, const unsigned char*) = nullptr;
        alignas(std::max_align_t) unsigned char method[2 * sizeof(void*)] = {};

        template <class T, class Method>
        static Key Of(T* object, Method m) {
            static_assert(sizeof(Method) <= sizeof(Key::method),
                          "member function pointers of this size are not supported");
            Key k;
            k.object = static_cast<const void*>(object);
            k.methodType = &typeid(Method);
            k.sameMethod = [](const unsigned char* a, const unsigned char* b) {
                Method ma;
                Method mb;
                std::memcpy(&ma, a, sizeof(Method));
                std::memcpy(&mb, b, sizeof(Method));
                return ma == mb;
            };
            std::memcpy(k.method, &m, sizeof(Method));
            return k;
        }
        bool IsPair() const { return methodType != nullptr; }
        bool operator==(const Key& o) const {
            return IsPair() && o.IsPair() && object == o.object && *methodType == *o.methodType &&
                   sameMethod(method, o.method);
        }
    };

    struct Entry {
        ListenerId id;
        Function fn;
        Key key;
        bool once;
        bool alive;
    };

    struct Core : detail::SignalCoreBase {
        // A deque keeps every entry in place while new ones are appended, so an entry being
        // called is never moved by a listener that adds another.
        std::deque<Entry> entries;
        ListenerId nextId = 1;
        std::size_t live = 0;
        int depth = 0;
        bool hasDead = false;

        ListenerId Insert(Function fn, Key key, bool once) {
            if (!fn) return 0;
            const ListenerId id = nextId++;
            entries.push_back(Entry{id, std::move(fn), key, once, true});
            ++live;
            return id;
        }

        void Kill(Entry& e) {
            e.alive = false;
            --live;
            hasDead = true;
        }

        void RemoveById(ListenerId id) override {
            if (id == 0) return;
            for (Entry& e : entries)
                if (e.alive && e.id == id) {
                    Kill(e);
                    break;
                }
            Compact();
        }

        void RemoveByKey(const Key& key) {
            for (auto it = entries.rbegin(); it != entries.rend(); ++it)
                if (it->alive && it->key == key) {
                    Kill(*it);
                    break;
                }
            Compact();
        }

        void RemoveAll() {
            for (Entry& e : entries)
                if (e.alive) Kill(e);
            Compact();
        }

        // Dead entries are dropped only when no dispatch is walking the list.
        void Compact() {
            if (depth > 0 || !hasDead) return;
            std::erase_if(entries, [](const Entry& e) { return !e.alive; });
            hasDead = false;
        }

        void Dispatch(Args&... args) {
            const std::size_t count = entries.size();
            ++depth;
            struct DepthGuard {
                Core& core;
                ~DepthGuard() {
                    --core.depth;
                    core.Compact();
                }
            } guard{*this};
            for (std::size_t i = 0; i < count; ++i) {
                Entry& e = entries[i];
                if (!e.alive) continue;
                if (e.once) Kill(e);
                // A one-shot entry is dead already, and nothing erases it before this
                // dispatch ends, so its function stays valid while it runs.
                e.fn(args...);
            }
        }
    };

    template <class T, class Method>
    static Function Bind(T* object, Method method) {
        return [object, method](Args... args) { (object->*method)(args...); };
    }

    Connection MakeConnection(ListenerId id) {
        return Connection(std::weak_ptr<detail::SignalCoreBase>(_core), id);
    }

    std::shared_ptr<Core> _core;
};

}  // namespace engine
