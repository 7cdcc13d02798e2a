#pragma once

#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/math.h"

// Anti-aliased shapes drawn into straight-alpha RGBA images with source-over blending.
// Coordinates are in pixels, origin at the top left corner of the image, y down; pixel (x, y)
// covers [x, x+1) x [y, y+1), so its centre is (x + 0.5, y + 0.5). Every shape touches only the
// pixels of its bounding box that lie inside the image and inside the current clip.
namespace art {

using engine::Color;
using engine::Image;
using engine::Rect;
using engine::Vec2;

enum class FillRule { NonZero, EvenOdd };

class Font;

// Draws into one image with a stack of clip rectangles (each push intersects the current clip).
class Painter {
  public:
    explicit Painter(Image& image);
    // A painter whose image holds only the pixels from (origin_x, origin_y) on: drawing at
    // (x, y) lands on image pixel (x - origin_x, y - origin_y), and everything else is the same
    // arithmetic as on a whole frame, so a part drawn apart matches the frame pixel for pixel.
    Painter(Image& image, int origin_x, int origin_y);

    Image& image() { return image_; }
    const Image& image() const { return image_; }
    int origin_x() const { return ox_; }
    int origin_y() const { return oy_; }

    void PushClip(Rect rect);
    void PopClip();  // popping an empty stack does nothing
    // The current clip in whole pixels (x, y, w, h); the whole image when nothing is pushed.
    Rect Clip() const;

    // Fills the clip area, top row in `top`, bottom row in `bottom` (lightly dithered).
    void FillVerticalGradient(Color top, Color bottom);
    // Without the dither a gradient shows bands of one step, but its PNG compresses: for
    // pictures that are stored, not shown on screen.
    void SetDither(bool on) { dither_ = on; }
    // A segment with round caps; a zero-length segment is a dot of that width.
    void DrawLine(Vec2 a, Vec2 b, float width, Color color);
    // Round joins and caps; each pixel is blended once, so overlaps do not darken. A glow > 0
    // adds a soft halo of the line's colour reaching `glow` pixels beyond its edge. Fewer than
    // two points draw nothing.
    void DrawPolyline(const std::vector<Vec2>& points, float width, Color color, float glow = 0);
    void FillDisc(Vec2 center, float radius, Color color);
    // A ring whose outer edge is at `radius`, `thickness` pixels wide inwards, so a ring and a
    // disc of the same radius have the same outline.
    void StrokeRing(Vec2 center, float radius, float thickness, Color color);
    void FillRoundRect(Rect rect, float corner, Color color);
    // The border lies inside `rect`, `width` pixels wide.
    void StrokeRoundRect(Rect rect, float corner, float width, Color color);
    void FillPolygon(const std::vector<Vec2>& points, Color color,
                     FillRule rule = FillRule::NonZero);
    // Several closed contours filled together (holes by the fill rule).
    void FillPath(const std::vector<std::vector<Vec2>>& contours, Color color,
                  FillRule rule = FillRule::NonZero);
    // Draws `src` scaled into `dst` (bilinear, filtered when shrinking), multiplied by `tint`,
    // rotated by `rotation_deg` clockwise about the centre of `dst`.
    void BlitScaled(const Image& src, Rect dst, Color tint, float rotation_deg = 0);
    // Text in `rect`, vertically centred; drawn pixels never leave `rect`. A single line that is
    // too wide is shrunk to fit; with `wrap` the text breaks at spaces to the rect's width.
    // Explicit '\n' always starts a new line. Nothing is drawn when the font is missing.
    void DrawText(const std::string& utf8, Rect rect, float px, Color color,
                  engine::TextAlign align = engine::TextAlign::Center, bool bold = false,
                  bool wrap = false);
    void DrawText(const Font* font, const std::string& utf8, Rect rect, float px, Color color,
                  engine::TextAlign align, bool wrap);

    // Blends `color` into pixel (x, y) with extra coverage in [0, 1], honouring the clip.
    void BlendPixel(int x, int y, Color color, float coverage);

  private:
    struct Box {
        int x0, y0, x1, y1;  // half-open
    };
    // The pixels of a float bounding box that lie inside the clip.
    Box Bounds(float x0, float y0, float x1, float y1) const;
    void BlitShrunk(const Image& src, Rect dst, Color tint);
    void BlitUpright(const Image& src, Box box, Vec2 centre, Vec2 half, Vec2 scale, Color tint);
    Box Whole() const { return {ox_, oy_, ox_ + image_.width, oy_ + image_.height}; }
    std::uint8_t* At(int x, int y) { return image_.At(x - ox_, y - oy_); }

    Image& image_;
    int ox_ = 0, oy_ = 0;
    std::vector<Box> clips_;
    bool dither_ = true;
};

// Free-function forms of the canvas operations, drawing without a clip.
void FillVerticalGradient(Image& img, Color top, Color bottom);
void DrawLine(Image& img, Vec2 a, Vec2 b, float width, Color color);
void DrawPolyline(Image& img, const std::vector<Vec2>& points, float width, Color color,
                  float glow = 0);
void FillDisc(Image& img, Vec2 center, float radius, Color color);
void StrokeRing(Image& img, Vec2 center, float radius, float thickness, Color color);
void FillRoundRect(Image& img, Rect rect, float corner, Color color);
void StrokeRoundRect(Image& img, Rect rect, float corner, float width, Color color);
void FillPolygon(Image& img, const std::vector<Vec2>& points, Color color,
                 FillRule rule = FillRule::NonZero);
void FillPath(Image& img, const std::vector<std::vector<Vec2>>& contours, Color color,
              FillRule rule = FillRule::NonZero);
void BlitScaled(Image& img, const Image& src, Rect dst, Color tint, float rotation_deg = 0);
void DrawText(Image& img, const std::string& utf8, Rect rect, float px, Color color,
              engine::TextAlign align = engine::TextAlign::Center, bool bold = false,
              bool wrap = false);

// Source-over of a straight-alpha colour onto a straight-alpha RGBA8 pixel.
void BlendOver(std::uint8_t* dst, Color src, float coverage);

}  // namespace art
