#pragma once

#include "engine/math.h"

// The game's colours and line sizes: portrait, dark and calm. Sizes are in pixels of the
// 720x1280 reference resolution.
namespace art::palette {

using engine::Color;

// Background: deep blue at the top to indigo at the bottom, a soft lighter haze up top.
inline constexpr Color kBackgroundTop = Color::Rgb(0x0D1C44);
inline constexpr Color kBackgroundBottom = Color::Rgb(0x26154F);
inline constexpr Color kBackgroundHaze = Color::Rgb(0x4A6FD0, 0.22f);
// A clear colour that matches the gradient's middle, for frames drawn before the background.
inline constexpr Color kClear = Color::Rgb(0x1A1849);

// The figure: soft grey lines.
inline constexpr Color kFigureLine = Color::Rgb(0xA4ADC8, 0.55f);
inline constexpr float kFigureLineWidth = 14;

// The player's stroke: bright and warm, with a glow.
inline constexpr Color kStroke = Color::Rgb(0xFFB347);
inline constexpr float kStrokeWidth = 16;
inline constexpr float kStrokeGlow = 18;

// Dots: white rings on a dark core; selected ones fill warm.
inline constexpr Color kDotRing = Color::Rgb(0xF3F5FC);
inline constexpr Color kDotCore = Color::Rgb(0x151C42);
inline constexpr Color kDotSelected = Color::Rgb(0xFFB347);
inline constexpr Color kDotSelectedCore = Color::Rgb(0xFFD9A0);

// Markers.
inline constexpr Color kMarkerStart = Color::Rgb(0x6FE7D2);  // hint: where to begin
inline constexpr Color kMarkerKey = Color::Rgb(0xFFD45E);    // key: the next dot
inline constexpr Color kSpark = Color::Rgb(0xFFF1C9);        // the latest accepted dot
inline constexpr Color kFinger = Color::Rgb(0xFFC46B);       // the stroke's free end
inline constexpr Color kRefusedTint = Color::Rgb(0xFF5A66);  // the free end on a refused dot

// Panels, buttons and text.
inline constexpr Color kPanel = Color::Rgb(0x1B2253, 0.96f);
inline constexpr Color kPanelBorder = Color::Rgb(0x5C6AB0, 0.55f);
inline constexpr float kPanelCorner = 36;
inline constexpr float kPanelBorderWidth = 3;
inline constexpr Color kDim = Color::Rgb(0x070A1C, 0.6f);  // behind a popup
inline constexpr Color kButton = Color::Rgb(0x2F3B7A);
inline constexpr Color kButtonBorder = Color::Rgb(0x7785CC, 0.5f);
inline constexpr Color kButtonPrimary = Color::Rgb(0xFF9F43);
inline constexpr Color kButtonPrimaryText = Color::Rgb(0x2A1606);
inline constexpr Color kButtonDisabled = Color::Rgb(0x3A4166, 0.6f);
inline constexpr float kButtonCorner = 28;
inline constexpr Color kText = Color::Rgb(0xF3F5FC);
inline constexpr Color kTextMuted = Color::Rgb(0xA9B2D3);
inline constexpr Color kTextWarm = Color::Rgb(0xFFC46B);
inline constexpr float kTitleSize = 56;
inline constexpr float kBodySize = 34;
inline constexpr float kSmallSize = 26;

// Symbols.
inline constexpr Color kStar = Color::Rgb(0xFFCC4D);
inline constexpr Color kStarShade = Color::Rgb(0xF29A2E);
inline constexpr Color kStarEmpty = Color::Rgb(0x8E97BC, 0.45f);
inline constexpr Color kCrown = Color::Rgb(0xFFD45E);
inline constexpr Color kLock = Color::Rgb(0x9AA3C4);
inline constexpr Color kCell = Color::Rgb(0x2A3470);
inline constexpr Color kCellLocked = Color::Rgb(0x1C2150);
inline constexpr Color kToggleOn = Color::Rgb(0x6FE7D2);
inline constexpr Color kToggleOff = Color::Rgb(0x4A5280);

}  // namespace art::palette
