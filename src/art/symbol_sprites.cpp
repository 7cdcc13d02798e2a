/*
 * Paints the star, crown, lock and digit pictures, each into a new image, in layers from back to
 * front. Shapes are placed by fractions of the size through kit::Unit, so proportions hold at any
 * resolution; the digit scales by hand because its image is not square. The order of the calls
 * matters, as later shapes cover the joins and edges of earlier ones.
 */
#include "render/font.h"
#include "art/palette.h"
#include "art/sprite_kit.h"
#include "art/sprites.h"

namespace art {

ImagePtr MakeStar(bool earned, int size) {
    auto img = std::make_shared<Image>(size, size, earned ? "star" : "star_empty");
    Painter c(*img);
    const kit::Unit u{static_cast<float>(size)};
    // Slightly below the middle, because a five-pointed star reaches further up than down: its
    // tips run from 0.11 to about 0.87.
    const Vec2 mid = u(0.5f, 0.53f);
    const auto pts = kit::StarPoints(mid, u(0.42f), u(0.19f), 5);
    if (earned) {
        kit::FillRounded(c, pts, u(0.035f), palette::kStarShade);
        // A lighter face nudged up leaves a warm shade along the lower edges.
        kit::FillRounded(c, kit::StarPoints(mid - Vec2{0, u(0.025f)}, u(0.37f), u(0.165f), 5),
                         u(0.03f), palette::kStar);
        kit::SoftGlow(c, mid - Vec2{u(0.06f), u(0.1f)}, u(0.2f), Color{1, 1, 1, 0.35f});
    } else {
        kit::FillRounded(c, pts, u(0.035f), palette::kStarEmpty.WithAlpha(0.18f));
        // Closed adds the edge from the last notch back to the top tip, which an open polyline
        // would leave out.
        c.DrawPolyline(kit::Closed(pts), u(0.05f), palette::kStarEmpty);
    }
    return img;
}

ImagePtr MakeCrown(int size) {
    auto img = std::make_shared<Image>(size, size, "crown");
    Painter c(*img);
    const kit::Unit u{static_cast<float>(size)};
    // Runs from the bottom left over three tips and two notches to the bottom right; the polygon
    // closes along the base.
    const std::vector<Vec2> body{u(0.16f, 0.74f), u(0.14f, 0.36f), u(0.33f, 0.53f), u(0.5f, 0.26f),
                                 u(0.67f, 0.53f), u(0.86f, 0.36f), u(0.84f, 0.74f)};
    kit::FillRounded(c, body, u(0.03f), palette::kCrown);
    // The band starts at 0.72, above the body's base at 0.74, so no gap shows between them.
    c.FillRoundRect(u.R(0.15f, 0.72f, 0.70f, 0.12f), u(0.04f), palette::kStarShade);
    for (Vec2 tip : {u(0.14f, 0.33f), u(0.5f, 0.22f), u(0.86f, 0.33f)})
        c.FillDisc(tip, u(0.06f), palette::kCrown);
    c.FillDisc(u(0.5f, 0.56f), u(0.05f), Color{1, 1, 1, 0.85f});
    return img;
}

ImagePtr MakeLock(int size) {
    auto img = std::make_shared<Image>(size, size, "lock");
    Painter c(*img);
    const kit::Unit u{static_cast<float>(size)};
    std::vector<Vec2> shackle{u(0.31f, 0.5f)};
    // Angles grow clockwise on screen, so 180 to 360 passes over the top. The arc's ends lie at
    // 0.5 - 0.19 = 0.31 and 0.69, right above the two legs.
    for (Vec2 p : kit::Arc(u(0.5f, 0.36f), u(0.19f), 180, 360, 24)) shackle.push_back(p);
    shackle.push_back(u(0.69f, 0.5f));
    c.DrawPolyline(shackle, u(0.085f), palette::kLock);
    // Drawn after the shackle: the body's top at 0.45 hides the leg ends at 0.5.
    c.FillRoundRect(u.R(0.2f, 0.45f, 0.6f, 0.43f), u(0.09f), palette::kLock);
    const Color hole = palette::kCellLocked;
    c.FillDisc(u(0.5f, 0.62f), u(0.06f), hole);
    c.FillPolygon({u(0.47f, 0.63f), u(0.53f, 0.63f), u(0.55f, 0.76f), u(0.45f, 0.76f)}, hole);
    return img;
}

ImagePtr MakeDigit(int digit, int size) {
    const int w = size * 3 / 4;
    auto img = std::make_shared<Image>(w, size, "digit_" + std::to_string(digit));
    Painter c(*img);
    // Any number maps to one character, negatives included: 13 gives '3' and -3 gives '7'.
    const std::string text(1, static_cast<char>('0' + (digit % 10 + 10) % 10));
    const float px = size * 0.98f;
    // The rect is taller than the image so the line box fits; the image clips it.
    const Rect box{0, -size * 0.25f, static_cast<float>(w), size * 1.5f};
    // The shadow is the same text 3% lower, drawn first so that the white digit covers most of it.
    const Rect shadow{box.x, box.y + size * 0.03f, box.w, box.h};
    c.DrawText(text, shadow, px, Color{0.02f, 0.03f, 0.1f, 0.35f}, engine::TextAlign::Center, true);
    c.DrawText(text, box, px, palette::kText, engine::TextAlign::Center, true);
    return img;
}

}  // namespace art
