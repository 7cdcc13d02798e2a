#pragma once

#include "engine/image.h"

// Every picture of the game, drawn by code. Sprites are made at a generous size and scaled
// where they are drawn; icons and symbols are square unless noted.
namespace art {

using engine::ImagePtr;

// The play and menu background: the deep blue-to-indigo gradient with a soft haze (9:16).
ImagePtr MakeBackground(int width = 270, int height = 480);

// A dot: a white ring on a dark core; selected, it fills warm and glows.
ImagePtr MakeDot(bool selected, int size = 128);

// Markers on dots. Their pulse is an animation applied at draw time (see marker_pulse.h).
ImagePtr MakeStartMarker(int size = 128);   // hint: the dot where the figure begins
ImagePtr MakeKeyMarker(int size = 128);     // key: the next dot of the solution
ImagePtr MakeSpark(int size = 128);         // the latest accepted dot
ImagePtr MakeFingerMarker(int size = 128);  // the stroke's free end under the finger

// The game icon: a star drawn by one glowing stroke on the gradient, in a rounded square.
// dither: off for icons stored as files (the noise is what PNG cannot compress).
ImagePtr MakeGameIcon(int size = 512, bool dither = true);
// Rows [row0, row1) of the game icon, into a square image of the icon's size.
void DrawGameIcon(engine::Image& img, bool dither, int row0, int row1);

ImagePtr MakeStar(bool earned, int size = 128);  // gold, or a dim outline when not earned
ImagePtr MakeCrown(int size = 128);
ImagePtr MakeLock(int size = 128);
// Digit images for level numbers, white, 3:4 (width = size * 3 / 4, height = size).
ImagePtr MakeDigit(int digit, int size = 128);

// Widgets.
ImagePtr MakeLevelCell(bool locked, int size = 128);  // a rounded tile of the level grid
ImagePtr MakeRoundButton(int size = 128);             // a disc behind an icon
ImagePtr MakeToggle(bool on, int size = 128);         // a switch, 2:1 (height = size / 2)
ImagePtr MakeSpinner(int size = 128);                 // a loading arc, turned while waiting

}  // namespace art
