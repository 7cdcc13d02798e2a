#pragma once

#include <cstdint>

#include "render/raster.h"

// The plain per-pixel forms of the painter's fast paths, kept as the yardstick that tests and
// benchmarks hold the fast paths to. Nothing in the game draws with them.
namespace art::reference {

// Painter::FillVerticalGradient worked out pixel by pixel, inside the painter's clip.
void FillVerticalGradient(Painter& canvas, Color top, Color bottom, bool dither);

// Painter::FillRoundRect and StrokeRoundRect, the distance worked out in full for every pixel of
// the painter's clip.
void FillRoundRect(Painter& canvas, Rect rect, float corner, Color color);
void StrokeRoundRect(Painter& canvas, Rect rect, float corner, float width, Color color);

// BlitScaled of an unrotated picture into a rectangle no larger than it: each pixel the weighted
// average of the texels it covers, summed texel by texel without passing over clear ones.
void BlitShrunk(Painter& canvas, const Image& src, Rect dst, Color tint);

// Source-over of `count` straight-alpha pixels onto the frame: the blend of one layer run.
void CompositeSpan(std::uint8_t* dst, const std::uint8_t* src, int count);

}  // namespace art::reference
