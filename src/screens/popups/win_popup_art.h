#pragma once

#include <vector>

#include "engine/image.h"

// Pictures of the level-complete popup, drawn by code like the rest of the game's art.

// Entry s - 1: the ribbon shown for a solve of s stars ("Good", "Great!", "Perfect!").
std::vector<engine::ImagePtr> MakeRatingRibbons(int width = 512);
// A warm halo behind the row of stars.
engine::ImagePtr MakeStarGlow(int size = 256);
