#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine::detail {

// Copies a hierarchy that is in no scene yet: the copies are appended to `out` in pre-order,
// every registered field is copied and references inside the hierarchy point into the copy.
// Returns the copy of `root`.
GameObject* CloneHierarchy(const GameObject& root, std::vector<std::unique_ptr<GameObject>>& out);

// Builds objects from the JSON of a template or a scene. Objects are created outside any
// scene (nothing runs); references are resolved once everything is built. The first
// problem is logged as "<file>: <object path>: <field>: <problem>" and fails the read.
class ObjectReader final : public FieldContext {
public:
    // sceneScope: references start at the scene's top-level objects ("#/Ground"), otherwise
    // at the template root ("#Turret/Muzzle").
    ObjectReader(std::string file, bool sceneScope);

    // Reads one object entry (a plain object or a template instance) under `parent`,
    // appending it and its descendants to `out`. Null on failure.
    GameObject* ReadObject(const Json& json, Transform* parent,
                           std::vector<std::unique_ptr<GameObject>>& out);
    // Resolves every deferred reference; `root` is the template root (template scope).
    bool ResolveReferences(GameObject* root, const std::vector<std::unique_ptr<GameObject>>& all);

    bool Fail(std::string_view problem) override;
    bool failed() const override { return _failed; }
    const Template* LoadTemplate(std::string_view path) override;
    void DeferReference(std::string path, Binder bind) override;

private:
    std::string Where() const;
    bool FailAt(const std::string& where, std::string_view problem);
    bool ReadProperties(const Json& json, GameObject& go);
    bool ReadComponents(const Json& json, GameObject& go);
    bool ReadOverrides(const Json& json, GameObject& go);
    bool ApplyFields(const Json& json, Component& component, const ComponentType& type);

    struct Deferred {
        std::string path;
        Binder bind;
        std::string where;
    };
    std::string _file;
    bool _sceneScope;
    bool _failed = false;
    std::vector<std::string> _objectPath;
    std::vector<Deferred> _deferred;
};

}  // namespace engine::detail
