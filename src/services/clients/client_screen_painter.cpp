/*
 * Turns a client screen's boxes and texts into draw commands at one fixed depth. The constructor
 * takes the window size once and derives the scale. Shade and CentredPanel go through Box, and Box
 * and Text both end in Emit, which tags and places every command.
 */
#include "services/clients/client_screen_painter.h"

#include <algorithm>

namespace {

// A client's screen stands outside the game: in front of the world, of canvases at a distance
// and of overlay canvases, which sit at large negative depths.
constexpr float kDepth = -1e9f;

const engine::Color kShadeColor{0, 0, 0, 0.7f};
const engine::Color kPanel = engine::Color::Rgb(0x1c1f3a);
const engine::Color kPanelEdge = engine::Color::Rgb(0x5a63b8);

}  // namespace

const engine::Color ClientScreenPainter::kText = engine::Color::Rgb(0xf2f3ff);
const engine::Color ClientScreenPainter::kDim = engine::Color::Rgb(0x9aa0c8);

// The smaller ratio wins, so the whole 720x1280 layout fits: a 1080x1920 window gives 1.5, a
// 1440x1280 one gives 1. scale_ reads screen_, so screen_ must stay declared before it.
ClientScreenPainter::ClientScreenPainter(engine::RenderContext& context, std::string source)
    : context_(context),
      source_(std::move(source)),
      screen_(context.screen()),
      scale_(std::min(screen_.x / 720.0f, screen_.y / 1280.0f)) {}

void ClientScreenPainter::Emit(engine::DrawCommand command) {
    command.source = source_;
    context_.Emit(std::move(command), kDepth);
}

void ClientScreenPainter::Shade() {
    Box({0, 0, screen_.x, screen_.y}, kShadeColor, 0);
}

engine::Rect ClientScreenPainter::CentredPanel(float width, float height) {
    // Takes reference units but returns pixels: at 1080x1920 a width of 600 becomes 900, with x at
    // 90.
    const float w = width * scale_, h = height * scale_;
    const engine::Rect r{(screen_.x - w) / 2, (screen_.y - h) / 2, w, h};
    Box(r, kPanel, 36 * scale_, kPanelEdge, 3 * scale_);
    return r;
}

void ClientScreenPainter::Box(engine::Rect r, engine::Color fill, float corner, engine::Color edge,
                              float edgeWidth) {
    Emit(engine::DrawCommand::RoundRect(r, corner, fill, edge, edgeWidth));
}

void ClientScreenPainter::Text(engine::Rect r, std::string text, float size, engine::Color color,
                               bool bold, engine::TextAlign align, bool wrap) {
    engine::DrawCommand cmd =
        engine::DrawCommand::Text(std::move(text), r, size, color, bold, align);
    cmd.wrap = wrap;
    Emit(std::move(cmd));
}
