#pragma once

#include <string>
#include <utility>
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

    // One named constructor per kind; a field that none of them takes is set afterwards.
    static DrawCommand Line(std::vector<Vec2> points, float width, Color color, float glow = 0);
    static DrawCommand Disc(Vec2 center, float radius, Color color, float ring = 0);
    static DrawCommand Image(ImagePtr image, Rect rect, Color tint = {}, float rotation = 0);
    static DrawCommand RoundRect(Rect rect, float corner, Color fill, Color outline = {0, 0, 0, 0},
                                 float outline_width = 0);
    static DrawCommand Text(std::string text, Rect rect, float font_size, Color color,
                            bool bold = false, TextAlign align = TextAlign::Center);
    static DrawCommand ClipPush(Rect rect);
    static DrawCommand ClipPop();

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
    // Drawn by something an animation moves: the same pixels, but no layer of it is kept, as
    // the next frame draws it otherwise. Not part of what a frame looks like.
    bool passing = false;
};

inline DrawCommand DrawCommand::Line(std::vector<Vec2> points, float width, Color color,
                                     float glow) {
    DrawCommand c;
    c.kind = Kind::Polyline;
    c.points = std::move(points);
    c.width = width;
    c.glow = glow;
    c.color = color;
    return c;
}

inline DrawCommand DrawCommand::Disc(Vec2 center, float radius, Color color, float ring) {
    DrawCommand c;
    c.kind = Kind::Disc;
    c.center = center;
    c.radius = radius;
    c.ring = ring;
    c.color = color;
    return c;
}

inline DrawCommand DrawCommand::Image(ImagePtr image, Rect rect, Color tint, float rotation) {
    DrawCommand c;
    c.kind = Kind::Image;
    c.image = std::move(image);
    c.rect = rect;
    c.rotation = rotation;
    c.color = tint;
    return c;
}

inline DrawCommand DrawCommand::RoundRect(Rect rect, float corner, Color fill, Color outline,
                                          float outline_width) {
    DrawCommand c;
    c.kind = Kind::RoundRect;
    c.rect = rect;
    c.corner = corner;
    c.color = fill;
    c.outline = outline;
    c.outline_width = outline_width;
    return c;
}

inline DrawCommand DrawCommand::Text(std::string text, Rect rect, float font_size, Color color,
                                     bool bold, TextAlign align) {
    DrawCommand c;
    c.kind = Kind::Text;
    c.text = std::move(text);
    c.rect = rect;
    c.font_size = font_size;
    c.color = color;
    c.bold = bold;
    c.align = align;
    return c;
}

inline DrawCommand DrawCommand::ClipPush(Rect rect) {
    DrawCommand c;
    c.kind = Kind::ClipPush;
    c.rect = rect;
    return c;
}

inline DrawCommand DrawCommand::ClipPop() {
    DrawCommand c;
    c.kind = Kind::ClipPop;
    return c;
}

struct DrawList {
    int width = 0;
    int height = 0;
    Color clear{0, 0, 0, 1};
    ImagePtr background;  // drawn stretched over the window before the commands
    std::vector<DrawCommand> commands;
    // Never drawn: what a coming frame is likely to draw (what a press would bring, where it
    // would bring it), so a backend may make it ready while the frame stands.
    std::vector<DrawCommand> ahead;
};

}  // namespace engine
