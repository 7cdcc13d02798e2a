#include "render/raster_reference.h"

#include "render/dither.h"

namespace art::reference {

void FillVerticalGradient(Painter& canvas, Color top, Color bottom, bool dither) {
    Image& img = canvas.image();
    const Rect clip = canvas.Clip();
    const int ox = canvas.origin_x(), oy = canvas.origin_y();
    const int x0 = static_cast<int>(clip.x), y0 = static_cast<int>(clip.y);
    const int x1 = x0 + static_cast<int>(clip.w), y1 = y0 + static_cast<int>(clip.h);
    const bool opaque = top.a >= 1.0f && bottom.a >= 1.0f;
    const float span = img.height > 1 ? static_cast<float>(img.height - 1) : 1.0f;
    for (int y = y0; y < y1; ++y) {
        const float t = (y - oy) / span;
        const Color c{engine::Lerp(top.r, bottom.r, t), engine::Lerp(top.g, bottom.g, t),
                      engine::Lerp(top.b, bottom.b, t), engine::Lerp(top.a, bottom.a, t)};
        for (int x = x0; x < x1; ++x) {
            std::uint8_t* d = img.At(x - ox, y - oy);
            if (!opaque) {
                BlendOver(d, c, 1.0f);
                continue;
            }
            const std::uint32_t key = dither ? dither::Key(x, y) : dither::kNoKey;
            d[0] = dither::Byte(c.r * 255.0f, key);
            d[1] = dither::Byte(c.g * 255.0f, key);
            d[2] = dither::Byte(c.b * 255.0f, key);
            d[3] = 255;
        }
    }
}

}  // namespace art::reference
