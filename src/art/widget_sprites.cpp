/*
 * Paints the level tile, the round button, the switch and the loading arc, each into a new image,
 * with fills first and borders or details over them. State such as locked or on picks the colours,
 * and for the switch the knob's side too. Sizes are fractions of the image, so a change of
 * resolution keeps the proportions.
 */
#include "art/palette.h"
#include "art/sprite_kit.h"
#include "art/sprites.h"

namespace art {

ImagePtr MakeLevelCell(bool locked, int size) {
    auto img = std::make_shared<Image>(size, size, locked ? "cell_locked" : "cell");
    Painter c(*img);
    const kit::Unit u{static_cast<float>(size)};
    // The 0.04 inset leaves room for the border, which would otherwise be cut by the image's edge.
    const Rect r = u.R(0.04f, 0.04f, 0.92f, 0.92f);
    if (locked) {
        c.FillRoundRect(r, u(0.2f), palette::kCellLocked);
        c.StrokeRoundRect(r, u(0.2f), u(0.025f), palette::kButtonBorder.WithAlpha(0.25f));
    } else {
        c.FillRoundRect(r, u(0.2f), palette::kCell);
        // A faint sheen along the top edge gives the tile a little depth.
        c.PushClip(u.R(0, 0, 1, 0.5f));
        // This shape runs down to 0.87, but the clip ends it at half height, so its lower corners
        // never show.
        c.FillRoundRect(u.R(0.07f, 0.07f, 0.86f, 0.8f), u(0.17f), Color{1, 1, 1, 0.05f});
        // The clip must go before the border is drawn, or the border's lower half would be lost.
        c.PopClip();
        c.StrokeRoundRect(r, u(0.2f), u(0.025f), palette::kButtonBorder);
    }
    return img;
}

ImagePtr MakeRoundButton(int size) {
    auto img = std::make_shared<Image>(size, size, "button_round");
    Painter c(*img);
    const kit::Unit u{static_cast<float>(size)};
    c.FillDisc(u(0.5f, 0.5f), u(0.48f), palette::kButton);
    c.StrokeRing(u(0.5f, 0.5f), u(0.48f), u(0.025f), palette::kButtonBorder);
    return img;
}

ImagePtr MakeToggle(bool on, int size) {
    const int h = size / 2;
    auto img = std::make_shared<Image>(size, h, on ? "toggle_on" : "toggle_off");
    Painter c(*img);
    const float w = static_cast<float>(size), fh = static_cast<float>(h);
    const Rect track{w * 0.03f, fh * 0.1f, w * 0.94f, fh * 0.8f};
    // A corner radius of 0.4 is half the track's height of 0.8, which makes both ends full half
    // circles.
    c.FillRoundRect(track, fh * 0.4f, on ? palette::kToggleOn : palette::kToggleOff);
    // The knob's centre sits one end radius in from the track's end, so it is concentric with the
    // rounding. At size 128 that is x = 29.44 when off and 98.56 when on.
    const Vec2 knob{on ? w * 0.97f - fh * 0.4f : w * 0.03f + fh * 0.4f, fh * 0.5f};
    c.FillDisc(knob + Vec2{0, fh * 0.03f}, fh * 0.33f, Color{0, 0, 0, 0.18f});
    c.FillDisc(knob, fh * 0.32f, on ? Color{1, 1, 1, 1} : Color::Rgb(0xC9CEE4));
    return img;
}

ImagePtr MakeSpinner(int size) {
    auto img = std::make_shared<Image>(size, size, "spinner");
    Painter c(*img);
    const kit::Unit u{static_cast<float>(size)};
    // An arc that fades towards its tail, so turning it reads as motion.
    const int pieces = 24;
    for (int i = 0; i < pieces; ++i) {
        // 24 pieces of 11.25 degrees run clockwise from the top and stop at the left, leaving a
        // quarter open.
        const float a0 = -90 + i * 270.0f / pieces, a1 = a0 + 270.0f / pieces;
        const float alpha = static_cast<float>(i + 1) / pieces;
        // Squaring makes the tail fade faster: the twelfth piece has alpha 0.5 * 0.5 = 0.25, and
        // the last is fully opaque.
        c.DrawPolyline(kit::Arc(u(0.5f, 0.5f), u(0.38f), a0, a1, 3), u(0.09f),
                       palette::kText.WithAlpha(alpha * alpha));
    }
    return img;
}

}  // namespace art
