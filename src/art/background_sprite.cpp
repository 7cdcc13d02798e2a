#include "art/palette.h"
#include "art/sprite_kit.h"
#include "art/sprites.h"

namespace art {

ImagePtr MakeBackground(int width, int height) {
    auto img = std::make_shared<Image>(width, height, "background");
    Painter c(*img);
    c.FillVerticalGradient(palette::kBackgroundTop, palette::kBackgroundBottom);
    // A wide, faint haze above the board keeps the dark from looking flat.
    kit::SoftGlow(c, {width * 0.5f, height * 0.18f}, width * 0.95f, palette::kBackgroundHaze);
    kit::SoftGlow(c, {width * 0.15f, height * 0.95f}, width * 0.7f, Color::Rgb(0x5B2C9A, 0.16f));
    return img;
}

}  // namespace art
