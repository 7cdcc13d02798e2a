/*
 * Builds a scrollable grid as a small object tree and links its components to each other. The
 * content sits under the masked viewport and so is clipped, while the bar hangs from the root
 * beside it and is not. The scroll view and the bar refer to each other, because one reports the
 * position and the other changes it.
 */
#include "engine/ui/scroll_view.h"

#include "engine/game_object.h"
#include "engine/ui/panel.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

ScrollView BuildScrollView(GameObject* parent, const std::string& name, int columns, Vec2 cell,
                           Vec2 spacing, Color bar) {
    constexpr float kBarWidth = 8;
    ScrollView v;
    v.root = CreateUiObject(name, parent);
    RectOf(*v.root).Stretch();
    v.scroll = v.root->AddComponent<ScrollRect>();

    GameObject* viewport = CreateUiObject(name + ".Viewport", v.root);
    v.viewport = &RectOf(*viewport);
    // Twice the bar's width is kept free, which leaves a gap of 8 between cells and bar.
    v.viewport->Stretch(0, 0, kBarWidth * 2, 0);
    viewport->AddComponent<RectMask>();
    // Invisible, but catches drags that start between the cells.
    viewport->AddComponent<Panel>()->color = {0, 0, 0, 0};

    GameObject* content = CreateUiObject(name + ".Content", viewport);
    v.content = &RectOf(*content);
    // Anchors and pivot on the top edge make an anchored y of 0 the top position, as ScrollRect
    // expects, and let added rows extend the content downwards.
    v.content->anchorMin = {0, 1};
    v.content->anchorMax = {1, 1};
    v.content->pivot = {0.5f, 1};
    // The width follows the viewport; the grid sets the height when it arranges its children.
    v.content->sizeDelta = {0, 0};
    v.content->SetAnchoredPosition({0, 0});
    v.grid = content->AddComponent<GridLayoutGroup>();
    v.grid->columns = columns;
    v.grid->cellSize = cell;
    v.grid->spacing = spacing;
    v.grid->paddingTop = v.grid->paddingBottom = spacing.y;

    GameObject* track = CreateUiObject(name + ".Scrollbar", v.root);
    RectTransform& tr = RectOf(*track);
    tr.anchorMin = {1, 0};
    tr.anchorMax = {1, 1};
    tr.pivot = {1, 0.5f};
    tr.sizeDelta = {kBarWidth, 0};
    tr.SetAnchoredPosition({0, 0});
    v.scrollbar = track->AddComponent<Scrollbar>();
    GameObject* handle = CreateUiObject(name + ".Handle", track);
    auto* knob = handle->AddComponent<Panel>();
    knob->color = bar;
    knob->cornerRadius = kBarWidth / 2;
    v.scrollbar->handle = &RectOf(*handle);
    v.scrollbar->target = v.scroll;

    v.scroll->viewport = v.viewport;
    v.scroll->content = v.content;
    v.scroll->verticalScrollbar = v.scrollbar;
    return v;
}

}  // namespace engine
