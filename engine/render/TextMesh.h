#pragma once

#include <string>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Text in the world (floating "+50" labels, signs), or on the UI layer under the UI camera.
// The font size is the em in font pixels and characterSize scales it: one em is
// fontSize × characterSize / 10 world units. The picture is rasterised at the size it has on
// screen, so it stays sharp however the camera zooms. The anchor says which point of the
// text box sits at the object's position.
class TextMesh : public Renderer {
public:
    std::string text;
    int fontSize = 32;
    float characterSize = 0.1f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color::white();

    // One em in world units.
    float emSize() const { return fontSize * characterSize / 10; }
    // The text box in the object's local units.
    Vector2 LocalSize() const;

    bool GetBounds(RenderBounds& bounds) const override;
    void Draw(const RenderContext& context) override;

    static void Register();

private:
    SpriteQuad WorldQuad(Vector2 localSize) const;

    // The last measure, so an unchanged text is not measured again every frame.
    mutable std::string _measuredText;
    mutable int _measuredStyle = -1;
    mutable Vector2 _measured{0, 0};
};

}  // namespace engine
