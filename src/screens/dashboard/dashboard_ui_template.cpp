#include "engine/engine.h"
#include "screens/dashboard/dashboard_ui.h"
#include "screens/menu_templates.h"
#include "screens/kit/ui_kit.h"

namespace pal = art::palette;

namespace {

struct MenuEntry {
    const char* key;
    const char* caption;
    engine::ImagePtr icon;
};

}  // namespace

engine::GameObject* BuildDashboardMenu(engine::GameObject* parent) {
    const art::Assets& art = ui::Art();
    engine::GameObject* root = ui::Stretched(parent, "MainMenu");
    auto* menu = root->AddComponent<DashboardUI>();
    root->AddComponent<engine::CanvasGroup>();
    auto* animator = root->AddComponent<engine::Animator>();
    engine::Animation fadeIn = engine::animations::FadeIn(0.25);
    fadeIn.name = "FadeIn";
    fadeIn.realtime = true;
    animator->AddAnimation(std::move(fadeIn));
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
    float x = -kStep * 1.5f;
    for (const MenuEntry& entry : entries) {
        const std::string name = std::string(entry.caption) + "Button";
        ui::AddButton(root, name, entry.key, {{0.5f, 0.5f}, {kRound, kRound}, {x, kRowY}}, click,
                      entry.icon, {}, ui::RoundStyle(kRound));
        ui::AddLabel(root, std::string(entry.caption) + "Caption", entry.caption,
                     {{0.5f, 0.5f}, {150, 40}, {x, kRowY - 92}}, pal::kSmallSize, pal::kTextMuted);
        x += kStep;
    }
    return root;
}
