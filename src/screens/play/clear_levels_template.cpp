/*
 * Builds the hidden panel that offers a fresh start after the last level: a dimming blocker, then
 * an opaque panel with crown, title, message and replay button.
 */
#include "screens/play/clear_levels_template.h"

#include "screens/play/playing_ui.h"
#include "screens/kit/ui_kit.h"

namespace pal = art::palette;

engine::GameObject* BuildClearLevelsPanel(engine::GameObject* parent, PlayingUI* display) {
    const art::Assets& art = ui::Art();
    engine::GameObject* root = ui::Stretched(parent, "ClearLevels");
    ui::AddBlocker(root);
    engine::GameObject* panel =
        &ui::AddPanel(root, "ClearLevelsPanel", {{0.5f, 0.5f}, {600, 640}, {0, 10}},
                      pal::kPanel.WithAlpha(1))
             ->gameObject();
    ui::AddPicture(panel, "Crown", art.crown, {{0.5f, 1}, {168, 168}, {0, -36}});
    ui::AddLabel(panel, "Title", "All Levels Cleared", {{0.5f, 1}, {520, 72}, {0, -212}},
                 pal::kTitleSize * 0.9f, pal::kText, true);
    engine::Text* message =
        ui::AddLabel(panel, "Message", "You drew every figure!\nStart again from level 1?",
                     {{0.5f, 1}, {500, 130}, {0, -298}}, pal::kBodySize, pal::kTextMuted);
    message->wrap = true;
    ui::ButtonStyle style = ui::PrimaryStyle();
    // Half the button's height of 108, which makes its ends fully round.
    style.corner = 54;
    // The key "replay" must match the one PlayingUI::OnPlayingOptionsClick compares with.
    ui::AddButton(panel, "PlayAgainButton", "replay", {{0.5f, 0}, {360, 108}, {0, 48}},
                  ui::Bind(display, &PlayingUI::OnPlayingOptionsClick), art.icon_restart,
                  "Play Again", style);
    // Hiding the root hides the blocker too, so the board stays touchable until the panel is
    // shown.
    root->SetActive(false);
    return root;
}
