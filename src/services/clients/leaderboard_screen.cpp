/*
 * Shows a player's best score and achievements as a panel over the game. Awake registers the
 * component with the engine's client screens, Update waits for a tap or the back key and destroys
 * the object, and Render redraws everything from the view. The view is filled in by whoever
 * creates the screen.
 */
#include "services/clients/leaderboard_screen.h"

#include <algorithm>

#include "engine/client_screens.h"
#include "engine/engine.h"
#include "services/clients/client_screen_painter.h"

namespace {

const engine::Color kUnlocked = engine::Color::Rgb(0xffc857);
const engine::Color kLocked = engine::Color::Rgb(0x4a4f78);

}  // namespace

void LeaderboardScreen::Awake() {
    engine().clientScreens().Add(*this);
}

void LeaderboardScreen::Update() {
    // Keeps a second tap from asking for the destruction again if Update runs once more before the
    // object is gone.
    if (closing_) return;
    const engine::InputState& input = engine().input();
    if (input.pressed || input.back) {
        closing_ = true;
        engine().Destroy(&gameObject());
    }
}

void LeaderboardScreen::Render(engine::RenderContext& context) {
    ClientScreenPainter paint(context, gameObject().name());
    const float s = paint.s();
    const engine::Color kText = ClientScreenPainter::kText, kDim = ClientScreenPainter::kDim;
    paint.Shade();
    const engine::Rect panel = paint.CentredPanel(600, 900);
    const float x = panel.x, y = panel.y, w = panel.w, h = panel.h;

    paint.Text({x, y + 40 * s, w, 60 * s}, view.title, 44 * s, kText, true);
    paint.Text({x, y + 105 * s, w, 40 * s}, view.player, 28 * s, kDim);
    paint.Text({x, y + 170 * s, w, 40 * s}, "Best score", 30 * s, kDim);
    // An absent score is not a zero: 0 is drawn as a number, while no score gives a sentence in a
    // smaller size.
    paint.Text({x, y + 215 * s, w, 80 * s},
               view.bestScore ? std::to_string(*view.bestScore) : std::string("No score yet"),
               view.bestScore ? 64 * s : 36 * s, kText, true);

    paint.Text({x, y + 330 * s, w, 40 * s}, "Achievements", 30 * s, kDim);
    // Rows are 72 units high and 88 apart. With five, the last spans 737 to 809 and clears the
    // closing hint at 830.
    float rowY = y + 385 * s;
    for (const auto& a : view.achievements) {
        const engine::Rect row{x + 40 * s, rowY, w - 80 * s, 72 * s};
        paint.Box(row, a.unlocked ? kUnlocked.WithAlpha(0.18f) : kLocked.WithAlpha(0.35f), 18 * s,
                  a.unlocked ? kUnlocked : kLocked, 2 * s);
        // The title and state boxes overlap slightly, but their texts are aligned to opposite
        // edges.
        paint.Text({row.x + 24 * s, row.y, row.w * 0.6f, row.h}, a.title, 30 * s, kText, false,
                   engine::TextAlign::Left);
        paint.Text({row.x + row.w * 0.55f, row.y, row.w * 0.45f - 24 * s, row.h},
                   a.unlocked ? "Unlocked" : "Locked", 28 * s, a.unlocked ? kUnlocked : kDim, true,
                   engine::TextAlign::Right);
        rowY += 88 * s;
    }
    paint.Text({x, y + h - 70 * s, w, 40 * s}, "Tap to close", 26 * s, kDim);
}
