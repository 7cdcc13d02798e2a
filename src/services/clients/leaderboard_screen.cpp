#include "services/clients/leaderboard_screen.h"

#include <algorithm>

#include "engine/client_screens.h"
#include "engine/engine.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::Rect;

// The client's screen stands outside the game: in front of the world, of canvases at a distance
// and of overlay canvases, which sit at large negative depths.
constexpr float kDepth = -1e9f;

const Color kShade{0, 0, 0, 0.7f};
const Color kPanel = Color::Rgb(0x1c1f3a);
const Color kPanelEdge = Color::Rgb(0x5a63b8);
const Color kText = Color::Rgb(0xf2f3ff);
const Color kDim = Color::Rgb(0x9aa0c8);
const Color kUnlocked = Color::Rgb(0xffc857);
const Color kLocked = Color::Rgb(0x4a4f78);

}  // namespace

void LeaderboardScreen::Awake() {
    engine().clientScreens().Add(*this);
}

void LeaderboardScreen::Update() {
    if (closing_) return;
    const engine::InputState& input = engine().input();
    if (input.pressed || input.back) {
        closing_ = true;
        engine().Destroy(&gameObject());
    }
}

void LeaderboardScreen::Render(engine::RenderContext& context) {
    const engine::Vec2 screen = context.screen();
    // Laid out at the 720x1280 reference size and scaled to the window.
    const float s = std::min(screen.x / 720.0f, screen.y / 1280.0f);
    const std::string& source = gameObject().name();
    auto emit = [&](DrawCommand cmd) {
        cmd.source = source;
        context.Emit(std::move(cmd), kDepth);
    };
    auto rect = [&](Rect r, Color fill, float corner, Color edge = {0, 0, 0, 0}, float edgeW = 0) {
        emit(DrawCommand::RoundRect(r, corner, fill, edge, edgeW));
    };
    auto text = [&](Rect r, std::string t, float size, Color color, bool bold = false,
                    engine::TextAlign align = engine::TextAlign::Center) {
        emit(DrawCommand::Text(std::move(t), r, size, color, bold, align));
    };

    rect({0, 0, screen.x, screen.y}, kShade, 0);
    const float w = 600 * s, h = 900 * s;
    const float x = (screen.x - w) / 2, y = (screen.y - h) / 2;
    rect({x, y, w, h}, kPanel, 36 * s, kPanelEdge, 3 * s);

    text({x, y + 40 * s, w, 60 * s}, view.title, 44 * s, kText, true);
    text({x, y + 105 * s, w, 40 * s}, view.player, 28 * s, kDim);
    text({x, y + 170 * s, w, 40 * s}, "Best score", 30 * s, kDim);
    text({x, y + 215 * s, w, 80 * s},
         view.bestScore ? std::to_string(*view.bestScore) : std::string("No score yet"),
         view.bestScore ? 64 * s : 36 * s, kText, true);

    text({x, y + 330 * s, w, 40 * s}, "Achievements", 30 * s, kDim);
    float rowY = y + 385 * s;
    for (const auto& a : view.achievements) {
        const Rect row{x + 40 * s, rowY, w - 80 * s, 72 * s};
        rect(row, a.unlocked ? kUnlocked.WithAlpha(0.18f) : kLocked.WithAlpha(0.35f), 18 * s,
             a.unlocked ? kUnlocked : kLocked, 2 * s);
        text({row.x + 24 * s, row.y, row.w * 0.6f, row.h}, a.title, 30 * s, kText, false,
             engine::TextAlign::Left);
        text({row.x + row.w * 0.55f, row.y, row.w * 0.45f - 24 * s, row.h},
             a.unlocked ? "Unlocked" : "Locked", 28 * s, a.unlocked ? kUnlocked : kDim, true,
             engine::TextAlign::Right);
        rowY += 88 * s;
    }
    text({x, y + h - 70 * s, w, 40 * s}, "Tap to close", 26 * s, kDim);
}
