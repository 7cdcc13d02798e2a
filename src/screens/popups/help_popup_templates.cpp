/*
 * Builds the hint and key popups from shared parts. Each builder adds its own component to a
 * stretched root, binds one click handler to it, lets AddHelpPanel make the common panel and then
 * adds two offers. The buttons all call that one handler, and the key string given to each decides
 * what a tap does, so the strings here must match those compared in HintUI and KeyUI.
 */
#include "screens/popups/help_popup_templates.h"

#include <string>

#include "engine/animator.h"
#include "screens/kit/ui_kit.h"
#include "screens/popups/hint_ui.h"
#include "screens/popups/key_ui.h"

namespace {

namespace pal = art::palette;
using engine::GameObject;

// The height is shared out by fixed offsets: the body text ends 346 above the panel's bottom and
// the upper offer reaches 330, which leaves 16 between them.
constexpr engine::Vec2 kPanelSize{600, 660};

// `name` only forms the panel object's name, such as "HintPanel"; the other three are what the
// player sees.
struct HelpPanelText {
    const char* name;
    const char* title;
    const char* body;
    engine::ImagePtr icon;
};

// The panel both popups share: a title, an icon, a line of text, a close button and a quiet
// "not now"; the caller adds the two offers.
GameObject* AddHelpPanel(GameObject* root, HelpPopup* popup, const HelpPanelText& text,
                         const ui::ClickHandler& click) {
    const art::Assets& art = ui::Art();
    ui::AddBlocker(root);
    GameObject* bg = &ui::AddPanel(root, std::string(text.name) + "Panel",
                                   {{0.5f, 0.5f}, kPanelSize, {0, 20}}, pal::kPanel.WithAlpha(1))
                          ->gameObject();
    // HelpPopup::EndAnimation turns this panel; left unset, the popup would vanish without its
    // closing turn.
    popup->bg = bg;
    auto* pop = bg->AddComponent<engine::Animator>();
    engine::Animation popIn = engine::animations::PopIn(0.25);
    // Real time is also what the tap lock and the closing tweens run on.
    popIn.realtime = true;
    pop->AddAnimation(std::move(popIn));
    pop->entryAnimation = "PopIn";

    ui::AddLabel(bg, "Title", text.title, {{0.5f, 1}, {400, 76}, {0, -36}}, pal::kTitleSize,
                 pal::kText, true);
    ui::AddButton(bg, "CloseButton", "back", {{1, 1}, {84, 84}, {-24, -24}}, click, art.icon_close,
                  {}, ui::RoundStyle(84));
    ui::AddPicture(bg, "Icon", text.icon, {{0.5f, 1}, {120, 120}, {0, -128}}, pal::kTextWarm);
    ui::AddLabel(bg, "Body", text.body, {{0.5f, 1}, {540, 56}, {0, -258}}, pal::kBodySize * 0.85f,
                 pal::kTextMuted);
    ui::ButtonStyle quiet;
    // Zero alpha leaves only the caption to be seen.
    quiet.fill = {0, 0, 0, 0};
    quiet.outline = false;
    quiet.content = pal::kTextMuted;
    quiet.fontSize = pal::kSmallSize;
    // Neither popup compares against "moregame", so the tap sets no flag and simply closes the
    // popup.
    ui::AddButton(bg, "LaterButton", "moregame", {{0.5f, 0}, {260, 64}, {0, 24}}, click, nullptr,
                  "Not now", quiet);
    return bg;
}

// A wide offer button; `stars` > 0 shows its price beside the label.
void AddOffer(GameObject* bg, const std::string& name, const std::string& key, float y,
              const ui::ClickHandler& click, engine::ImagePtr icon, const std::string& label,
              const ui::ButtonStyle& style, int stars = 0) {
    engine::Button* button =
        ui::AddButton(bg, name, key, {{0.5f, 0}, {480, 104}, {0, y}}, click, icon, label, style);
    // Offers that cost no stars, such as the video and the store, stop here.
    if (stars <= 0) return;
    GameObject* price = &button->gameObject();
    ui::AddPicture(price, "PriceStar", ui::Art().star, {{1, 0.5f}, {44, 44}, {-24, 0}});
    // The star covers 24 to 68 from the right edge, so the number's box, starting at 72, stands 4
    // to its left.
    ui::AddLabel(price, "PriceText", std::to_string(stars), {{1, 0.5f}, {40, 52}, {-72, 0}},
                 pal::kBodySize, style.content, true);
}

}  // namespace

GameObject* BuildHintPopup(GameObject* parent) {
    const art::Assets& art = ui::Art();
    GameObject* root = ui::Stretched(parent, "HintPopup");
    auto* hint = root->AddComponent<HintUI>();
    const auto click = ui::Bind(hint, &HintUI::OnHintUIButtonClick);
    GameObject* bg = AddHelpPanel(
        root, hint, {"Hint", "Hint", "Marks the dot to start from.", art.icon_hint}, click);
    // The upper offer spans 226 to 330 from the panel's bottom and the lower one 106 to 210, a gap
    // of 16. The price shown is the constant that HintUI charges.
    AddOffer(bg, "UseHintButton", "hint", 226, click, nullptr, "Use hint", ui::PrimaryStyle(),
             HintUI::kPrice);
    AddOffer(bg, "WatchVideoButton", "watchvideo", 106, click, art.icon_video, "Watch video +1",
             {});
    return root;
}

GameObject* BuildKeyPopup(GameObject* parent) {
    const art::Assets& art = ui::Art();
    GameObject* root = ui::Stretched(parent, "KeyPopup");
    auto* key = root->AddComponent<KeyUI>();
    const auto click = ui::Bind(key, &KeyUI::OnKeyUIButtonClick);
    GameObject* bg = AddHelpPanel(
        root, key, {"Key", "Key", "Leads you through it, dot by dot.", art.icon_key}, click);
    AddOffer(bg, "UseKeyButton", "keys", 226, click, nullptr, "Use key", ui::PrimaryStyle(),
             KeyUI::kPrice);
    AddOffer(bg, "StoreButton", "store", 106, click, art.icon_store, "Get more stars", {});
    return root;
}
