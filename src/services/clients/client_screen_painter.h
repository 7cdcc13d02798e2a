#pragma once

#include <string>

#include "engine/draw_list.h"
#include "engine/renderable.h"

// Draws a local client's own screen (leaderboard, share panel) in front of everything the game
// draws, laid out at the 720x1280 reference size and scaled to the window.
class ClientScreenPainter {
  public:
    static const engine::Color kText;
    static const engine::Color kDim;

    ClientScreenPainter(engine::RenderContext& context, std::string source);

    // Pixels per reference unit.
    float s() const { return scale_; }
    engine::Vec2 screen() const { return screen_; }

    // Darkens the whole window behind the panel.
    void Shade();
    // The client's panel of the given reference size, centred; returns its screen rect.
    engine::Rect CentredPanel(float width, float height);
    void Box(engine::Rect r, engine::Color fill, float corner, engine::Color edge = {0, 0, 0, 0},
             float edgeWidth = 0);
    void Text(engine::Rect r, std::string text, float size, engine::Color color, bool bold = false,
              engine::TextAlign align = engine::TextAlign::Center, bool wrap = false);

  private:
    void Emit(engine::DrawCommand command);

    engine::RenderContext& context_;
    std::string source_;
    engine::Vec2 screen_;
    float scale_;
};
