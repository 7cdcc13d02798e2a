#pragma once

#include <functional>
#include <string>

#include "art/assets.h"
#include "art/palette.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// Small builders that the screen and popup templates share, so every screen has the same
// rounded panels, buttons and labels. Positions and sizes are in 720x1280 reference units.
namespace ui {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

using ClickHandler = std::function<void(const std::string&)>;

// Where an element sits inside its parent: anchor point (0..1 each, also the pivot), size and
// offset from the anchor.
struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 size{100, 100};
    Vec2 position{};
};

// The shared pictures and sounds.
const art::Assets& Art();

// An empty UI object stretched over its parent minus insets (left, bottom, right, top).
GameObject* Stretched(GameObject* parent, const std::string& name, float left = 0, float bottom = 0,
                      float right = 0, float top = 0);
// An empty UI object at a fixed place.
GameObject* Node(GameObject* parent, const std::string& name, const Place& place);

// A rounded panel in the palette, with the palette's border when `outline`.
engine::Panel* AddPanel(GameObject* parent, const std::string& name, const Place& place,
                        Color fill = art::palette::kPanel,
                        float corner = art::palette::kPanelCorner, bool outline = true);
// A full-rect panel that takes every touch behind a popup or screen (dimmed, or clear).
engine::Panel* AddBlocker(GameObject* parent, Color fill = art::palette::kDim);

// The game's background gradient over the whole rect, taking every touch: a screen that
// replaces what is behind it.
engine::Picture* AddBackdrop(GameObject* parent);

engine::Picture* AddPicture(GameObject* parent, const std::string& name, engine::ImagePtr sprite,
                            const Place& place, Color tint = {1, 1, 1, 1});

// A label that shrinks to fit its box.
engine::Text* AddLabel(GameObject* parent, const std::string& name, const std::string& text,
                       const Place& place, float fontSize = art::palette::kBodySize,
                       Color color = art::palette::kText, bool bold = false,
                       engine::TextAlign align = engine::TextAlign::Center);

struct ButtonStyle {
    Color fill = art::palette::kButton;
    Color content = art::palette::kText;  // icon tint and text colour
    float corner = art::palette::kButtonCorner;
    bool outline = true;
    float fontSize = art::palette::kBodySize;
};
// The bright call-to-action look (the big play button).
ButtonStyle PrimaryStyle();
// A round button: the corner is half the size.
ButtonStyle RoundStyle(float size);

// A button with a key on a panel, with an icon (when given) and a label (when not empty). The
// icon sits left of the label, or centred when there is no label.
engine::Button* AddButton(GameObject* parent, const std::string& name, const std::string& key,
                          const Place& place, ClickHandler onClick, engine::ImagePtr icon = nullptr,
                          const std::string& label = {}, const ButtonStyle& style = {});

// The root of a dashboard screen or popup: stretched over its parent, with a canvas group (for
// the fade and the tap lock) and an animator whose trigger "FadeOut" plays a fade-out of the
// given length in real time; it fades in when shown. A blocker covers the whole rect.
struct ScreenRoot {
    GameObject* root = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Animator* animator = nullptr;
};
ScreenRoot MakeScreenRoot(GameObject* parent, const std::string& name, double fadeOutSeconds,
                          Color blocker = art::palette::kDim);

// Stops every button under the object from taking taps (a closing screen).
void LockTaps(GameObject& object);

// How a screen over the menu goes (level select, settings, rules): its fade-out starts,
// `fadeSeconds` later (real time) `whenFaded` brings back what it covered, and a tenth of a second
// after that the screen is destroyed. Started on one of the screen's components.
engine::Routine HideScreen(GameObject& screen, engine::Ref<engine::Animator> fadeOut,
                           double fadeSeconds, void (*whenFaded)());

// A click handler that calls a component's method while the component lives.
template <class T>
ClickHandler Bind(T* component, void (T::*method)(std::string)) {
    engine::Ref<T> ref(component);
    return [ref, method](const std::string& key) {
        if (T* c = ref.get()) (c->*method)(key);
    };
}
template <class T>
ClickHandler Bind(T* component, void (T::*method)()) {
    engine::Ref<T> ref(component);
    return [ref, method](const std::string&) {
        if (T* c = ref.get()) (c->*method)();
    };
}

}  // namespace ui
