/*
 * Builds the level-select screen and the cells that fill it. BuildLevelSelect returns a screen
 * with an empty grid and gives LeveleUI the cell builder and the grid's content rect; the
 * component then instantiates one cell per record. A cell leaves its builder looking locked, with
 * number, stars and crown hidden, until LevelCell::Init applies the record.
 */
#include <string>

#include "engine/engine.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scroll_view.h"
#include "screens/kit/screen_header.h"
#include "screens/level_select/level_cell.h"
#include "screens/level_select/levele_ui.h"
#include "screens/menu_templates.h"
#include "screens/kit/ui_kit.h"

namespace {
// A row takes 4 * 140 + 3 * 26 = 638 units, which fits the 704 that the 16-unit left inset leaves
// of the 720 reference width.
constexpr int kColumns = 4;
constexpr float kCell = 140, kSpacing = 26;
}  // namespace

engine::GameObject* BuildLevelSelect(engine::GameObject* parent) {
    // The blocker is clear because the backdrop covers the whole rect anyway.
    ui::ScreenRoot screen =
        ui::MakeScreenRoot(parent, "LevelSelect", LeveleUI::kHideWait, {0, 0, 0, 0});
    ui::AddBackdrop(screen.root);
    // Added after MakeScreenRoot has put the animator on the root, because LeveleUI::Awake looks
    // it up there.
    auto* levels = screen.root->AddComponent<LeveleUI>();
    levels->prefeb = BuildLevelCell;

    AddScreenHeader(screen.root, "Choose a level", ui::Bind(levels, &LeveleUI::OnbackButtonClick));

    // The 260 units kept free at the top hold the header, so the grid scrolls below it.
    engine::GameObject* area = ui::Stretched(screen.root, "GridArea", 16, 0, 0, 260);
    engine::ScrollView view =
        engine::BuildScrollView(area, "Scroll", kColumns, {kCell, kCell}, {kSpacing, kSpacing});
    view.grid->paddingTop = 28;
    view.grid->paddingBottom = 40;
    levels->contentParent = view.content;
    return screen.root;
}

engine::GameObject* BuildLevelCell(engine::GameObject* parent) {
    const art::Assets& art = ui::Art();
    engine::GameObject* root = ui::Node(parent, "LevelCell", {{0.5f, 0.5f}, {kCell, kCell}});
    auto* cell = root->AddComponent<LevelCell>();
    auto* tile = root->AddComponent<engine::Picture>();
    tile->SetSprite(art.cell);
    tile->raycastTarget = true;
    auto* button = root->AddComponent<engine::Button>();
    button->key = "cell";
    button->onClick = ui::Bind(cell, &LevelCell::OnCellClick);

    engine::GameObject* single = ui::Stretched(root, "Single");
    cell->singleNumber = ui::AddPicture(single, "Digit", nullptr, {{0.5f, 0.5f}, {54, 72}});
    single->SetActive(false);
    cell->singleObj = single;

    engine::GameObject* two = ui::Stretched(root, "Double");
    // The two 48-unit boxes stand 23 units either side of the centre, tens from -47 to 1 and units
    // from -1 to 47, so the pair is centred as one number.
    cell->doubleNumber[0] =
        ui::AddPicture(two, "Tens", nullptr, {{0.5f, 0.5f}, {48, 64}, {-23, 0}});
    cell->doubleNumber[1] =
        ui::AddPicture(two, "Units", nullptr, {{0.5f, 0.5f}, {48, 64}, {23, 0}});
    two->SetActive(false);
    cell->doubleObj = two;

    engine::GameObject* lock = ui::Stretched(root, "Lock");
    // Aspect is not preserved, so the locked picture fills the cell and hides the open tile under
    // it.
    ui::AddPicture(lock, "LockedTile", art.cell_locked, {{0.5f, 0.5f}, {kCell, kCell}})
        ->preserveAspect = false;
    // The shake sits on the icon alone, so the locked tile behind it stays still.
    cell->lockShake = ui::AddPicture(lock, "LockIcon", art.lock, {{0.5f, 0.5f}, {60, 60}})
                          ->gameObject()
                          .AddComponent<Shake>();
    // Left active, unlike the other parts; Init hides it for an unlocked level.
    cell->lockObj = lock;

    // All three stars start at x = 0, and LevelCell::ShowRating spreads out the lit ones.
    for (size_t i = 0; i < cell->ratingStars.size(); ++i) {
        engine::Picture* star = ui::AddPicture(root, "RatingStar" + std::to_string(i + 1), art.star,
                                               {{0.5f, 0.5f}, {24, 24}, {0, -50}});
        star->gameObject().SetActive(false);
        cell->ratingStars[i] = &star->gameObject();
    }

    // Hung by its top edge 30 units above the cell's, so the lower 34 of its 64 units overlap the
    // tile.
    cell->kingObj =
        &ui::AddPicture(root, "Crown", art.crown, {{0.5f, 1}, {64, 64}, {0, 30}})->gameObject();
    cell->kingObj->SetActive(false);
    return root;
}
