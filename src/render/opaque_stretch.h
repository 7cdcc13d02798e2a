#pragma once

#include "engine/image.h"

namespace art {

// Fills the whole of `dst` with `src` enlarged over it, the bytes that clearing `dst` and
// Painter::BlitScaled(src, {0, 0, w, h}) would leave there, in one pass with none of the
// blending a translucent picture needs. Only for an opaque `src` that BlitScaled would enlarge
// with one tap per pixel; false, with `dst` untouched, for any other.
bool StretchOpaque(const engine::Image& src, engine::Image& dst);

}  // namespace art
