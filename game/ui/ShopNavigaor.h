#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"

namespace engine {
class Transform;
}

namespace Skivra::UI {
class PlanesSection;
}

namespace UI::MainMenu::Shop {

// Keeps the key-navigation selection on the page of planes the shop turned to: the first slot
// of the right page (child 5 of the slots' container, Plane7) after a shift right, the last of
// the left page (child 4, Plane6) after a shift left.
class ShopNavigaor {
public:
    static constexpr int RightPageFirstChild = 5;
    static constexpr int LeftPageLastChild = 4;

    struct Settings {
        engine::Handle<engine::Transform> PlanesContainer;
    };

    ShopNavigaor(Skivra::UI::PlanesSection& planesSection, Settings settings);

    void Initialize();
    void OnPlanesListShift(int direction);
    void Dispose();

private:
    engine::Handle<Skivra::UI::PlanesSection> _planesSection;
    Settings _settings;
    engine::Connection _shift;
};

}  // namespace UI::MainMenu::Shop
