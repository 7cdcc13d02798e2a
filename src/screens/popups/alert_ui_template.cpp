/*
 * Builds the alert's tree: a blocker, a panel that pops in, a title, a message and one button. The
 * AlertUI component is added first, because the panel and both texts are stored in it and the
 * button's handler is bound to it.
 */
#include "engine/animator.h"
#include "screens/popups/alert_ui.h"
#include "screens/menu_templates.h"
#include "screens/kit/ui_kit.h"

namespace pal = art::palette;

engine::GameObject* BuildAlertPopup(engine::GameObject* parent) {
    engine::GameObject* root = ui::Stretched(parent, "AlertPopup");
    auto* alert = root->AddComponent<AlertUI>();
    ui::AddBlocker(root);

    // Placed where the closing slide starts.
    engine::GameObject* bg = &ui::AddPanel(root, "AlertPanel", {{0.5f, 0.5f}, {600, 430}, {0, 75}},
                                           pal::kPanel.WithAlpha(1))
                                  ->gameObject();
    alert->bg = bg;
    auto* pop = bg->AddComponent<engine::Animator>();
    engine::Animation popIn = engine::animations::PopIn(0.25);
    popIn.name = "PopIn";
    // Runs on real time, as the closing slide does.
    popIn.realtime = true;
    pop->AddAnimation(std::move(popIn));
    pop->entryAnimation = "PopIn";

    alert->Title = ui::AddLabel(bg, "Title", "Alert", {{0.5f, 1}, {520, 76}, {0, -34}},
                                pal::kTitleSize * 0.9f, pal::kText, true);
    // Starts empty; ShowAlert fills in the message once the popup is made.
    alert->SubText = ui::AddLabel(bg, "Message", "", {{0.5f, 1}, {520, 150}, {0, -120}},
                                  pal::kBodySize, pal::kTextMuted);
    alert->SubText->wrap = true;
    // The key must stay "ok", since OnAlertOptionClick closes the alert for no other string.
    ui::AddButton(bg, "OkButton", "ok", {{0.5f, 0}, {240, 96}, {0, 36}},
                  ui::Bind(alert, &AlertUI::OnAlertOptionClick), nullptr, "OK", ui::PrimaryStyle());
    return root;
}
