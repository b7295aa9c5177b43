#pragma once

#include <string>

#include "engine/render/Font.h"
#include "engine/ui/UIWidget.h"

namespace engine {

// A text on the interface. fontSize is the em in UI units; the picture is rasterised at the
// size it has on screen, so it stays sharp. Lines break at '\n' and, with wrap, at the spaces
// that keep each line inside the width. The text sits inside the rectangle by its alignment
// across and by the pivot up and down (pivot y 1: against the top). With shrinkToFit a text
// too large for the rectangle is drawn smaller instead of running over.
class UILabel : public UIWidget {
public:
    std::string text;
    int fontSize = 32;
    FontStyle fontStyle = FontStyle::Normal;
    TextAlignment alignment = TextAlignment::Center;
    bool wrap = false;
    bool shrinkToFit = false;

    void SetText(std::string value) { text = std::move(value); }

    // The text with the line breaks wrapping adds.
    const std::string& processedText() const;
    // The size of the drawn text in UI units (before any shrinking).
    Vector2 printedSize() const;
    // The scale shrinkToFit applies (1 when it fits or shrinking is off).
    float fitScale() const;
    // Takes the printed size, so the rectangle hugs the text.
    void MakePixelPerfect() override;

    void Draw(const RenderContext& context) override;

    // Breaks text at spaces so that no line is wider than width at fontSize (a single word
    // wider than that keeps a line of its own).
    static std::string Wrap(std::string_view text, float width, int fontSize, FontStyle style);

    static void Register();

private:
    void Refresh() const;

    mutable std::string _processed;
    mutable Vector2 _printed;
    mutable std::string _cachedText;
    mutable float _cachedWidth = -1;
    mutable int _cachedSize = -1;
    mutable FontStyle _cachedStyle = FontStyle::Normal;
    mutable bool _cachedWrap = false;
};

}  // namespace engine
