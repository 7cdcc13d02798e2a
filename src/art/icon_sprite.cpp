#include <future>

#include "art/palette.h"
#include "art/sprite_kit.h"
#include "art/sprites.h"

namespace art {

// Every step works each pixel out on its own, so a band of rows comes out as it would in the
// whole picture.
void DrawGameIcon(Image& img, bool dither, int row0, int row1) {
    const int size = img.width;
    const Rect band{0, static_cast<float>(row0), static_cast<float>(size),
                    static_cast<float>(row1 - row0)};
    Painter c(img);
    c.PushClip(band);
    c.SetDither(dither);
    const kit::Unit u{static_cast<float>(size)};
    c.FillVerticalGradient(palette::kBackgroundTop, palette::kBackgroundBottom);
    kit::SoftGlow(c, u(0.5f, 0.3f), u(0.9f), palette::kBackgroundHaze);

    // A five-pointed star in one unbroken stroke: the puzzle in a single picture.
    const std::vector<Vec2> tips = kit::StarPoints(u(0.5f, 0.54f), u(0.34f), u(0.34f), 5);
    std::vector<Vec2> stroke;
    for (int i : {0, 4, 8, 2, 6, 0}) stroke.push_back(tips[i]);
    c.DrawPolyline(stroke, u(0.045f), palette::kStroke, u(0.05f));
    c.DrawPolyline(stroke, u(0.015f), palette::kDotSelectedCore.WithAlpha(0.8f));
    for (int i : {0, 2, 4, 6, 8}) {
        const Vec2 p = tips[i];
        if (i == 0) kit::SoftGlow(c, p, u(0.09f), palette::kStroke.WithAlpha(0.7f));
        c.FillDisc(p, u(0.045f), i == 0 ? palette::kDotSelected : palette::kDotCore);
        c.StrokeRing(p, u(0.045f), u(0.014f), palette::kDotRing);
    }
    kit::MaskRoundRect(img, {0, 0, u(1.0f), u(1.0f)}, u(0.225f), band);
}

ImagePtr MakeGameIcon(int size, bool dither) {
    auto img = std::make_shared<Image>(size, size, "icon");
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    DrawGameIcon(*img, dither, 0, size);
#else
    // The splash waits for it: its two halves are drawn at once, on two threads.
    auto top = std::async(std::launch::async, [&] { DrawGameIcon(*img, dither, 0, size / 2); });
    DrawGameIcon(*img, dither, size / 2, size);
    top.get();
#endif
    return img;
}

}  // namespace art
