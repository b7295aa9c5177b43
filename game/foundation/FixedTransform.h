#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace Skivra {

// Keeps its object's world position and angles as they were at creation, whatever its
// parents do.
class FixedTransform : public engine::Component {
public:
    bool Rotation = true;
    bool Position = true;

    void Awake() override {
        _position = transform().position();
        _angles = transform().eulerAngles();
    }
    void LateUpdate() override {
        if (Rotation) transform().SetEulerAngles(_angles);
        if (Position) transform().SetPosition(_position);
    }

    static void Register();

private:
    engine::Vector3 _position;
    engine::Vector3 _angles;
};

}  // namespace Skivra
