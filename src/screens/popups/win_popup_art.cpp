/*
 * Draws the level-complete popup's rating ribbons and star halo into new images. Shapes are placed
 * as fractions of the image, so they scale with the requested size, and later shapes cover earlier
 * ones, which makes the drawing order part of the result.
 */
#include "screens/popups/win_popup_art.h"

#include <array>
#include <memory>
#include <string>

#include "art/palette.h"
#include "render/raster.h"
#include "art/sprite_kit.h"

namespace {

namespace pal = art::palette;
using engine::Color;
using engine::Image;
using engine::Vec2;

engine::ImagePtr MakeRibbon(const std::string& word, int stars, int width) {
    // Four to one: a width of 512 gives a height of 128.
    const int height = width / 4;
    auto img = std::make_shared<Image>(width, height, "rating_" + std::to_string(stars));
    art::Painter c(*img);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Color tail = art::kit::Mix(pal::kStarShade, Color::Rgb(0x7A3E12), 0.35f);
    const Color fold = art::kit::Mix(pal::kStarShade, Color::Rgb(0x3A1A06), 0.6f);
    // Notched tails tucked behind the band, then the folds that join them to it.
    c.FillPolygon({{w * 0.01f, h * 0.30f},
                   {w * 0.18f, h * 0.30f},
                   {w * 0.18f, h * 0.95f},
                   {w * 0.01f, h * 0.95f},
                   {w * 0.07f, h * 0.62f}},
                  tail);
    c.FillPolygon({{w * 0.99f, h * 0.30f},
                   {w * 0.82f, h * 0.30f},
                   {w * 0.82f, h * 0.95f},
                   {w * 0.99f, h * 0.95f},
                   {w * 0.93f, h * 0.62f}},
                  tail);
    // The folds start at 80% of the height, exactly where the band ends (0.05 + 0.75), so changing
    // the band's height means moving them too.
    c.FillPolygon({{w * 0.12f, h * 0.80f}, {w * 0.18f, h * 0.95f}, {w * 0.18f, h * 0.80f}}, fold);
    c.FillPolygon({{w * 0.88f, h * 0.80f}, {w * 0.82f, h * 0.95f}, {w * 0.82f, h * 0.80f}}, fold);
    const engine::Rect band{w * 0.12f, h * 0.05f, w * 0.76f, h * 0.75f};
    c.FillRoundRect(band, h * 0.12f, pal::kButtonPrimary);
    // A lighter upper half gives the band a soft sheen.
    c.PushClip({band.x, band.y, band.w, band.h * 0.45f});
    // The whole band is drawn again under the clip, so the sheen keeps the same rounded top
    // corners; at a height of 128 it covers the upper 43 of 96 pixels.
    c.FillRoundRect(band, h * 0.12f, Color{1, 1, 1, 0.12f});
    // Lifted before the text, which would otherwise be cut at the sheen's lower edge.
    c.PopClip();
    c.DrawText(word, {band.x, band.y + h * 0.02f, band.w, band.h}, h * 0.46f,
               pal::kButtonPrimaryText, engine::TextAlign::Center, true);
    return img;
}

}  // namespace

std::vector<engine::ImagePtr> MakeRatingRibbons(int width) {
    static const std::array<const char*, 3> kWords{"Good", "Great!", "Perfect!"};
    std::vector<engine::ImagePtr> ribbons;
    // Stars run from 1 while the words start at 0, so three stars take word 2, "Perfect!".
    for (int stars = 1; stars <= 3; ++stars)
        ribbons.push_back(MakeRibbon(kWords[static_cast<size_t>(stars - 1)], stars, width));
    return ribbons;
}

engine::ImagePtr MakeStarGlow(int size) {
    auto img = std::make_shared<Image>(size, size, "star_glow");
    art::Painter c(*img);
    const float s = static_cast<float>(size);
    // A radius of half the size lets the glow just reach the image's edges: 128 for a size of 256.
    art::kit::SoftGlow(c, {s / 2, s / 2}, s / 2, pal::kStar.WithAlpha(0.45f));
    return img;
}
