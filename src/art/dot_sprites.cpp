#include "art/palette.h"
#include "art/sprite_kit.h"
#include "art/sprites.h"

namespace art {

// Both looks share one geometry so a dot keeps its size when it is selected: the ring's outer
// edge at 0.36 of the image, room around it for the selected glow.
ImagePtr MakeDot(bool selected, int size) {
    auto img = std::make_shared<Image>(size, size, selected ? "dot_selected" : "dot");
    Painter c(*img);
    const kit::Unit u{static_cast<float>(size)};
    const Vec2 mid = u(0.5f, 0.5f);
    const float ring = u(0.36f), thick = u(0.085f);
    if (selected) {
        kit::SoftGlow(c, mid, u(0.5f), palette::kDotSelected.WithAlpha(0.55f));
        c.FillDisc(mid, ring, palette::kDotSelected);
        kit::SoftGlow(c, mid - Vec2{u(0.05f), u(0.06f)}, u(0.24f),
                      palette::kDotSelectedCore.WithAlpha(0.9f));
        c.StrokeRing(mid, ring, thick, palette::kDotRing);
    } else {
        kit::SoftGlow(c, mid, u(0.46f), palette::kDotRing.WithAlpha(0.12f));
        c.FillDisc(mid, ring - thick * 0.5f, palette::kDotCore);
        c.StrokeRing(mid, ring, thick, palette::kDotRing);
    }
    return img;
}

}  // namespace art
