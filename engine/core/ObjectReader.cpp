/*
 * Builds game objects from parsed JSON and copies existing hierarchies. ReadObject creates an
 * entry's object or clones its template, then applies properties, components, overrides and
 * children in that order, calling itself for the children. The field readers get the reader as
 * their context and call back into it for errors, templates and references. References are only
 * queued during reading, because their targets may not exist yet, so ResolveReferences has to run
 * after the last ReadObject. The object path and field path grow and shrink with the descent,
 * which lets an error or a queued reference name its place.
 */
#include "engine/core/ObjectReader.h"

#include <cmath>
#include <unordered_map>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine::detail {
namespace {

// Names and paths from a file, as a log line quotes them.
std::string Quote(std::string_view s) {
    return QuoteText(s);
}

// A name or path from a file as a log line shows it: at most a short prefix.
std::string Shorten(std::string_view s) {
    // The limit counts bytes, not characters. A 200-byte name comes out as its beginning followed
    // by "... (200 bytes)", giving the full size rather than the part cut off.
    constexpr std::size_t kMax = 80;
    if (s.size() <= kMax) return std::string(s);
    return std::string(s.substr(0, Utf8Prefix(s, kMax))) + "... (" + std::to_string(s.size()) +
           " bytes)";
}

// Objects inside objects: far deeper than any authored hierarchy.
constexpr std::size_t kMaxObjectDepth = 100;

// Appends the copy of src before recursing into the children, which gives `out` its pre-order.
// Redirecting references is left to the caller, since it needs the complete map: `map` collects
// the source and copy pairs, and `copies` the components that still need the second pass.
GameObject* CloneInto(const GameObject& src, Transform* parent,
                      std::vector<std::unique_ptr<GameObject>>& out, CloneMap& map,
                      std::vector<std::pair<Component*, const ComponentType*>>& copies) {
    auto owned = std::make_unique<GameObject>(src.name());
    // The reference stays good after the move and while `out` grows: only the unique_ptr moves,
    // the object stays where it is on the heap.
    GameObject& go = *owned;
    out.push_back(std::move(owned));
    go.SetTag(src.tag());
    go.SetLayer(src.layer());
    go.SetActive(src.activeSelf());
    Transform& t = go.transform();
    // The local values are assigned after attaching, so the copy ends up with the source's
    // position, rotation and scale relative to its parent.
    t.SetParent(parent, false);
    t.SetLocalPosition(src.transform().localPosition());
    t.SetLocalEulerAngles(src.transform().localEulerAngles());
    t.SetLocalScale(src.transform().localScale());
    map.Add(src, go);

    for (const auto& c : src.components()) {
        const Component& component = *c;
        // Looks up the component by its run-time type, so a derived component is found under its
        // own registration and not under a base class.
        const ComponentType* type = Registry::FindComponent(std::type_index(typeid(component)));
        if (!type) {
            Log::Warning("Component " + Quote(c->typeName()) + " of " + Quote(src.name()) +
                         " was not copied: its type is not registered");
            continue;
        }
        Component* copy = go.AddComponent(type->name);
        if (!copy) continue;
        // The field functions take untyped pointers, so both sides must first go through the same
        // type's cast; a Component pointer passed as it is could have the wrong address for the
        // concrete class.
        void* to = type->cast(copy);
        const void* from = type->cast(c.get());
        for (const FieldInfo& f : type->table.fields) f.copy(to, from);
        // The enabled state is not read from the field table, so the loop above does not carry it
        // over.
        copy->SetEnabled(c->enabled());
        map.Add(*c, *copy);
        if (type->table.hasReferences()) copies.emplace_back(copy, type);
    }
    for (int i = 0; i < src.transform().childCount(); ++i)
        CloneInto(src.transform().GetChild(i)->gameObject(), &t, out, map, copies);
    return &go;
}

}  // namespace

// Works in two passes. A reference from the first child to the last can only be redirected once
// the last child has been copied and entered in the map, so remapping waits until CloneInto has
// finished the whole tree. The copied root has no parent; attaching it is up to the caller.
GameObject* CloneHierarchy(const GameObject& root, std::vector<std::unique_ptr<GameObject>>& out) {
    CloneMap map;
    std::vector<std::pair<Component*, const ComponentType*>> copies;
    GameObject* copy = CloneInto(root, nullptr, out, map, copies);
    for (auto& [component, type] : copies) {
        void* self = type->cast(component);
        for (const FieldInfo& f : type->table.fields)
            if (f.remap) f.remap(self, map);
    }
    return copy;
}

ObjectReader::ObjectReader(std::string file, bool sceneScope)
    : _file(std::move(file)), _sceneScope(sceneScope) {}

std::string ObjectReader::Where() const {
    // Names and keys come from the file: a deep or long path is shown by its ends.
    constexpr std::size_t kEnds = 3;
    std::string where = _file;
    if (!_objectPath.empty()) {
        where += ": ";
        for (std::size_t i = 0; i < _objectPath.size(); ++i) {
            // Up to six names are shown in full. With eight objects a to h, indexes 3 and 4 are
            // dropped and the result is "a/b/c/.../f/g/h"; the dots are written once, at index 3.
            if (_objectPath.size() > 2 * kEnds && i >= kEnds && i < _objectPath.size() - kEnds) {
                if (i == kEnds) where += "/...";
                continue;
            }
            if (i) where += "/";
            where += Shorten(_objectPath[i]);
        }
    }
    if (!fieldPath().empty()) where += ": " + Shorten(fieldPath());
    return where;
}

// Only the first problem is logged, because later ones are often consequences of it. The flag is
// not reset here, so a reader that has failed stays failed. The result is false on purpose:
// callers can fail and return in one statement.
bool ObjectReader::FailAt(const std::string& where, std::string_view problem) {
    if (!_failed) {
        _failed = true;
        Log::Error(where + ": " + std::string(problem));
    }
    return false;
}

bool ObjectReader::Fail(std::string_view problem) {
    return FailAt(Where(), problem);
}

const Template* ObjectReader::LoadTemplate(std::string_view path) {
    const Template* t = Resources::Load(path);
    if (!t) Fail("template " + Quote(path) + " is missing or does not load");
    return t;
}

void ObjectReader::DeferReference(std::string path, Binder bind) {
    // The location is recorded now because both paths will have been popped by the time
    // ResolveReferences reports a problem with this reference.
    _deferred.push_back({std::move(path), std::move(bind), Where()});
}

// Null means the read has failed, but objects appended to `out` before that stay there, so the
// caller must not treat its contents as a finished hierarchy.
GameObject* ObjectReader::ReadObject(const Json& json, Transform* parent,
                                     std::vector<std::unique_ptr<GameObject>>& out) {
    if (!json.is_object()) {
        Fail("expected an object, got " + std::string(json.type_name()));
        return nullptr;
    }
    // The object path doubles as the depth counter: its size is the number of enclosing objects. A
    // root sees 0, the hundredth level sees 99 and passes, the next one fails. Levels inside a
    // cloned template are not counted.
    if (_objectPath.size() >= kMaxObjectDepth) {
        Fail("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        return nullptr;
    }
    std::string name = "GameObject";
    if (auto it = json.find("name"); it != json.end()) {
        if (!it->is_string()) {
            Fail("\"name\" must be a string");
            return nullptr;
        }
        name = it->get<std::string>();
    }

    GameObject* go = nullptr;
    auto templateKey = json.find("template");
    if (templateKey != json.end()) {
        if (!templateKey->is_string()) {
            Fail("\"template\" must be a resource path");
            return nullptr;
        }
        const Template* t = LoadTemplate(templateKey->get<std::string>());
        if (!t) return nullptr;
        // A template can be handed back while its own reading is still under way. Meeting one here
        // means the chain of instances has come back to it, and its tree is not complete enough to
        // clone.
        if (!t->loaded()) {
            Fail("template " + Quote(t->path()) + " contains an instance of itself");
            return nullptr;
        }
        go = CloneHierarchy(t->root(), out);
        // Without a "name" key the instance keeps the name of the template's root; the
        // "GameObject" default applies to plain objects only.
        if (json.contains("name")) go->SetName(name);
    } else {
        out.push_back(std::make_unique<GameObject>(name));
        // A plain pointer to the object survives the growth of `out` during the recursion, which a
        // reference to the vector's element would not.
        go = out.back().get();
    }
    go->transform().SetParent(parent, false);

    // Pushed after any renaming, so errors show the final name. From here to the pop, failures are
    // carried in `ok` instead of returning early; otherwise the name would stay on the path and
    // falsify later locations and the depth count.
    _objectPath.push_back(go->name());
    bool ok = ReadProperties(json, *go);
    if (ok && json.contains("components")) ok = ReadComponents(json["components"], *go);
    // Runs after "components" and before "children". An override can therefore change a component
    // this entry has just added, but cannot reach a child listed in the same entry.
    if (ok && json.contains("override")) {
        if (templateKey == json.end())
            ok = Fail("\"override\" only applies to a template instance");
        else
            ok = ReadOverrides(json["override"], *go);
    }
    if (ok && json.contains("children")) {
        const Json& children = json["children"];
        if (!children.is_array()) {
            ok = Fail("\"children\" must be an array");
        } else {
            for (const Json& child : children)
                if (!ReadObject(child, &go->transform(), out)) {
                    ok = false;
                    break;
                }
        }
    }
    _objectPath.pop_back();
    return ok ? go : nullptr;
}

// Handles the keys that describe the object itself. The structural keys skipped first belong to
// ReadObject, and "static" is accepted without effect here; an unknown key is an error, so a
// misspelt one does not pass unnoticed.
bool ObjectReader::ReadProperties(const Json& json, GameObject& go) {
    for (const auto& [key, value] : json.items()) {
        if (key == "name" || key == "template" || key == "components" || key == "children" ||
            key == "override" || key == "static")
            continue;
        // Pushed for the whole branch so that any failure names the key. The pop comes before the
        // result is tested, which keeps the field path balanced on both outcomes.
        PushField(key);
        bool ok = true;
        if (key == "tag") {
            std::string tag;
            ok = ReadValue(value, tag, *this);
            if (ok) go.SetTag(tag);
        } else if (key == "layer") {
            if (value.is_string()) {
                const int layer = Layers::NameToLayer(value.get<std::string>());
                if (layer < 0)
                    ok = Fail("unknown layer " + Quote(value.get<std::string>()));
                else
                    go.SetLayer(layer);
            } else {
                int layer = 0;
                ok = ReadValue(value, layer, *this);
                if (ok && (layer < 0 || layer >= Layers::kCount))
                    ok = Fail("layer " + std::to_string(layer) + " is out of range 0..31");
                if (ok) go.SetLayer(layer);
            }
        } else if (key == "active") {
            bool active = true;
            ok = ReadValue(value, active, *this);
            if (ok) go.SetActive(active);
        } else if (key == "position") {
            Vector3 p;
            ok = ReadValue(value, p, *this);
            if (ok) go.transform().SetLocalPosition(p);
        } else if (key == "rotation") {
            Vector3 e;
            // A single number turns the object about z only: "rotation": 90 sets z to 90 and
            // leaves x and y at their initial values.
            if (value.is_number()) {
                double z = 0;
                ok = ReadValue(value, z, *this);
                e.z = static_cast<float>(z);
            } else {
                ok = ReadValue(value, e, *this);
            }
            if (ok) go.transform().SetLocalEulerAngles(e);
        } else if (key == "scale") {
            // Starting from one matters for the object form, where members left out keep their
            // value: {"x": 2} gives (2, 1, 1) and does not flatten the object.
            Vector3 s = Vector3::one();
            if (value.is_number()) {
                // A single number scales the three axes alike: 2 gives (2, 2, 2).
                double u = 1;
                ok = ReadValue(value, u, *this);
                s = Vector3(1, 1, 1) * static_cast<float>(u);
            } else if (value.is_array() && value.size() == 2) {
                // A list of two is read as a Vector2 because ReadVector3 would set the missing z
                // to 0. Here [2, 3] becomes (2, 3, 1).
                Vector2 xy;
                ok = ReadValue(value, xy, *this);
                s = Vector3(xy.x, xy.y, 1);
            } else {
                ok = ReadValue(value, s, *this);
            }
            if (ok) go.transform().SetLocalScale(s);
        } else {
            ok = Fail("unknown key " + Quote(key));
        }
        PopField();
        if (!ok) return false;
    }
    return true;
}

// Adds the components in list order and fills each one before adding the next. Nothing is pushed
// on the paths here, so returning early is fine.
bool ObjectReader::ReadComponents(const Json& json, GameObject& go) {
    if (!json.is_array()) return Fail("\"components\" must be an array");
    for (const Json& entry : json) {
        if (!entry.is_object()) return Fail("a component must be an object");
        auto typeKey = entry.find("type");
        if (typeKey == entry.end() || !typeKey->is_string())
            return Fail("a component needs a \"type\"");
        const std::string typeName = typeKey->get<std::string>();
        const ComponentType* type = Registry::FindComponent(typeName);
        if (!type) return Fail("unknown component " + Quote(typeName));
        Component* c = go.AddComponent(typeName);
        if (!c || !ApplyFields(entry, *c, *type)) return false;
    }
    return true;
}

// Changes fields of components that a cloned template already has. A key is either "Type", for the
// instance's root, or "Path/To/Child:Type"; fields that an override does not list keep the
// template's values.
bool ObjectReader::ReadOverrides(const Json& json, GameObject& go) {
    if (!json.is_object()) return Fail("\"override\" must be an object");
    for (const auto& [key, fields] : json.items()) {
        // The last colon separates the type, so object names may contain colons themselves:
        // "A:B:Light" gives the path "A:B" and the type "Light".
        const std::size_t colon = key.rfind(':');
        const std::string path = colon == std::string::npos ? "" : key.substr(0, colon);
        const std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
        Transform* at = path.empty() ? &go.transform() : go.transform().Find(path);
        if (!at) return Fail("override " + Quote(key) + ": no child " + Quote(path));
        const ComponentType* type = Registry::FindComponent(typeName);
        if (!type) return Fail("override " + Quote(key) + ": unknown component " + Quote(typeName));
        // The component must already be there; unlike an entry in "components", an override does
        // not add one.
        Component* c = at->gameObject().GetComponentByTypeName(typeName);
        if (!c)
            return Fail("override " + Quote(key) + ": " + Quote(at->gameObject().name()) +
                        " has no " + Quote(typeName));
        if (!fields.is_object()) return Fail("override " + Quote(key) + " must be an object");
        if (!ApplyFields(fields, *c, *type)) return false;
    }
    return true;
}

// Shared by new components and overrides. The type name is pushed first, so a failing field is
// reported as "Type.field", and it has to be popped on both the failure and the success exit.
bool ObjectReader::ApplyFields(const Json& json, Component& component, const ComponentType& type) {
    PushField(type.name);
    void* self = type.cast(&component);
    for (const auto& [key, value] : json.items()) {
        if (key == "type") continue;
        bool ok = true;
        if (key == "enabled") {
            bool enabled = true;
            PushField(key);
            ok = ReadValue(value, enabled, *this);
            PopField();
            if (ok) component.SetEnabled(enabled);
        } else if (const FieldInfo* f = type.table.FindField(key)) {
            PushField(key);
            ok = f->read(self, value, *this);
            PopField();
        } else {
            ok = Fail("unknown field " + Quote(key));
        }
        if (!ok) {
            PopField();
            return false;
        }
    }
    PopField();
    return true;
}

// Binds the queued references in the order they were read and stops at the first that fails. In
// scene scope `root` is not used; in template scope it must not be null, and `all` is not looked
// at.
bool ObjectReader::ResolveReferences(GameObject* root,
                                     const std::vector<std::unique_ptr<GameObject>>& all) {
    // A scene's top-level objects by name (the first of a name wins), looked up once.
    std::unordered_map<std::string_view, GameObject*> tops;
    if (_sceneScope && !_deferred.empty())
        for (const auto& go : all)
            if (!go->transform().parent()) tops.emplace(go->name(), go.get());
    // "#/Ground/Top:Light" loses its '#', then yields the type "Light" and, without the leading
    // slash, the path "Ground/Top". Without a colon typeName stays empty, which leaves the choice
    // of component to the binder.
    for (const Deferred& d : _deferred) {
        std::string_view path(d.path);
        if (!path.empty() && path.front() == '#') path.remove_prefix(1);
        std::string_view typeName;
        if (const std::size_t colon = path.rfind(':'); colon != std::string_view::npos) {
            typeName = path.substr(colon + 1);
            path = path.substr(0, colon);
        }
        while (!path.empty() && path.front() == '/') path.remove_prefix(1);

        GameObject* target = nullptr;
        // In template scope an empty path, as in "#", means the root itself. A scene has no single
        // root, so there the same path finds no target and fails.
        if (!_sceneScope) {
            Transform* t = path.empty() ? &root->transform() : root->transform().Find(path);
            target = t ? &t->gameObject() : nullptr;
        } else if (!path.empty()) {
            // The first part names a top-level object and the rest is searched below it. Without a
            // slash, substr up to npos takes the whole path as the top name.
            const std::size_t slash = path.find('/');
            const std::string_view top = path.substr(0, slash);
            const std::string_view rest =
                slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            if (auto it = tops.find(top); it != tops.end()) {
                GameObject* go = it->second;
                Transform* t = rest.empty() ? &go->transform() : go->transform().Find(rest);
                target = t ? &t->gameObject() : nullptr;
            }
        }
        if (!target) return FailAt(d.where, "no object at " + Quote(d.path));
        // Checked before binding so that a misspelt type is reported as unknown instead of as a
        // component the target lacks.
        if (!typeName.empty() && !Registry::FindComponent(typeName))
            return FailAt(d.where, "unknown component " + Quote(typeName) + " in " + Quote(d.path));
        // The binder reports through its text: an empty string means it has stored the reference.
        const std::string problem = d.bind(*target, typeName);
        if (!problem.empty()) return FailAt(d.where, problem + " (" + Quote(d.path) + ")");
    }
    // Cleared only on success, so that a further call does not bind the same references again.
    _deferred.clear();
    return true;
}

}  // namespace engine::detail
