#pragma once

#include <string>

#include "engine/math.h"

namespace engine {

class GameObject;
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
class Scrollbar;

// The parts of a vertical scroll view with a grid inside, wired together.
struct ScrollView {
    GameObject* root = nullptr;         // ScrollRect, stretched over its parent
    RectTransform* viewport = nullptr;  // clips, and takes drags between the cells
    RectTransform* content = nullptr;   // put the cells here
    GridLayoutGroup* grid = nullptr;
    ScrollRect* scroll = nullptr;
    Scrollbar* scrollbar = nullptr;  // thin bar at the right edge
};

// Builds the scroll view under `parent`, filling it; the caller places `root` if needed.
ScrollView BuildScrollView(GameObject* parent, const std::string& name, int columns, Vec2 cell,
                           Vec2 spacing, Color bar = {1, 1, 1, 0.35f});

}  // namespace engine
