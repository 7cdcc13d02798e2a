#include "screens/popups/win_ui_template.h"

#include <string>

#include "board/main_script.h"
#include "core/basic_stuff.h"
#include "core/level_clock.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/tween_components.h"
#include "engine/ui/rect_mask.h"
#include "screens/kit/ui_kit.h"
#include "screens/popups/win_popup_art.h"
#include "screens/popups/win_ui.h"

namespace {

namespace pal = art::palette;
using engine::GameObject;

constexpr engine::Vec2 kPanelSize{600, 760};
// Opaque, so the figure underneath does not show through the stars.
constexpr engine::Color kPanelFill = art::palette::kPanel.WithAlpha(1);
constexpr float kSlideFrom = 760;  // the title and label slide in from beyond the panel

engine::TweenPosition* AddSlideIn(GameObject& object, float fromX, double delay) {
    // Waits beside the panel for its delay, rather than showing in place and then jumping out.
    engine::RectTransform& rect = engine::RectOf(object);
    rect.SetAnchoredPosition({fromX, rect.anchoredPosition().y});
    auto* slide = object.AddComponent<engine::TweenPosition>();
    slide->from = {fromX, 0, 0};
    slide->to = {0, 0, 0};
    slide->duration = 0.45;
    slide->delay = delay;
    slide->ease = engine::Ease::Out;
    slide->realtime = true;
    return slide;
}

// The clock of the board just solved, as the player last read it.
std::string SolveTimeText() {
    for (auto& root : engine::Engine::Current().roots())
        if (auto* board = root->GetComponentInChildren<MainScript>())
            return "Time  " + core::ClockText(board->time);
    return {};
}

void AddStarRow(GameObject* bg, WinUI* win) {
    const art::Assets& art = ui::Art();
    win->Stars_sprite = {art.star_empty, art.star};
    win->starGlow =
        &ui::AddPicture(bg, "StarGlow", MakeStarGlow(), {{0.5f, 1}, {420, 300}, {0, -150}})
             ->gameObject();
    // The first star is always earned; the other two light up from two and three stars.
    ui::AddPicture(bg, "Star1", art.star, {{0.5f, 1}, {140, 140}, {-168, -250}});
    win->Stars_img = {
        ui::AddPicture(bg, "Star2", art.star_empty, {{0.5f, 1}, {180, 180}, {0, -196}}),
        ui::AddPicture(bg, "Star3", art.star_empty, {{0.5f, 1}, {140, 140}, {168, -250}}),
    };
}

void AddButtons(GameObject* bg, WinUI* win) {
    const art::Assets& art = ui::Art();
    const auto onClick = ui::Bind(win, &WinUI::OnWinUIButtonClick);
    ui::AddButton(bg, "WinBackButton", "back", {{0, 0}, {108, 108}, {48, 44}}, onClick,
                  art.icon_back, {}, ui::RoundStyle(108));
    ui::AddButton(bg, "WinReplayButton", "refresh", {{0, 0}, {108, 108}, {180, 44}}, onClick,
                  art.icon_restart, {}, ui::RoundStyle(108));
    ui::ButtonStyle next = ui::PrimaryStyle();
    next.corner = 54;
    ui::AddButton(bg, "WinNextButton", "next", {{1, 0}, {236, 108}, {-48, 44}}, onClick,
                  art.icon_play, "Next", next);
}

}  // namespace

GameObject* BuildWinPopup(GameObject* parent) {
    GameObject* root = ui::Stretched(parent, "WinPopup");
    auto* win = root->AddComponent<WinUI>();
    ui::AddBlocker(root);

    GameObject* bg =
        &ui::AddPanel(root, "WinPanel", {{0.5f, 0.5f}, kPanelSize, {0, 10}}, kPanelFill)
             ->gameObject();
    win->bg = bg;
    // The title and the level label slide in from beyond the panel: only the panel shows them.
    bg->AddComponent<engine::RectMask>();
    auto* pop = bg->AddComponent<engine::Animator>();
    engine::Animation popIn = engine::animations::PopIn(0.3);
    popIn.realtime = true;
    pop->AddAnimation(std::move(popIn));
    pop->entryAnimation = "PopIn";

    engine::Text* title =
        ui::AddLabel(bg, "Title", "Level Complete", {{0.5f, 1}, {520, 76}, {0, -40}},
                     pal::kTitleSize, pal::kText, true);
    win->backTitle = AddSlideIn(title->gameObject(), -kSlideFrom, 0.05);
    engine::Text* level =
        ui::AddLabel(bg, "LevelLabel", "Level " + std::to_string(BasicStuff::LeveleNo + 1),
                     {{0.5f, 1}, {400, 48}, {0, -118}}, pal::kBodySize, pal::kTextMuted);
    win->backLbl = AddSlideIn(level->gameObject(), kSlideFrom, 0.15);

    AddStarRow(bg, win);
    // The popup's own pictures live as long as it does: kept for the run they would hold a MiB
    // on every screen after the first solve.
    win->Number = MakeRatingRibbons();
    win->NumberImg =
        ui::AddPicture(bg, "Rating", win->Number[0], {{0.5f, 1}, {384, 96}, {0, -408}});
    ui::AddLabel(bg, "SolveTime", SolveTimeText(), {{0.5f, 1}, {400, 44}, {0, -514}},
                 pal::kSmallSize, pal::kTextMuted);
    AddButtons(bg, win);
    return root;
}
