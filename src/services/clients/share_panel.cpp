#include "services/clients/share_panel.h"

#include "engine/engine.h"
#include "services/clients/client_screen_painter.h"
#include "services/clients/leaderboard_screen.h"

void SharePanel::Awake() {
    engine().RequireSystem<ClientScreenBlocker>().Add(*this);
}

void SharePanel::Start() {
    open_ = true;
}

void SharePanel::Update() {
    if (!open_ || closing_) return;
    const engine::InputState& input = engine().input();
    if (input.pressed || input.back) {
        closing_ = true;
        engine().Destroy(&gameObject());
    }
}

void SharePanel::Render(engine::RenderContext& context) {
    ClientScreenPainter paint(context, gameObject().name());
    const float s = paint.s();
    const engine::Color text = ClientScreenPainter::kText, dim = ClientScreenPainter::kDim;
    paint.Shade();
    const engine::Rect panel = paint.CentredPanel(620, 980);
    const float x = panel.x + 40 * s, w = panel.w - 80 * s;
    float y = panel.y + 40 * s;

    paint.Text({panel.x, y, panel.w, 60 * s}, "Share " + content.subject, 44 * s, text, true);
    y += 90 * s;
    paint.Text({x, y, w, 40 * s}, "Copied to the clipboard:", 28 * s, dim, false,
               engine::TextAlign::Left);
    y += 50 * s;
    paint.Box({x - 12 * s, y - 8 * s, w + 24 * s, 480 * s}, dim.WithAlpha(0.12f), 18 * s);
    paint.Text({x, y, w, 464 * s}, content.text, 24 * s, text, false, engine::TextAlign::Left,
               true);
    y += 500 * s;
    paint.Text({x, y, w, 40 * s},
               content.filePath.empty() ? "No picture attached" : "Picture to attach:", 28 * s, dim,
               false, engine::TextAlign::Left);
    y += 46 * s;
    if (!content.filePath.empty())
        paint.Text({x, y, w, 120 * s}, content.filePath, 24 * s, text, false,
                   engine::TextAlign::Left, true);
    paint.Text({panel.x, panel.y + panel.h - 70 * s, panel.w, 40 * s}, "Tap to close", 26 * s, dim);
}
