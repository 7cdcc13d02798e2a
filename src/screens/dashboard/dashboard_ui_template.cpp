/*
 * Builds the main menu's object tree in code: logo, titles, play button, a row of round buttons
 * and the bottom bar. DashboardUI sits on the root and receives the clicks through two handlers,
 * one for the menu buttons and one for the bottom bar. A button is told apart only by its key
 * string, so the keys here must match those compared in DashboardUI.
 */
#include "engine/engine.h"
#include "screens/dashboard/dashboard_ui.h"
#include "screens/kit/ui_kit.h"
#include "screens/menu_templates.h"

namespace pal = art::palette;

namespace {

// The key goes to the click handler, while the caption names the button object with "Button"
// added: "Share" becomes "ShareButton".
struct MenuEntry {
    const char* key;
    const char* caption;
    engine::ImagePtr icon;
};

// Ways out of the game, along the foot of the menu above the dashboard's promoted-game button.
void BuildBottomBar(engine::GameObject* root, DashboardUI& menu) {
    const art::Assets& art = ui::Art();
    const ui::ClickHandler click = ui::Bind(&menu, &DashboardUI::OnBottomButtonClick);
    const MenuEntry entries[] = {{"share", "Share", art.icon_share},
                                 {"rate", "Rate", art.icon_rate},
                                 {"facebook", "SocialShare", art.icon_community},
                                 {"whatsapp", "MessengerShare", art.icon_chat}};
    constexpr float kRound = 88, kStep = 120, kBottom = 140;
    engine::GameObject* bar =
        ui::Node(root, "BottomBar", {{0.5f, 0}, {kStep * 4, kRound}, {0, kBottom}});
    // Centres four buttons about the bar's middle, at -180, -60, 60 and 180. The 1.5 and the bar
    // width of four steps both assume four entries; a fifth would need a start of -2 steps.
    float x = -kStep * 1.5f;
    for (const MenuEntry& entry : entries) {
        // No caption is passed, so the icon alone marks the button.
        ui::AddButton(bar, std::string(entry.caption) + "Button", entry.key,
                      {{0.5f, 0.5f}, {kRound, kRound}, {x, 0}}, click, entry.icon, {},
                      ui::RoundStyle(kRound));
        x += kStep;
    }
}

}  // namespace

engine::GameObject* BuildDashboardMenu(engine::GameObject* parent) {
    const art::Assets& art = ui::Art();
    engine::GameObject* root = ui::Stretched(parent, "MainMenu");
    auto* menu = root->AddComponent<DashboardUI>();
    root->AddComponent<engine::CanvasGroup>();
    auto* animator = root->AddComponent<engine::Animator>();
    engine::Animation fadeIn = engine::animations::FadeIn(0.25);
    fadeIn.name = "FadeIn";
    // Runs on real time, so the menu still fades in while game time is stopped.
    fadeIn.realtime = true;
    // The animation is moved away here, so its name and clock must be set beforehand.
    animator->AddAnimation(std::move(fadeIn));
    // Must equal the name given to the animation above, as the two are tied together by this
    // string.
    animator->entryAnimation = "FadeIn";

    const ui::ClickHandler click = ui::Bind(menu, &DashboardUI::OnMenuButtonClick);

    ui::AddPicture(root, "Logo", art.icon, {{0.5f, 1}, {232, 232}, {0, -176}});
    ui::AddLabel(root, "Title", "Unbroken", {{0.5f, 1}, {620, 112}, {0, -424}}, 96, pal::kText,
                 true);
    ui::AddLabel(root, "Tagline", "One stroke. Every line. Once.",
                 {{0.5f, 1}, {620, 48}, {0, -540}}, 30, pal::kTextMuted);

    ui::AddButton(root, "PlayButton", "play", {{0.5f, 0.5f}, {440, 136}, {0, -60}}, click,
                  art.icon_play, "Play", ui::PrimaryStyle());

    const MenuEntry entries[] = {{"level", "Ranks", art.icon_leaderboard},
                                 {"store", "Store", art.icon_store},
                                 {"rules", "Rules", art.icon_rules},
                                 {"setting", "Settings", art.icon_settings}};
    constexpr float kRound = 116, kStep = 160, kRowY = -270;
    // Puts the four centres at -240, -80, 80 and 240; as in the bottom bar, 1.5 holds for four
    // entries only.
    float x = -kStep * 1.5f;
    for (const MenuEntry& entry : entries) {
        const std::string name = std::string(entry.caption) + "Button";
        ui::AddButton(root, name, entry.key, {{0.5f, 0.5f}, {kRound, kRound}, {x, kRowY}}, click,
                      entry.icon, {}, ui::RoundStyle(kRound));
        // Unlike the bottom bar, this row shows its captions, as separate labels under the
        // buttons. At 150 wide in steps of 160, neighbouring labels stay 10 apart.
        ui::AddLabel(root, std::string(entry.caption) + "Caption", entry.caption,
                     {{0.5f, 0.5f}, {150, 40}, {x, kRowY - 92}}, pal::kSmallSize, pal::kTextMuted);
        x += kStep;
    }
    BuildBottomBar(root, *menu);
    return root;
}
