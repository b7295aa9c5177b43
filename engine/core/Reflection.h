#pragma once

#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

// Templates, scenes and data files are JSON with members kept in file order.
using Json = nlohmann::ordered_json;

class Template;

// Maps the objects of a cloned hierarchy (game objects and components) to their copies, so
// references inside the clone point into the clone.
class CloneMap {
public:
    void Add(const Object& from, Object& to) { _map[&from] = &to; }
    // The copy of `from`, or null when `from` lies outside the cloned hierarchy.
    Object* Find(const Object* from) const {
        auto it = _map.find(from);
        return it == _map.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> _map;
};

// Where a value is read from: the file, the object and the field being read. A reader reports
// a problem with Fail; the first one becomes the load's single log line
// ("Units/Tank.json: Tank/Turret: Gun.Cooldown: expected a number") and the load returns none.
class FieldContext {
public:
    virtual ~FieldContext() = default;

    // Always returns false, so a reader can `return ctx.Fail("...");`.
    virtual bool Fail(std::string_view problem) = 0;
    virtual bool failed() const = 0;

    // A template by resource path ("Effects/Explosion"), loaded now and cached. Null (and a
    // failed load) if it does not exist or does not load.
    virtual const Template* LoadTemplate(std::string_view path) = 0;

    // Object and component references ("#Turret/Muzzle", "#/Ground:SceneTile") are resolved
    // after the whole file is built. `bind` receives the object at the path and the type name
    // after ':' (empty if none) and returns an empty string, or the problem.
    using Binder = std::function<std::string(GameObject& target, std::string_view typeName)>;
    virtual void DeferReference(std::string path, Binder bind) = 0;

    // The field path shown in messages ("Gun.Points[2].Offset").
    void PushField(std::string_view part);
    void PopField();
    const std::string& fieldPath() const { return _fieldPath; }

private:
    std::string _fieldPath;
    std::vector<std::size_t> _marks;
};

// Module-defined field types: specialise FieldCodec<T> with
//   static bool Read(const Json& value, T& out, FieldContext& ctx);
// and, if T holds references into the hierarchy,
//   static void Remap(T& value, const CloneMap& map);
// The render module does this for its sprite references, the audio module for clips.
template <class T>
struct FieldCodec {};

// Colours: [r, g, b], [r, g, b, a] (0..1), {"r": .., "g": .., "b": .., "a": ..} or "#RRGGBB[AA]".
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& value, Color& out, FieldContext& ctx);
};

// Rectangles: [x, y, width, height] or {"x": .., "y": .., "width": .., "height": ..} (members
// left out keep their value); (x, y) is the minimum corner.
template <>
struct FieldCodec<Rect> {
    static bool Read(const Json& value, Rect& out, FieldContext& ctx);
};

// Curves: a list of keys, each [time, value] or [time, value, inTangent, outTangent] or
// {"time": .., "value": .., "inTangent": .., "outTangent": ..}; keys are sorted by time.
template <>
struct FieldCodec<AnimationCurve> {
    static bool Read(const Json& value, AnimationCurve& out, FieldContext& ctx);
};

// One named field of a component or record type, with its value type erased.
struct FieldInfo {
    std::string name;
    std::function<bool(void* object, const Json& value, FieldContext& ctx)> read;
    std::function<void(void* destination, const void* source)> copy;
    std::function<void(void* object, const CloneMap& map)> remap;  // empty if no references
};

// A handler callable by name (SendMessage, animation events).
struct MessageInfo {
    std::string name;
    std::function<void(void* object, const MessageArg& arg)> call;
};

// The field table of a component or record type.
struct TypeFields {
    std::vector<FieldInfo> fields;
    std::vector<MessageInfo> messages;
    const FieldInfo* FindField(std::string_view name) const;
    const MessageInfo* FindMessage(std::string_view name) const;
    bool hasReferences() const;
};

struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    void* (*cast)(Component*);  // the component as the registered type, for the field table
    const ComponentMeta* meta;
    TypeFields table;
};

struct RecordType {
    std::string name;
    std::type_index type;
    TypeFields table;
};

struct EnumType {
    std::string name;
    std::vector<std::pair<std::string, long long>> values;
    const long long* Find(std::string_view valueName) const;
    const std::string* NameOf(long long value) const;
};

template <class T>
class Fields;

// The component registry. Each module registers its types once at start-up (registering a
// type again replaces its entry):
//
//   Registry::Enum<BodyType>("BodyType", {{"Dynamic", BodyType::Dynamic}, ...});
//   Registry::Record<GunPointData>("GunPointData", [](Fields<GunPointData>& f) {
//       f.Field("Offset", &GunPointData::Offset);
//   });
//   Registry::Register<Gun>("Gun", [](Fields<Gun>& f) {
//       f.Field("Cooldown", &Gun::Cooldown);      // bool, integers, float, string, Vector2/3,
//                                                 // Color, AnimationCurve
//       f.Field("Kind", &Gun::Kind);              // a registered enum, by name
//       f.Field("Points", &Gun::Points);          // std::vector of any field type
//       f.Field("Projectile", &Gun::Projectile);  // const Template*: a resource path
//       f.Field("Muzzle", &Gun::Muzzle);          // Handle<Transform/GameObject/T>: "#Muzzle"
//       f.Message("Activate", &Gun::Activate);    // callable by SendMessage("Activate")
//   });
//   Registry::Register<RocketGun>("RocketGun", [](Fields<RocketGun>& f) {
//       f.Inherit<Gun>();                         // the fields of a registered base
//   });
class Registry {
public:
    template <class T>
    static void Register(std::string name, const std::function<void(Fields<T>&)>& describe = {});
    template <class T>
    static void Record(std::string name, const std::function<void(Fields<T>&)>& describe);
    template <class E>
    static void Enum(std::string name, std::initializer_list<std::pair<const char*, E>> values);

    static const ComponentType* FindComponent(std::string_view name);
    static const ComponentType* FindComponent(std::type_index type);
    static const RecordType* FindRecord(std::type_index type);
    static const EnumType* FindEnum(std::type_index type);
    template <class T>
    static const ComponentType* Find() {
        return FindComponent(std::type_index(typeid(T)));
    }

private:
    static void Add(ComponentType type);
    static void Add(RecordType type);
    static void Add(std::type_index type, EnumType e);
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};

template <class T>
concept HasCodec = requires(const Json& j, T& v, FieldContext& c) {
    { FieldCodec<T>::Read(j, v, c) } -> std::convertible_to<bool>;
};
template <class T>
concept HasCodecRemap = requires(T& v, const CloneMap& m) {
    FieldCodec<T>::Remap(v, m);
};

bool ReadBool(const Json& j, bool& out, FieldContext& ctx);
bool ReadInteger(const Json& j, long long lo, unsigned long long hi, long long& out,
                 FieldContext& ctx);
bool ReadFloat(const Json& j, double& out, FieldContext& ctx);
bool ReadString(const Json& j, std::string& out, FieldContext& ctx);
bool ReadVector2(const Json& j, Vector2& out, FieldContext& ctx);
bool ReadVector3(const Json& j, Vector3& out, FieldContext& ctx);
bool ReadEnum(const Json& j, std::type_index type, long long& out, FieldContext& ctx);
bool ReadTemplate(const Json& j, const Template*& out, FieldContext& ctx);
bool ReadRecord(const Json& j, std::type_index type, void* out, FieldContext& ctx);
void RemapRecord(std::type_index type, void* value, const CloneMap& map);
bool ReadReferencePath(const Json& j, std::string& path, FieldContext& ctx);
std::string BindProblem(std::type_index wanted, const GameObject& target,
                        std::string_view typeName);
Component* FindComponentForReference(GameObject& target, std::string_view typeName);

// Could a value of type T point into the hierarchy (so a clone must remap it)?
template <class T>
constexpr bool MayReference() {
    if constexpr (IsHandle<T>::value)
        return true;
    else if constexpr (IsVector<T>::value)
        return MayReference<typename T::value_type>();
    else if constexpr (HasCodec<T>)
        return HasCodecRemap<T>;
    else if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::string> &&
                       !std::is_same_v<T, Vector2> && !std::is_same_v<T, Vector3>)
        return true;  // a record: its table decides at run time
    else
        return false;
}

template <class T>
bool ReadValue(const Json& j, T& out, FieldContext& ctx);

template <class T>
bool ReadHandle(const Json& j, Handle<T>& out, FieldContext& ctx) {
    std::string path;
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!ReadReferencePath(j, path, ctx)) return false;
    ctx.DeferReference(std::move(path), [&out](GameObject& go, std::string_view typeName) {
        if constexpr (std::is_same_v<T, GameObject>) {
            out = &go;
            return std::string();
        } else if constexpr (std::is_same_v<T, Transform>) {
            out = &go.transform();
            return std::string();
        } else {
            T* found = nullptr;
            if (typeName.empty()) {
                found = go.GetComponent<T>();
            } else {
                found = dynamic_cast<T*>(FindComponentForReference(go, typeName));
            }
            if (!found) return BindProblem(std::type_index(typeid(T)), go, typeName);
            out = found;
            return std::string();
        }
    });
    return true;
}

template <class T>
bool ReadValue(const Json& j, T& out, FieldContext& ctx) {
    if constexpr (HasCodec<T>) {
        return FieldCodec<T>::Read(j, out, ctx);
    } else if constexpr (std::is_same_v<T, bool>) {
        return ReadBool(j, out, ctx);
    } else if constexpr (std::is_enum_v<T>) {
        long long v = 0;
        if (!ReadEnum(j, std::type_index(typeid(T)), v, ctx)) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        long long v = 0;
        if (!ReadInteger(j, static_cast<long long>(std::numeric_limits<T>::min()),
                         static_cast<unsigned long long>(std::numeric_limits<T>::max()), v, ctx))
            return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        double v = 0;
        if (!ReadFloat(j, v, ctx)) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ReadString(j, out, ctx);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return ReadVector2(j, out, ctx);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return ReadVector3(j, out, ctx);
    } else if constexpr (std::is_same_v<T, const Template*>) {
        return ReadTemplate(j, out, ctx);
    } else if constexpr (IsHandle<T>::value) {
        return ReadHandle(j, out, ctx);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return ctx.Fail("expected an array");
        // Sized first, so deferred references into elements keep their addresses.
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.PushField("[" + std::to_string(i) + "]");
            const bool ok = ReadValue(j[i], out[i], ctx);
            ctx.PopField();
            if (!ok) return false;
        }
        return true;
    } else {
        static_assert(std::is_class_v<T>, "this field type cannot be read from JSON");
        return ReadRecord(j, std::type_index(typeid(T)), &out, ctx);
    }
}

template <class T>
void RemapValue(T& value, const CloneMap& map) {
    if constexpr (!MayReference<T>()) {
        (void)value;
        (void)map;
    } else if constexpr (IsHandle<T>::value) {
        using Target = std::remove_cv_t<std::remove_pointer_t<decltype(value.get())>>;
        Target* target = value.get();
        if (!target) return;
        if constexpr (std::is_same_v<Target, Transform>) {
            if (Object* copy = map.Find(&target->gameObject()))
                value = &static_cast<GameObject*>(copy)->transform();
        } else if constexpr (std::is_base_of_v<Object, Target>) {
            if (Object* copy = map.Find(target)) value = static_cast<Target*>(copy);
        } else {
            if (Object* copy = map.Find(dynamic_cast<const Object*>(target)))
                value = dynamic_cast<Target*>(copy);
        }
    } else if constexpr (IsVector<T>::value) {
        for (auto& element : value) RemapValue(element, map);
    } else if constexpr (HasCodec<T>) {
        FieldCodec<T>::Remap(value, map);
    } else {
        RemapRecord(std::type_index(typeid(T)), &value, map);
    }
}

}  // namespace detail

// Describes the fields of T (a component or record type) to the registry.
template <class T>
class Fields {
public:
    // A member of T or of one of its bases.
    template <class M, class C>
    requires std::is_base_of_v<C, T> Fields& Field(std::string name, M C::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](void* o, const Json& j, FieldContext& ctx) {
            return detail::ReadValue(j, static_cast<T*>(o)->*member, ctx);
        };
        f.copy = [member](void* d, const void* s) {
            static_cast<T*>(d)->*member = static_cast<const T*>(s)->*member;
        };
        if constexpr (detail::MayReference<M>())
            f.remap = [member](void* o, const CloneMap& map) {
                detail::RemapValue(static_cast<T*>(o)->*member, map);
            };
        _table.fields.push_back(std::move(f));
        return *this;
    }

    // A member read by a custom reader: bool read(const Json&, M&, FieldContext&).
    template <class M, class C, class Reader>
    requires std::is_base_of_v<C, T> Fields& Field(std::string name, M C::*member, Reader read) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member, read](void* o, const Json& j, FieldContext& ctx) {
            return read(j, static_cast<T*>(o)->*member, ctx);
        };
        f.copy = [member](void* d, const void* s) {
            static_cast<T*>(d)->*member = static_cast<const T*>(s)->*member;
        };
        _table.fields.push_back(std::move(f));
        return *this;
    }

    // A handler for SendMessage: void(), void(int), void(float), void(bool) or
    // void(std::string). A missing argument passes the type's default; an int passes to a
    // float handler.
    template <class C>
    requires std::is_base_of_v<C, T> Fields& Message(std::string name, void (C::*method)()) {
        _table.messages.push_back({std::move(name), [method](void* o, const MessageArg&) {
                                       (static_cast<T*>(o)->*method)();
                                   }});
        return *this;
    }
    template <class C, class A>
    requires std::is_base_of_v<C, T> Fields& Message(std::string name, void (C::*method)(A)) {
        using P = std::remove_cvref_t<A>;
        _table.messages.push_back({std::move(name), [method](void* o, const MessageArg& arg) {
                                       (static_cast<T*>(o)->*method)(ConvertArg<P>(arg));
                                   }});
        return *this;
    }

    // Every field and message registered for Base (a registered component or record type).
    template <class Base>
    requires std::is_base_of_v<Base, T> Fields& Inherit();

    const TypeFields& table() const { return _table; }
    TypeFields& table() { return _table; }

private:
    template <class P>
    static P ConvertArg(const MessageArg& arg) {
        if (const P* p = std::get_if<P>(&arg)) return *p;
        if constexpr (std::is_same_v<P, float>)
            if (const int* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
        return P{};
    }

    TypeFields _table;
};

template <class T>
template <class Base>
requires std::is_base_of_v<Base, T> Fields<T>
&Fields<T>::Inherit() {
    const TypeFields* base = nullptr;
    if (const ComponentType* c = Registry::FindComponent(std::type_index(typeid(Base))))
        base = &c->table;
    else if (const RecordType* r = Registry::FindRecord(std::type_index(typeid(Base))))
        base = &r->table;
    if (!base) return *this;  // Register the base first; a missing base adds nothing
    auto up = [](void* o) -> void* { return static_cast<Base*>(static_cast<T*>(o)); };
    auto upc = [](const void* o) -> const void* {
        return static_cast<const Base*>(static_cast<const T*>(o));
    };
    for (const FieldInfo& bf : base->fields) {
        FieldInfo f;
        f.name = bf.name;
        f.read = [r = bf.read, up](void* o, const Json& j, FieldContext& ctx) {
            return r(up(o), j, ctx);
        };
        f.copy = [c = bf.copy, up, upc](void* d, const void* s) { c(up(d), upc(s)); };
        if (bf.remap) f.remap = [m = bf.remap, up](void* o, const CloneMap& map) { m(up(o), map); };
        _table.fields.push_back(std::move(f));
    }
    for (const MessageInfo& bm : base->messages)
        _table.messages.push_back(
            {bm.name, [c = bm.call, up](void* o, const MessageArg& a) { c(up(o), a); }});
    return *this;
}

template <class T>
void Registry::Register(std::string name, const std::function<void(Fields<T>&)>& describe) {
    static_assert(std::is_base_of_v<Component, T>, "Register is for components; use Record");
    static_assert(std::is_default_constructible_v<T>, "a registered component needs T()");
    Fields<T> fields;
    if (describe) describe(fields);
    Add(ComponentType{std::move(name), std::type_index(typeid(T)),
                      [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
                      [](Component* c) -> void* { return static_cast<T*>(c); }, &MetaOf<T>(),
                      std::move(fields.table())});
}

template <class T>
void Registry::Record(std::string name, const std::function<void(Fields<T>&)>& describe) {
    Fields<T> fields;
    if (describe) describe(fields);
    Add(RecordType{std::move(name), std::type_index(typeid(T)), std::move(fields.table())});
}

template <class E>
void Registry::Enum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>, "Registry::Enum needs an enum type");
    EnumType e;
    e.name = std::move(name);
    for (const auto& [n, v] : values) e.values.emplace_back(n, static_cast<long long>(v));
    Add(std::type_index(typeid(E)), std::move(e));
}

}  // namespace engine
