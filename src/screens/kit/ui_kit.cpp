/*
 * Turns a parent, a name and a Place into a configured UI object. Stretched and Node create the
 * bare object; the other builders put a panel, picture, text or button on it and return that
 * component, so the caller can adjust it further. MakeScreenRoot assembles the canvas group,
 * blocker and fades a screen stands on, and LockTaps and HideScreen take such a screen away again.
 * HideScreen depends on the "FadeOut" trigger that MakeScreenRoot binds.
 */
#include "screens/kit/ui_kit.h"

#include <algorithm>

#include "engine/engine.h"
#include "render/font.h"

namespace ui {

namespace pal = art::palette;
using engine::RectOf;

const art::Assets& Art() {
    // The registry keeps the set alive for the whole run.
    return *art::BuildAssets();
}

GameObject* Stretched(GameObject* parent, const std::string& name, float left, float bottom,
                      float right, float top) {
    GameObject* object = engine::CreateUiObject(name, parent);
    RectOf(*object).Stretch(left, bottom, right, top);
    return object;
}

// The anchor is also the pivot, so anchor {0.5, 1} with position {0, -36} hangs the object's top
// edge 36 units below the parent's top edge.
GameObject* Node(GameObject* parent, const std::string& name, const Place& place) {
    GameObject* object = engine::CreateUiObject(name, parent);
    RectOf(*object).Place(place.anchor, place.size, place.position);
    return object;
}

engine::Panel* AddPanel(GameObject* parent, const std::string& name, const Place& place, Color fill,
                        float corner, bool outline) {
    auto* panel = Node(parent, name, place)->AddComponent<engine::Panel>();
    panel->color = fill;
    panel->cornerRadius = corner;
    if (outline) {
        panel->outline = pal::kPanelBorder;
        panel->outlineWidth = pal::kPanelBorderWidth;
    }
    return panel;
}

engine::Panel* AddBlocker(GameObject* parent, Color fill) {
    auto* panel = Stretched(parent, "Blocker")->AddComponent<engine::Panel>();
    panel->color = fill;
    panel->raycastTarget = true;
    return panel;
}

engine::Picture* AddBackdrop(GameObject* parent) {
    auto* picture = Stretched(parent, "Backdrop")->AddComponent<engine::Picture>();
    picture->SetSprite(Art().background);
    picture->raycastTarget = true;
    return picture;
}

engine::Picture* AddPicture(GameObject* parent, const std::string& name, engine::ImagePtr sprite,
                            const Place& place, Color tint) {
    auto* picture = Node(parent, name, place)->AddComponent<engine::Picture>();
    picture->SetSprite(std::move(sprite));
    picture->color = tint;
    picture->preserveAspect = true;
    // An icon lying on a button must not take the touch meant for the button.
    picture->raycastTarget = false;
    return picture;
}

engine::Text* AddLabel(GameObject* parent, const std::string& name, const std::string& text,
                       const Place& place, float fontSize, Color color, bool bold,
                       engine::TextAlign align) {
    auto* label = Node(parent, name, place)->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->alignment = align;
    label->bestFit = true;
    // The lower limit may not exceed the requested size: a 44-unit label can shrink to 14, while a
    // 12-unit one stays at 12.
    label->minFontSize = std::min(fontSize, 14.0f);
    return label;
}

ButtonStyle PrimaryStyle() {
    ButtonStyle style;
    style.fill = pal::kButtonPrimary;
    style.content = pal::kButtonPrimaryText;
    style.outline = false;
    style.fontSize = 44;
    return style;
}

// The size must match the Place given to AddButton, because the corner comes from the style and
// the rect from the place.
ButtonStyle RoundStyle(float size) {
    ButtonStyle style;
    style.corner = size / 2;
    return style;
}

// Builds the panel first, then puts the button on the same object and the icon and label under it.
// A 36 x 80 button gets (48 - 36) / 2 = 6 units of hit padding; one whose shorter side is 48 or
// more gets none.
engine::Button* AddButton(GameObject* parent, const std::string& name, const std::string& key,
                          const Place& place, ClickHandler onClick, engine::ImagePtr icon,
                          const std::string& label, const ButtonStyle& style) {
    // No outline is asked for here, because AddPanel would give it the panel's border colour; the
    // button's own border follows.
    engine::Panel* panel = AddPanel(parent, name, place, style.fill, style.corner, false);
    if (style.outline) {
        panel->outline = pal::kButtonBorder;
        panel->outlineWidth = pal::kPanelBorderWidth;
    }
    panel->raycastTarget = true;
    GameObject* object = &panel->gameObject();
    auto* button = object->AddComponent<engine::Button>();
    button->key = key;
    button->onClick = std::move(onClick);
    // Small buttons still get a finger-sized target.
    button->hitPadding = std::max(0.0f, (48 - std::min(place.size.x, place.size.y)) / 2);

    const float h = place.size.y;
    // The height usually decides, and the width only on narrow buttons: at 360 x 108 the icon is
    // min(60.48, 252) = 60.48 units.
    const float iconSize = std::min(h * 0.56f, place.size.x * 0.7f);
    if (icon && label.empty()) {
        AddPicture(object, "Icon", icon, {{0.5f, 0.5f}, {iconSize, iconSize}}, style.content);
    } else if (icon) {
        // Icon and label side by side, centred together.
        const float gap = 16, inset = h * 0.32f;
        // What is left for the text between the two insets: at 360 x 108 the inset is 34.56, so
        // the room is 360 - 69.12 - 60.48 - 16 = 214.4.
        const float room = place.size.x - 2 * inset - iconSize - gap;
        // The 4 spare units keep the label from shrinking over a rounding difference. Text wider
        // than the room is capped, and the label's best fit then makes it smaller.
        const float textWidth = std::min(room, art::MeasureText(label, style.fontSize, true).x + 4);
        // With a 180-unit text in the 360 x 108 button, left is (360 - 60.48 - 16 - 180) / 2 =
        // 51.76. When the text is capped at the room, left comes out equal to the inset.
        const float left = (place.size.x - iconSize - gap - textWidth) / 2;
        AddPicture(object, "Icon", icon, {{0, 0.5f}, {iconSize, iconSize}, {left, 0}},
                   style.content);
        AddLabel(object, "Label", label,
                 {{0, 0.5f}, {textWidth, h * 0.7f}, {left + iconSize + gap, 0}}, style.fontSize,
                 style.content, true, engine::TextAlign::Left);
    } else if (!label.empty()) {
        // Leaves 16 units free on either side of the text.
        AddLabel(object, "Label", label, {{0.5f, 0.5f}, {place.size.x - 32, h * 0.7f}},
                 style.fontSize, style.content, true);
    }
    return button;
}

ScreenRoot MakeScreenRoot(GameObject* parent, const std::string& name, double fadeOutSeconds,
                          Color blocker) {
    ScreenRoot screen;
    screen.root = Stretched(parent, name);
    screen.group = screen.root->AddComponent<engine::CanvasGroup>();
    // Added before any content, so that what the caller builds afterwards lies over it and can
    // still be touched.
    AddBlocker(screen.root, blocker);

    screen.animator = screen.root->AddComponent<engine::Animator>();
    engine::Animation fadeIn = engine::animations::FadeIn(0.2);
    fadeIn.name = "FadeIn";
    // Both fades run in real time, as do the waits in HideScreen, so the animation and the wait
    // keep the same clock.
    fadeIn.realtime = true;
    screen.animator->AddAnimation(std::move(fadeIn));
    engine::Animation fadeOut = engine::animations::FadeOut(fadeOutSeconds);
    fadeOut.name = "FadeOut";
    fadeOut.realtime = true;
    screen.animator->AddAnimation(std::move(fadeOut));
    // Trigger and animation are matched by name: the second string must equal fadeOut.name, and
    // the first is the one HideScreen and the screens set.
    screen.animator->BindTrigger("FadeOut", "FadeOut");
    screen.animator->entryAnimation = "FadeIn";
    return screen;
}

// Works with or without a canvas group, since the buttons are also switched off one by one. The
// loop reaches only the buttons that exist at the time of the call.
void LockTaps(GameObject& object) {
    if (auto* group = object.GetComponent<engine::CanvasGroup>()) group->interactable = false;
    std::vector<engine::Button*> buttons;
    object.GetComponentsInChildren(buttons);
    for (auto* b : buttons) b->interactable = false;
}

// fadeSeconds should equal the fade-out length given to MakeScreenRoot, or the screen is covered
// too early or too late. With 0.3, whenFaded runs at 0.3 s and the screen goes at 0.4 s. whenFaded
// is called unchecked and must not be null; a missing animator only skips the fade.
engine::Routine HideScreen(GameObject& screen, engine::Ref<engine::Animator> fadeOut,
                           double fadeSeconds, void (*whenFaded)()) {
    if (fadeOut) fadeOut->SetTrigger("FadeOut");
    co_await engine::WaitRealtime(fadeSeconds);
    // Runs while the faded screen still exists, so there is no moment with neither screen in
    // place.
    whenFaded();
    co_await engine::WaitRealtime(0.1);
    screen.engine().Destroy(&screen);
}

}  // namespace ui
