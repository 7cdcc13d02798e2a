#pragma once

#include <vector>

#include "render/raster.h"

// Small helpers shared by the sprite makers. Sprites are drawn in unit coordinates (0..1 across
// the image) so each reads at a glance and its resolution can change freely.
namespace art::kit {

// Maps unit coordinates to pixels of a square sprite.
struct Unit {
    float size;
    Vec2 operator()(float x, float y) const { return {x * size, y * size}; }
    float operator()(float v) const { return v * size; }
    Rect R(float x, float y, float w, float h) const {
        return {x * size, y * size, w * size, h * size};
    }
};

// Points along a circle from deg0 to deg1 (0 = right, growing clockwise on screen).
std::vector<Vec2> Arc(Vec2 center, float radius, float deg0, float deg1, int segments);
// A star outline with `points` tips, the first pointing up.
std::vector<Vec2> StarPoints(Vec2 center, float outer, float inner, int points);
std::vector<Vec2> Reversed(std::vector<Vec2> pts);
// Closes a contour for stroking it as a polyline.
std::vector<Vec2> Closed(std::vector<Vec2> pts);

// A radial halo: alpha falls from `color.a` at the centre to zero at `radius` (smoothly).
void SoftGlow(Painter& canvas, Vec2 center, float radius, Color color);
// A soft band of light centred on a circle of `radius`, fading over `spread` either side; it
// leaves the middle clear for the dot a marker surrounds.
void HaloRing(Painter& canvas, Vec2 center, float radius, float spread, Color color);
// Multiplies each pixel's alpha by its coverage of a rounded rectangle.
void MaskRoundRect(Image& img, Rect rect, float corner);
// The same, for the pixels of `band` only.
void MaskRoundRect(Image& img, Rect rect, float corner, Rect band);
// Fills a polygon and strokes its outline in the same colour, which rounds its corners.
void FillRounded(Painter& canvas, const std::vector<Vec2>& pts, float round, Color color);

Color Mix(Color a, Color b, float t);

}  // namespace art::kit
