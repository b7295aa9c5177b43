// The physics module's entries in the component registry.
#include "engine/core/Layers.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Registers the fields that the collider types share, so they carry the same names in each. T must
// derive from Collider2D, because the pointers name members of that base and are applied to a T.
template <class T>
void ColliderFields(Fields<T>& f) {
    f.Field("offset", &Collider2D::offset);
    f.Field("isTrigger", &Collider2D::isTrigger);
    f.Field("friction", &Collider2D::friction);
    f.Field("bounciness", &Collider2D::bounciness);
}

}  // namespace

// Copies the project's layer names on every call, but registers the enums and components only on
// the first. The names come before the early return, so a later call still restores a name that
// was changed in Layers meanwhile.
void PhysicsSystem::RegisterComponents() {
    const PhysicsSettings& settings = PhysicsSettings::Project();
    for (int layer = 0; layer < PhysicsSettings::LayerCount; ++layer) {
        const std::string& name = settings.LayerToName(layer);
        // A layer without a name in the settings keeps whatever name Layers has for it, and an
        // equal name is not written again.
        if (!name.empty() && Layers::LayerToName(layer) != name) Layers::SetName(layer, name);
    }
    static bool registered = false;
    if (registered) return;
    registered = true;

    // The strings here and below are independent of the C++ identifiers: renaming an enumerator or
    // a member leaves its registered name as it was, and changing a string changes the registered
    // name alone.
    Registry::Enum<RigidbodyType2D>("RigidbodyType2D", {{"Dynamic", RigidbodyType2D::Dynamic},
                                                        {"Kinematic", RigidbodyType2D::Kinematic},
                                                        {"Static", RigidbodyType2D::Static}});
    Registry::Enum<RigidbodyInterpolation2D>(
        "RigidbodyInterpolation2D", {{"None", RigidbodyInterpolation2D::None},
                                     {"Interpolate", RigidbodyInterpolation2D::Interpolate},
                                     {"Extrapolate", RigidbodyInterpolation2D::Extrapolate}});
    Registry::Enum<ForceMode2D>("ForceMode2D",
                                {{"Force", ForceMode2D::Force}, {"Impulse", ForceMode2D::Impulse}});

    Registry::Register<Rigidbody2D>("Rigidbody2D", [](Fields<Rigidbody2D>& f) {
        f.Field("bodyType", &Rigidbody2D::bodyType);
        f.Field("gravityScale", &Rigidbody2D::gravityScale);
        f.Field("mass", &Rigidbody2D::mass);
        f.Field("drag", &Rigidbody2D::drag);
        f.Field("angularDrag", &Rigidbody2D::angularDrag);
        f.Field("freezeRotation", &Rigidbody2D::freezeRotation);
        f.Field("simulated", &Rigidbody2D::simulated);
        f.Field("interpolation", &Rigidbody2D::interpolation);
    });
    Registry::Register<BoxCollider2D>("BoxCollider2D", [](Fields<BoxCollider2D>& f) {
        // T is deduced from f, so the shared fields are registered on this collider type itself,
        // ahead of its own.
        ColliderFields(f);
        f.Field("size", &BoxCollider2D::size);
    });
    Registry::Register<CircleCollider2D>("CircleCollider2D", [](Fields<CircleCollider2D>& f) {
        ColliderFields(f);
        f.Field("radius", &CircleCollider2D::radius);
    });
    Registry::Register<PolygonCollider2D>("PolygonCollider2D", [](Fields<PolygonCollider2D>& f) {
        ColliderFields(f);
        f.Field("points", &PolygonCollider2D::points);
    });
    Registry::Register<EdgeCollider2D>("EdgeCollider2D", [](Fields<EdgeCollider2D>& f) {
        ColliderFields(f);
        f.Field("points", &EdgeCollider2D::points);
        f.Field("twoSided", &EdgeCollider2D::twoSided);
    });
}

}  // namespace engine
