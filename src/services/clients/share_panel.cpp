/*
 * Shows a finished share until the player dismisses it. Awake registers the panel with the
 * engine's client screens, Start lets it take input, and Update destroys its object on a press or
 * the back key. Render reads `content` afresh on each call, so a share that replaces it appears in
 * the open panel.
 */
#include "services/clients/share_panel.h"

#include "engine/client_screens.h"
#include "engine/engine.h"
#include "services/clients/client_screen_painter.h"

void SharePanel::Awake() {
    engine().clientScreens().Add(*this);
}

void SharePanel::Start() {
    open_ = true;
}

void SharePanel::Update() {
    if (!open_ || closing_) return;
    const engine::InputState& input = engine().input();
    if (input.pressed || input.back) {
        // Keeps later updates from asking for the destruction again.
        closing_ = true;
        engine().Destroy(&gameObject());
    }
}

void SharePanel::Render(engine::RenderContext& context) {
    ClientScreenPainter paint(context, gameObject().name());
    const float s = paint.s();
    const engine::Color text = ClientScreenPainter::kText, dim = ClientScreenPainter::kDim;
    paint.Shade();
    const engine::Rect panel = paint.CentredPanel(620, 800);
    const float x = panel.x + 40 * s, w = panel.w - 80 * s;
    float y = panel.y + 40 * s;
    // Draws one row at y and moves y below it; sizes are in design units, scaled by s.
    auto line = [&](const std::string& t, float size, engine::Color color, float height) {
        paint.Text({x, y, w, height * s}, t, size * s, color, false, engine::TextAlign::Left);
        y += height * s;
    };

    paint.Text({panel.x, y, panel.w, 60 * s}, "Share " + content.subject, 44 * s, text, true);
    y += 90 * s;
    line("Copied to the clipboard:", 28, dim, 50);
    // The last line (the address) has no spaces to wrap at: it gets a line of its own, which
    // shrinks to fit.
    const size_t cut = content.text.rfind('\n');
    // "Well done\nlink" splits into the body "Well done" and the last line "link". Without a line
    // break everything is body, and the empty last row still takes its height.
    const std::string body = cut == std::string::npos ? content.text : content.text.substr(0, cut);
    const std::string last =
        cut == std::string::npos ? std::string() : content.text.substr(cut + 1);
    // The box ends 368 units below y, just past the last line's row at 316 to 360.
    paint.Box({x - 12 * s, y - 8 * s, w + 24 * s, 376 * s}, dim.WithAlpha(0.12f), 18 * s);
    paint.Text({x, y, w, 310 * s}, body, 24 * s, text, false, engine::TextAlign::Left, true);
    y += 316 * s;
    line(last, 22, text, 44);
    y += 40 * s;
    line(content.filePath.empty() ? "No picture attached" : "Picture to attach:", 28, dim, 50);
    if (!content.filePath.empty()) line(content.filePath, 22, text, 44);
    paint.Text({panel.x, panel.y + panel.h - 70 * s, panel.w, 40 * s}, "Tap to close", 26 * s, dim);
}
