/*
 * Runs a countdown over a level figure and reports its end and its closing through two callbacks.
 * The update stamps the start time on its first run, fires onPlayedOut when the time is up, then
 * looks for a press on the close button or the back key. Drawing changes none of that state: it
 * works out from remaining() how many strokes to highlight, so the picture and the countdown text
 * follow one clock. Both sides take the button's place from CloseButton, so the area that reacts
 * matches the one drawn as long as they see the same screen size.
 */
#include "services/clients/video_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/client_screens.h"
#include "engine/engine.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::Rect;
using engine::Vec2;

// In front of the world, of canvases at a distance and of overlay canvases.
constexpr float kDepth = -1e9f;

const Color kBackdrop = Color::Rgb(0x0d0f24);
const Color kFigure = Color::Rgb(0x4a4f78);
const Color kStroke = Color::Rgb(0xffb347);
const Color kDot = Color::Rgb(0xf2f3ff);
const Color kText = Color::Rgb(0xf2f3ff);
const Color kDim = Color::Rgb(0x9aa0c8);
const Color kButton = Color::Rgb(0x2a2e55);

// The smaller ratio wins, so a layout made for 720 by 1280 outgrows neither side: 1440 by 1280
// gives min(2, 1) = 1.
float ScaleOf(Vec2 screen) {
    return std::min(screen.x / 720.0f, screen.y / 1280.0f);
}

}  // namespace

Rect VideoScreen::CloseButton(Vec2 screen) {
    const float s = ScaleOf(screen);
    const float size = 88 * s;
    return {screen.x - size - 24 * s, 24 * s, size, size};
}

void VideoScreen::Awake() {
    engine().clientScreens().Add(*this);
}

double VideoScreen::remaining() const {
    // A negative start means no update has run yet, so the full length is left.
    if (startedAt_ < 0) return seconds;
    return std::max(0.0, seconds - (engine().time().realtime - startedAt_));
}

void VideoScreen::Update() {
    // The close is taken once; later updates must not destroy the object or call onClose again.
    if (closing_) return;
    if (startedAt_ < 0) startedAt_ = engine().time().realtime;
    // The flag keeps this to one call, since remaining() stays at 0 from here on. It comes before
    // the close check, so when both fall in one update onPlayedOut runs before onClose.
    if (!playedOut_ && remaining() <= 0) {
        playedOut_ = true;
        if (onPlayedOut) onPlayedOut();
    }
    const engine::InputState& input = engine().input();
    const Rect close = CloseButton(engine().platform().ScreenSize());
    if ((input.pressed && close.Contains(input.position)) || input.back) {
        closing_ = true;
        engine().Destroy(&gameObject());
        // Read from this object after Destroy, so it relies on the component still existing until
        // this update returns.
        if (this->onClose) this->onClose();
    }
}

void VideoScreen::Render(engine::RenderContext& context) {
    const Vec2 screen = context.screen();
    const float s = ScaleOf(screen);
    const std::string& source = gameObject().name();
    auto emit = [&](DrawCommand cmd) {
        cmd.source = source;
        context.Emit(std::move(cmd), kDepth);
    };
    auto text = [&](Rect r, std::string t, float size, Color color, bool bold = false) {
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Text;
        cmd.rect = r;
        cmd.text = std::move(t);
        cmd.font_size = size;
        cmd.color = color;
        cmd.bold = bold;
        emit(std::move(cmd));
    };

    DrawCommand back;
    back.kind = DrawCommand::Kind::RoundRect;
    back.rect = {0, 0, screen.x, screen.y};
    back.color = kBackdrop;
    emit(back);

    text({0, screen.y * 0.12f, screen.x, 70 * s}, "Unbroken", 60 * s, kText, true);
    text({0, screen.y * 0.12f + 80 * s, screen.x, 40 * s}, "Draw every line in one stroke", 30 * s,
         kDim);

    // The figure fitted into the middle of the screen, y up in level units.
    if (!dots.empty()) {
        // Seeding the bounds with the first dot needs a non-empty list.
        Vec2 lo = dots.front(), hi = dots.front();
        for (Vec2 d : dots) {
            lo = {std::min(lo.x, d.x), std::min(lo.y, d.y)};
            hi = {std::max(hi.x, d.x), std::max(hi.y, d.y)};
        }
        const float box = std::min(screen.x * 0.8f, screen.y * 0.45f);
        // The longer side fills the box: at 720 by 1280 the box is 576 pixels, so dots spanning 4
        // by 2 units get 144 pixels a unit. The 0.001 keeps a single dot from dividing by zero.
        const float unit = box / std::max({hi.x - lo.x, hi.y - lo.y, 0.001f});
        const Vec2 mid{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
        auto at = [&](Vec2 d) {
            return Vec2{screen.x / 2 + (d.x - mid.x) * unit,
                        screen.y * 0.52f - (d.y - mid.y) * unit};
        };
        auto line = [&](int a, int b, Color color, float width, float glow) {
            // A stroke with a bad index is not drawn but still takes its share of the time.
            if (a < 0 || b < 0 || a >= static_cast<int>(dots.size()) ||
                b >= static_cast<int>(dots.size()))
                return;
            DrawCommand cmd;
            cmd.kind = DrawCommand::Kind::Polyline;
            cmd.points = {at(dots[static_cast<size_t>(a)]), at(dots[static_cast<size_t>(b)])};
            cmd.width = width;
            cmd.glow = glow;
            cmd.color = color;
            emit(std::move(cmd));
        };
        for (auto [a, b] : strokes) line(a, b, kFigure, 6 * s, 0);
        const double shown = seconds > 0 ? 1 - remaining() / seconds : 1;
        // Rounded down, so a stroke lights up whole when its share has passed: with 8 s and 10
        // strokes, 4 s in gives 0.5 * 10 = 5.
        const auto drawn =
            static_cast<size_t>(std::floor(shown * static_cast<double>(strokes.size())));
        for (size_t i = 0; i < drawn && i < strokes.size(); ++i)
            line(strokes[i].first, strokes[i].second, kStroke, 10 * s, 8 * s);
        // Emitted after the strokes, which end at the dot centres.
        for (Vec2 d : dots) {
            DrawCommand cmd;
            cmd.kind = DrawCommand::Kind::Disc;
            cmd.center = at(d);
            cmd.radius = 12 * s;
            cmd.ring = 4 * s;
            cmd.color = kDot;
            emit(std::move(cmd));
        }
    }

    const double left = remaining();
    // Rounded up, so 7.2 s left reads as 8. The wording follows the flag, not the time, and
    // changes only once an update has noticed the end.
    text({0, screen.y * 0.85f, screen.x, 44 * s},
         playedOut_ ? std::string("Reward earned - close to collect")
                    : "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s",
         34 * s, playedOut_ ? kStroke : kText, true);

    const Rect close = CloseButton(screen);
    DrawCommand button;
    button.kind = DrawCommand::Kind::RoundRect;
    button.rect = close;
    button.color = kButton;
    button.corner = close.w / 2;
    button.outline = kDim;
    button.outline_width = 2 * s;
    emit(button);
    text(close, "X", 40 * s, kText, true);
}
