/*
 * Holds the registry of reflected types and the readers that turn JSON into field values. Registry
 * keeps components, records and enums in one set of tables; field readers look types up there by
 * std::type_index or by name. A reader returns false after reporting the problem to its
 * FieldContext, which also tracks the path of the field being read and supplies templates. Records
 * recurse through their own field tables, so nested data is read and remapped by the same
 * functions. Types must be registered before values of them are read.
 */
#include "engine/core/Reflection.h"

#include <cxxabi.h>
#include <cmath>
#include <map>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// Components are stored once, under their name; componentNames only leads from a C++ type to that
// name, so the two maps have to be changed together.
struct Tables {
    std::map<std::string, ComponentType, std::less<>> componentsByName;
    std::unordered_map<std::type_index, std::string> componentNames;
    std::unordered_map<std::type_index, RecordType> records;
    std::unordered_map<std::type_index, EnumType> enums;
};

// Built on the first call, so types registered during static initialisation find the tables ready
// whichever source file is initialised first.
Tables& tables() {
    static Tables t;
    return t;
}

// Names from a file, as a log line quotes them.
std::string Quote(std::string_view s) {
    return QuoteText(s);
}

std::string Demangle(const char* name) {
    int status = 0;
    char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : name;
    // __cxa_demangle allocates its result with malloc, so it is released with free, after the text
    // has been copied. When demangling fails, the raw name is used.
    std::free(d);
    // The engine's own types read better without the namespace.
    if (out.rfind("engine::", 0) == 0) out.erase(0, 8);
    return out;
}

// Says what was found, for "expected ..., got ..." messages: strings and numbers with their value,
// anything else by its JSON kind, such as "null" or "array".
std::string TypeOf(const Json& j) {
    if (j.is_string()) return "the string " + Quote(j.get<std::string>());
    if (j.is_number()) return "the number " + JsonExcerpt(j);
    return std::string(j.type_name());
}

// Gives 0 to 15, or -1 for a character that is not a hexadecimal digit; callers must test for that
// before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// ---- tables ----

void Registry::Add(ComponentType type) {
    Tables& t = tables();
    // A type registered again under a new name drops its old name.
    if (auto old = t.componentNames.find(type.type); old != t.componentNames.end())
        if (old->second != type.name) t.componentsByName.erase(old->second);
    t.componentNames.insert_or_assign(type.type, type.name);
    // The key is copied out first because the next call moves `type`, its name included.
    std::string name = type.name;
    t.componentsByName.insert_or_assign(std::move(name), std::move(type));
}

void Registry::Add(RecordType type) {
    const std::type_index key = type.type;
    tables().records.insert_or_assign(key, std::move(type));
}

void Registry::Add(std::type_index type, EnumType e) {
    tables().enums.insert_or_assign(type, std::move(e));
}

// The pointer stays valid while other types are registered, since std::map does not move its
// entries. Registering the same name again overwrites the entry in place; giving the type a new
// name erases the old entry.
const ComponentType* Registry::FindComponent(std::string_view name) {
    const Tables& t = tables();
    auto it = t.componentsByName.find(name);
    return it == t.componentsByName.end() ? nullptr : &it->second;
}

// Goes from type to name to entry, so both overloads return the same object for a component.
const ComponentType* Registry::FindComponent(std::type_index type) {
    const Tables& t = tables();
    auto it = t.componentNames.find(type);
    return it == t.componentNames.end() ? nullptr : FindComponent(it->second);
}

const RecordType* Registry::FindRecord(std::type_index type) {
    const Tables& t = tables();
    auto it = t.records.find(type);
    return it == t.records.end() ? nullptr : &it->second;
}

const EnumType* Registry::FindEnum(std::type_index type) {
    const Tables& t = tables();
    auto it = t.enums.find(type);
    return it == t.enums.end() ? nullptr : &it->second;
}

// A linear search in table order; if two fields share a name, the first one is found.
const FieldInfo* TypeFields::FindField(std::string_view name) const {
    for (const FieldInfo& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

const MessageInfo* TypeFields::FindMessage(std::string_view name) const {
    for (const MessageInfo& m : messages)
        if (m.name == name) return &m;
    return nullptr;
}

// A field with a remap function is one that can hold references into a hierarchy. Cloning uses
// this to leave components without such fields out of its second pass.
bool TypeFields::hasReferences() const {
    for (const FieldInfo& f : fields)
        if (f.remap) return true;
    return false;
}

// Returns a pointer so that a value of 0 can be told apart from an unknown name.
const long long* EnumType::Find(std::string_view valueName) const {
    for (const auto& [n, v] : values)
        if (n == valueName) return &v;
    return nullptr;
}

// When two names share a value, the one listed first is returned.
const std::string* EnumType::NameOf(long long value) const {
    for (const auto& [n, v] : values)
        if (v == value) return &n;
    return nullptr;
}

// ---- context ----

void FieldContext::PushField(std::string_view part) {
    // Remembers the length before the part is added, so the pop need not know whether a dot was
    // inserted. Pushing "Light", "keys", "[2]" and "time" gives "Light.keys[2].time" with the
    // marks 0, 5, 10 and 13; one pop cuts back to 13 characters, "Light.keys[2]". Indexes attach
    // without a dot.
    _marks.push_back(_fieldPath.size());
    if (!part.empty() && part.front() != '[' && !_fieldPath.empty()) _fieldPath += '.';
    _fieldPath += part;
}

void FieldContext::PopField() {
    if (_marks.empty()) return;
    _fieldPath.resize(_marks.back());
    _marks.pop_back();
}

// ---- readers ----

namespace {
// Up to four numbers, as a list (of `sizes` elements: its first and last allowed size) or an
// object of the members named in `names` (those left out keep their value). False when the
// JSON is neither, or holds anything but numbers.
bool ReadFourNumbers(const Json& j, std::pair<std::size_t, std::size_t> sizes,
                     const char* const (&names)[4], float (&out)[4]) {
    // Elements are written as they are checked, so `out` may be half changed when this fails;
    // callers pass a scratch array and copy it over on success. The largest allowed size must not
    // exceed 4, the length of `out`.
    if (j.is_array()) {
        if (j.size() < sizes.first || j.size() > sizes.second) return false;
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (!j.is_object()) return false;
    // Members may come in any order, and an unknown one fails the read. An empty object is
    // accepted and changes nothing.
    for (const auto& [key, value] : j.items()) {
        std::size_t i = 0;
        while (i < 4 && key != names[i]) ++i;
        if (i == 4 || !value.is_number()) return false;
        out[i] = value.get<float>();
    }
    return true;
}
}  // namespace

bool FieldCodec<Color>::Read(const Json& j, Color& out, FieldContext& ctx) {
    const std::string problem = "expected a colour: [r, g, b(, a)] or \"#RRGGBB(AA)\", got ";
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return ctx.Fail(problem + TypeOf(j));
        // Alpha starts at 255, so the six-digit form gives an opaque colour.
        int bytes[4] = {0, 0, 0, 255};
        // Reads one pair of digits per step, with i / 2 as the channel. "#FF8000" gives 255, 128
        // and 0 at i = 0, 2 and 4 and stops at 6; with nine characters the step at 6 reads alpha
        // as well.
        for (std::size_t i = 0; i + 2 < s.size(); i += 2) {
            const int high = HexDigit(s[i + 1]);
            const int low = HexDigit(s[i + 2]);
            if (high < 0 || low < 0) return ctx.Fail(problem + TypeOf(j));
            const int v = high * 16 + low;
            bytes[i / 2] = v;
        }
        out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
        return true;
    }
    static constexpr const char* kNames[] = {"r", "g", "b", "a"};
    // A list without alpha means opaque, while an object without "a" keeps the current alpha. For
    // a colour with alpha 0.5, [1, 0, 0] sets it to 1 and {"r": 1} leaves it at 0.5.
    float c[4] = {out.r, out.g, out.b, j.is_array() ? 1.0f : out.a};
    if (!ReadFourNumbers(j, {3, 4}, kNames, c))
        return ctx.Fail(problem + (j.is_array() || j.is_object() ? JsonExcerpt(j) : TypeOf(j)));
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

bool FieldCodec<Rect>::Read(const Json& j, Rect& out, FieldContext& ctx) {
    const std::string problem = "expected a rectangle: [x, y, width, height], got ";
    static constexpr const char* kNames[] = {"x", "y", "width", "height"};
    // Starts from the current rectangle so that an object may change a single member, as in
    // {"width": 2}; a list has to give the four numbers.
    float v[4] = {out.x, out.y, out.width, out.height};
    if (!ReadFourNumbers(j, {4, 4}, kNames, v))
        return ctx.Fail(problem + (j.is_array() || j.is_object() ? JsonExcerpt(j) : TypeOf(j)));
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

// The list replaces the whole curve instead of merging with it. Keys are gathered separately, so a
// bad key leaves the old curve untouched, and an empty list gives a curve without keys.
bool FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& out, FieldContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list of curve keys, got " + TypeOf(j));
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& k = j[i];
        static constexpr const char* kNames[] = {"time", "value", "inTangent", "outTangent"};
        // Fresh zeros for each key: [0.5, 1] gives time 0.5, value 1 and both tangents 0, with
        // nothing left over from the key before.
        float v[4] = {0, 0, 0, 0};
        // A key is [time, value] or all four, never three.
        const bool ok = !(k.is_array() && k.size() == 3) && ReadFourNumbers(k, {2, 4}, kNames, v);
        if (!ok) {
            // Adds the zero-based index to the field path for the message only; it is popped
            // before returning so that the caller's path is unchanged.
            ctx.PushField("[" + std::to_string(i) + "]");
            ctx.Fail("expected a key [time, value(, inTangent, outTangent)], got " +
                     JsonExcerpt(k));
            ctx.PopField();
            return false;
        }
        keys.emplace_back(v[0], v[1], v[2], v[3]);
    }
    out = AnimationCurve(std::move(keys));
    return true;
}

namespace detail {

bool ReadBool(const Json& j, bool& out, FieldContext& ctx) {
    if (!j.is_boolean()) return ctx.Fail("expected true or false, got " + TypeOf(j));
    out = j.get<bool>();
    return true;
}

// The upper bound is unsigned so that the full range of 64-bit unsigned fields can be expressed. A
// value above the long long maximum comes out negative, and casting it back to unsigned long long
// restores it.
bool ReadInteger(const Json& j, long long lo, unsigned long long hi, long long& out,
                 FieldContext& ctx) {
    // The parser stores non-negative literals as unsigned, so only the upper bound is checked
    // here; this relies on `lo` not being above zero.
    if (j.is_number_unsigned()) {
        const auto v = j.get<unsigned long long>();
        if (v > hi) return ctx.Fail("the number " + JsonExcerpt(j) + " is too large");
        out = static_cast<long long>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        // The comparison with `hi` is made only for positive values, because a negative one would
        // turn into a huge number when cast to unsigned.
        if (v < lo || (v > 0 && static_cast<unsigned long long>(v) > hi))
            return ctx.Fail("the number " + JsonExcerpt(j) + " is out of range");
        out = v;
        return true;
    }
    // A whole number written with a fraction ("30.0") is still an integer.
    if (j.is_number_float()) {
        // 30.0 is stored as 30, while 30.5 falls through to the error below.
        const double d = j.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && d >= static_cast<double>(lo) &&
            d <= static_cast<double>(hi)) {
            out = static_cast<long long>(d);
            return true;
        }
    }
    return ctx.Fail("expected an integer, got " + TypeOf(j));
}

// Whole numbers are accepted too, so 3 and 3.0 read the same.
bool ReadFloat(const Json& j, double& out, FieldContext& ctx) {
    if (!j.is_number()) return ctx.Fail("expected a number, got " + TypeOf(j));
    out = j.get<double>();
    return true;
}

bool ReadString(const Json& j, std::string& out, FieldContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a string, got " + TypeOf(j));
    out = j.get<std::string>();
    return true;
}

namespace {
// Fills `out` from a list or from an object with the members x, y and z. On failure some elements
// may already be written, so the vector readers pass a local array and assign the result only on
// success.
bool ReadComponents(const Json& j, float* out, std::size_t minCount, std::size_t maxCount,
                    FieldContext& ctx) {
    static constexpr const char* kNames[] = {"x", "y", "z"};
    if (j.is_array()) {
        if (j.size() < minCount || j.size() > maxCount) goto wrong;
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) goto wrong;
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            // The search ends at maxCount, so "z" counts as an unknown member when a Vector2 is
            // read.
            std::size_t i = 0;
            while (i < maxCount && key != kNames[i]) ++i;
            if (i == maxCount || !value.is_number()) goto wrong;
            out[i] = value.get<float>();
        }
        return true;
    }
wrong:
    return ctx.Fail(std::string("expected ") + (maxCount == 2 ? "[x, y]" : "[x, y, z]") + ", got " +
                    JsonExcerpt(j));
}
}  // namespace

bool ReadVector2(const Json& j, Vector2& out, FieldContext& ctx) {
    float v[2] = {out.x, out.y};
    if (!ReadComponents(j, v, 2, 2, ctx)) return false;
    out = {v[0], v[1]};
    return true;
}

bool ReadVector3(const Json& j, Vector3& out, FieldContext& ctx) {
    // A list of two sets z to 0, whereas an object without "z" keeps the current one. For a vector
    // with z = 5, [1, 2] gives (1, 2, 0) and {"x": 1} leaves z at 5.
    float v[3] = {out.x, out.y, j.is_array() ? 0.0f : out.z};
    if (!ReadComponents(j, v, 2, 3, ctx)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

// Accepts a registered name or a plain integer. The integer is stored without being looked up, so
// it need not match a named value.
bool ReadEnum(const Json& j, std::type_index type, long long& out, FieldContext& ctx) {
    const EnumType* e = Registry::FindEnum(type);
    if (!e) return ctx.Fail("the enum type " + Demangle(type.name()) + " is not registered");
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        if (const long long* v = e->Find(name)) {
            out = *v;
            return true;
        }
        std::string known;
        for (const auto& [n, v] : e->values) known += (known.empty() ? "" : ", ") + n;
        return ctx.Fail("unknown " + e->name + " value " + Quote(name) + " (known: " + known + ")");
    }
    if (j.is_number_integer()) {
        out = j.get<long long>();
        return true;
    }
    return ctx.Fail("expected a " + e->name + " name, got " + TypeOf(j));
}

// JSON null and an empty path both mean no template and succeed. A path that does not load also
// leaves `out` null, so only the return value tells the two cases apart.
bool ReadTemplate(const Json& j, const Template*& out, FieldContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return ctx.Fail("expected a template path, got " + TypeOf(j));
    const std::string path = j.get<std::string>();
    if (path.empty()) {
        out = nullptr;
        return true;
    }
    out = ctx.LoadTemplate(path);
    return out != nullptr;
}

// Writes straight into the record, field by field. Fields the object leaves out keep their value,
// and when one fails, those read before it stay changed.
bool ReadRecord(const Json& j, std::type_index type, void* out, FieldContext& ctx) {
    const RecordType* r = Registry::FindRecord(type);
    if (!r) return ctx.Fail("the type " + Demangle(type.name()) + " is not registered");
    if (!j.is_object()) return ctx.Fail("expected an object for " + r->name + ", got " + TypeOf(j));
    for (const auto& [key, value] : j.items()) {
        const FieldInfo* f = r->table.FindField(key);
        if (!f) return ctx.Fail("unknown field " + Quote(key) + " of " + r->name);
        ctx.PushField(key);
        const bool ok = f->read(out, value, ctx);
        ctx.PopField();
        if (!ok) return false;
    }
    return true;
}

// Redirects the references held inside a record after a clone. A type that is not registered is
// skipped silently, as there is no context to report to and no field table to walk.
void RemapRecord(std::type_index type, void* value, const CloneMap& map) {
    const RecordType* r = Registry::FindRecord(type);
    if (!r) return;
    for (const FieldInfo& f : r->table.fields)
        if (f.remap) f.remap(value, map);
}

// Checks only the form; whether the target exists is settled when the deferred references are
// resolved. A null fails here, so a caller that allows it has to deal with it first.
bool ReadReferencePath(const Json& j, std::string& path, FieldContext& ctx) {
    if (!j.is_string() || j.get<std::string>().empty() || j.get<std::string>().front() != '#')
        return ctx.Fail("expected a reference like \"#Child/Name\" or null, got " + TypeOf(j));
    path = j.get<std::string>();
    return true;
}

// Words a failed binding in two ways. Without a type in the reference the target simply "has no"
// component of the wanted kind; with one, the text reads like "has no Lamp that is a Renderer",
// since the named component may exist but be of another kind.
std::string BindProblem(std::type_index wanted, const GameObject& target,
                        std::string_view typeName) {
    std::string what(typeName);
    if (what.empty()) {
        const ComponentType* registered = Registry::FindComponent(wanted);
        what = registered ? registered->name : Demangle(wanted.name());
    } else {
        what += " that is a " + Demangle(wanted.name());
    }
    return Quote(target.name()) + " has no " + what;
}

Component* FindComponentForReference(GameObject& target, std::string_view typeName) {
    return target.GetComponentByTypeName(typeName);
}

}  // namespace detail
}  // namespace engine
