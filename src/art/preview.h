#pragma once

#include "art/assets.h"
#include "engine/draw_list.h"
#include "engine/image.h"

// Pictures for looking at the art as a whole: every asset on one sheet, and a frame of a
// level in play built from the same primitives the game emits.
namespace art {

// All images of `assets` in a grid on the background, each labelled.
engine::Image ContactSheet(const Assets& assets);

// A level-1-like triangle in play: two dots joined, the stroke on its way to the third, with
// the spark, finger and key markers, a top bar and the in-play buttons.
engine::DrawList SampleBoardFrame(const Assets& assets, int width = 450, int height = 800);

}  // namespace art
