#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/math/Color.h"
#include "game/foundation/GameEnums.h"
#include "game/plane/SkinSelector.h"

namespace engine {
class UISprite;
}

namespace UI::MainMenu::Hangar {
class SkinSelectionProcessor;
}

namespace Skivra::UI {

// One of the hangar's colour buttons: its first child's sprite shows the skin's colour; a
// click announces the skin's index; its marker shows while its skin is the one chosen.
class SkinBtn : public engine::Component {
public:
    engine::Signal<int> OnClickSignal;
    int SkinIdx = 0;
    engine::Handle<engine::GameObject> ChosenMarker;

    static void Register();

    void Initialize(int skinIdx);
    void SetColor(engine::Color color);
    void UpdateColor(PlaneType planeType);
    void SetChosen(bool chosen);
    void OnClick();

    engine::UISprite* Sprite() const { return _sprite.get(); }

private:
    engine::Handle<engine::UISprite> _sprite;
    bool _bound = false;
};

// The hangar's skin buttons (its SkinBtn children, in order) for the selected plane; the pad's
// X and Y step through them while the hangar is open.
class SkinSelectorView : public engine::Component, public ISkinSelectorView {
public:
    SkinSelectorView();
    ~SkinSelectorView() override;

    static void Register();

    void OnColorBtnClick(int idx);
    void UpdateColors(PlaneType planeType);
    void Initalize();
    void SetupBtns();

    void ColorSkinButtons(PlaneType planeType) override;
    // The marker on the button of the skin the progress holds, on that one only.
    void MarkChosenSkin();

    const std::vector<engine::Handle<SkinBtn>>& Buttons() const { return _skinBtns; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<SkinSelector> _skinSlector;
    std::vector<engine::Handle<SkinBtn>> _skinBtns;
    std::unique_ptr<::UI::MainMenu::Hangar::SkinSelectionProcessor> _selector;
};

}  // namespace Skivra::UI
