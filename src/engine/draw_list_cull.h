#pragma once

#include <vector>

#include "engine/draw_list.h"

namespace engine {

// Drops the commands that a later opaque round rectangle (a popup's panel, a screen's
// background) hides entirely, so what stirs under an opaque popup is neither drawn nor makes
// the frame differ from the one before. Only pixels that the cover paints fully opaque count,
// and only covers outside any clip, so the frame comes out as the same pixels. Clip commands
// always stay.
void DropCoveredCommands(std::vector<DrawCommand>& commands);

// A box holding every pixel the command may touch, anti-aliased edges, glow and rotation
// included (x, y, w, h in pixels); false for clips and for commands that draw nothing.
bool CommandBounds(const DrawCommand& command, Rect* bounds);

}  // namespace engine
