#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace Skivra::UI {

// Localises a text that is not one of the toolkit's localised labels (a world text, a plain
// interface label) when it starts and at every language change. An empty Key takes the
// current text as the key.
class LocalizeTextBase : public engine::Component {
public:
    std::string Key;

    void OnLocalize();

    void Start() override;
    void OnDestroy() override { _onLanguage.Disconnect(); }

protected:
    // The text this localises; null when its object has none.
    virtual std::string* Text() = 0;

private:
    engine::Connection _onLanguage;
};

// The engine's world text on its object.
class LocalizeTextMesh : public LocalizeTextBase {
public:
    static void Register();

protected:
    std::string* Text() override;
};

// An interface label on its object.
class LocalizeCanvasText : public LocalizeTextBase {
public:
    static void Register();

protected:
    std::string* Text() override;
};

}  // namespace Skivra::UI
