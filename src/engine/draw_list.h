#pragma once

#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// One primitive of a frame, in screen pixels (origin top left, y down). The engine emits them
// far to near; a backend draws them in order.
struct DrawCommand {
    enum class Kind { Polyline, Disc, Image, RoundRect, Text, ClipPush, ClipPop };
    Kind kind = Kind::Polyline;

    // Polyline: round joins and caps; glow > 0 adds a soft halo of that many pixels.
    std::vector<Vec2> points;
    float width = 1;
    float glow = 0;

    // Disc: filled when ring == 0, else a ring of that thickness.
    Vec2 center;
    float radius = 0;
    float ring = 0;

    // Image, RoundRect, Text and ClipPush use rect. Image is drawn scaled into rect and rotated
    // by rotation degrees about its centre.
    Rect rect;
    float corner = 0;
    float rotation = 0;
    ImagePtr image;

    // Text: single line unless wrap is set; font_size is in pixels.
    std::string text;
    float font_size = 16;
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool wrap = false;

    Color color;                // fill, line, tint or text colour
    Color outline{0, 0, 0, 0};  // RoundRect border
    float outline_width = 0;

    std::string source;  // name of the object that drew it, for tests and logs
};

struct DrawList {
    int width = 0;
    int height = 0;
    Color clear{0, 0, 0, 1};
    ImagePtr background;  // drawn stretched over the window before the commands
    std::vector<DrawCommand> commands;
};

}  // namespace engine
