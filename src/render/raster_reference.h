#pragma once

#include "render/raster.h"

// The plain per-pixel forms of the painter's fast paths, kept as the yardstick that tests and
// benchmarks hold the fast paths to. Nothing in the game draws with them.
namespace art::reference {

// Painter::FillVerticalGradient worked out pixel by pixel, inside the painter's clip.
void FillVerticalGradient(Painter& canvas, Color top, Color bottom, bool dither);

}  // namespace art::reference
