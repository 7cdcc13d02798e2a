#pragma once

#include <functional>
#include <string>

#include "engine/draw_list.h"
#include "engine/ui/graphic.h"

namespace engine {

class Engine;

// Size in pixels of a line of text (width, height) at a font size in pixels.
using TextMeasurer = std::function<Vec2(const std::string& text, float px, bool bold)>;
// Installs the measurer the UI fits text with; until then an estimate is used.
void SetTextMeasurer(Engine& engine, TextMeasurer measurer);
Vec2 MeasureText(Engine& engine, const std::string& text, float px, bool bold);

// A label. Font size is in reference pixels; with bestFit the size shrinks (never below
// minFontSize) until the text fits its rect, wrapped onto lines when wrap is set.
class Text final : public Graphic {
  public:
    Text() { raycastTarget = false; }

    float fontSize = 32;
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    bool wrap = false;
    bool bestFit = true;
    float minFontSize = 8;

    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& text() const { return text_; }

    // The font size in reference pixels that the text is drawn at inside its current rect.
    float FittedFontSize();

    void Draw(const UiDrawState& state) override;

  private:
    float FitIn(Vec2 box) const;
    std::string text_;
};

}  // namespace engine
