#include "screens/dashboard/store_templates.h"

#include <string>

#include "engine/ui/rect_mask.h"
#include "screens/dashboard/more_games.h"
#include "screens/dashboard/store_ui.h"
#include "screens/kit/screen_header.h"
#include "screens/kit/ui_kit.h"

namespace {

namespace pal = art::palette;
using engine::GameObject;

constexpr float kPageWidth = 520;

GameObject* AddEntry(GameObject* strip, const MoreGameEntry& entry, float x,
                     const ui::ClickHandler& click) {
    GameObject* page = ui::Node(strip, "Game_" + entry.key, {{0, 0.5f}, {kPageWidth, 520}, {x, 0}});
    engine::Panel* tile = ui::AddPanel(page, "Tile", {{0.5f, 1}, {280, 280}, {0, -10}},
                                       entry.tint.WithAlpha(0.25f), 48);
    ui::AddPicture(&tile->gameObject(), "Picture", ui::Art().*entry.picture,
                   {{0.5f, 0.5f}, {180, 180}}, entry.tint);
    ui::AddLabel(page, "Name", entry.name, {{0.5f, 1}, {460, 60}, {0, -306}}, pal::kBodySize,
                 pal::kText, true);
    ui::AddButton(page, "GetButton", entry.key, {{0.5f, 1}, {260, 96}, {0, -390}}, click, nullptr,
                  "Get it", ui::PrimaryStyle());
    return page;
}

}  // namespace

GameObject* BuildStoreScreen(GameObject* parent) {
    const art::Assets& art = ui::Art();
    ui::ScreenRoot screen = ui::MakeScreenRoot(parent, "Store", StoreUI::kHideWait, {0, 0, 0, 0});
    ui::AddBackdrop(screen.root);
    auto* store = screen.root->AddComponent<StoreUI>();
    store->moreGamesPrefeb = BuildMoreGamesPage;
    const ui::ClickHandler click = ui::Bind(store, &StoreUI::OnStoreBtnClick);

    AddScreenHeader(screen.root, "Store", click);

    GameObject* card =
        &ui::AddPanel(screen.root, "VideoCard", {{0.5f, 1}, {624, 470}, {0, -300}})->gameObject();
    ui::AddPicture(card, "Star", art.star, {{0.5f, 1}, {150, 150}, {0, -36}});
    ui::AddLabel(card, "Offer", "Free star", {{0.5f, 1}, {520, 64}, {0, -200}},
                 pal::kTitleSize * 0.8f, pal::kTextWarm, true);
    engine::Text* body =
        ui::AddLabel(card, "Body", "Watch a short video and get 1 star.",
                     {{0.5f, 1}, {540, 60}, {0, -270}}, pal::kBodySize, pal::kTextMuted);
    body->wrap = true;
    ui::AddButton(card, "FreeVideoButton", "freevideo", {{0.5f, 0}, {420, 104}, {0, 36}}, click,
                  art.icon_video, "Watch video", ui::PrimaryStyle());

    ui::AddButton(screen.root, "MoreGamesButton", "moregames", {{0.5f, 1}, {420, 96}, {0, -820}},
                  ui::Bind(store, &StoreUI::OpenMoreGames), art.icon_play, "More games");
    return screen.root;
}

GameObject* BuildMoreGamesPage(GameObject* parent) {
    const art::Assets& art = ui::Art();
    GameObject* root = ui::Stretched(parent, "MoreGames");
    auto* page = root->AddComponent<MoreGames>();
    page->entries = MoreGamesList();
    ui::AddBlocker(root);
    const auto click = ui::Bind(page, &MoreGames::OnMoreGameBtnClick);
    const auto arrows = ui::Bind(page, &MoreGames::OnArrowBtnClick);

    // Placed where the closing slide starts.
    GameObject* bg = &ui::AddPanel(root, "MoreGamesPanel", {{0.5f, 0.5f}, {640, 860}, {0, 75}},
                                   pal::kPanel.WithAlpha(1))
                          ->gameObject();
    page->bg = bg;
    ui::AddLabel(bg, "Title", "More games", {{0.5f, 1}, {440, 76}, {0, -30}},
                 pal::kTitleSize * 0.9f, pal::kText, true);
    ui::AddButton(bg, "CloseButton", "back", {{1, 1}, {84, 84}, {-24, -24}}, click, art.icon_close,
                  {}, ui::RoundStyle(84));

    GameObject* viewport = ui::Node(bg, "Viewport", {{0.5f, 1}, {kPageWidth, 520}, {0, -130}});
    viewport->AddComponent<engine::RectMask>();
    const auto visible = static_cast<float>(page->entries.size() > 0 ? page->entries.size() : 1);
    GameObject* strip =
        ui::Node(viewport, "Strip", {{0, 0.5f}, {kPageWidth * visible, 520}, {0, 0}});
    float x = 0;
    GameObject* last = nullptr;
    for (const MoreGameEntry& entry : page->entries) {
        last = AddEntry(strip, entry, x, click);
        x += kPageWidth;
    }
    page->hiddenEntry = last;

    page->Btns[0] = ui::AddButton(bg, "PrevArrow", "back", {{0, 1}, {84, 84}, {12, -348}}, arrows,
                                  art.icon_back, {}, ui::RoundStyle(84));
    page->Btns[1] = ui::AddButton(bg, "NextArrow", "next", {{1, 1}, {84, 84}, {-12, -348}}, arrows,
                                  art.icon_play, {}, ui::RoundStyle(84));

    GameObject* track = &ui::AddPanel(bg, "ScrollBar", {{0.5f, 0}, {kPageWidth, 20}, {0, 120}},
                                      pal::kPanelBorder, 10, false)
                             ->gameObject();
    auto* bar = track->AddComponent<PageBar>();
    engine::Panel* handle = ui::AddPanel(track, "Handle", {{0, 0.5f}, {kPageWidth / 3, 20}, {0, 0}},
                                         pal::kButtonPrimary, 10, false);
    bar->handle = &engine::RectOf(handle->gameObject());
    bar->content = &engine::RectOf(*strip);
    // Three pages shown: the strip moves two page widths from the first to the last.
    bar->contentTravel = kPageWidth * 2;
    page->sb = bar;
    return root;
}
