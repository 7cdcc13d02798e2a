#include "engine/camera.h"
#include "engine/engine.h"
#include "screens/dashboard/dashboard_script.h"
#include "screens/kit/ui_kit.h"
#include "screens/scenes.h"

namespace pal = art::palette;

namespace {

// The star counter at the top right. Its star and the flying star's start point are direct
// children of a full-screen layer, so their local positions mean the same under uiParent.
void BuildStarCounter(engine::GameObject* hud, DashboardScript& dashboard) {
    ui::AddPanel(hud, "StarCounter", {{1, 1}, {208, 84}, {-28, -36}}, pal::kPanel, 42);
    engine::Picture* star =
        ui::AddPicture(hud, "StarIcon", ui::Art().star, {{1, 1}, {64, 64}, {-182, -78}});
    engine::RectTransform& starRect = engine::RectOf(star->gameObject());
    starRect.pivot = {0.5f, 0.5f};
    starRect.SetAnchoredPosition({-182, -78});
    dashboard._star = &starRect;
    dashboard.starTxt =
        ui::AddLabel(hud, "StarText", "", {{1, 1}, {104, 60}, {-48, -48}}, 40, pal::kText, true);

    engine::GameObject* left = ui::Node(hud, "StarStart", {{0, 0.5f}, {10, 10}, {96, 140}});
    engine::RectTransform& leftRect = engine::RectOf(*left);
    leftRect.pivot = {0.5f, 0.5f};
    leftRect.SetAnchoredPosition({96, 140});
    dashboard._left = &leftRect;
}

}  // namespace

void BuildDashboardScene(engine::Engine& engine) {
    const art::Assets& art = ui::Art();
    auto* camera = engine.CreateObject("DashboardCamera")->AddComponent<engine::Camera>();
    camera->background = pal::kClear;
    camera->backgroundImage = art.background;

    engine::GameObject* canvas = engine::CreateUiObject("DashboardCanvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    auto* dashboard = canvas->AddComponent<DashboardScript>();

    // Under the menu's screens, which cover it.
    ui::ButtonStyle quiet;
    quiet.fontSize = pal::kSmallSize;
    quiet.corner = 40;
    ui::AddButton(canvas, "PromotedGame", "promoted", {{0.5f, 0}, {320, 80}, {0, 32}},
                  ui::Bind(dashboard, &DashboardScript::openPromotedGame), nullptr, "More games",
                  quiet);

    dashboard->uiParent = &engine::RectOf(*ui::Stretched(canvas, "UiParent"));

    // Inside uiParent so that alerts and flying stars, placed after it, stand above the counter;
    // screens are slipped in beneath it.
    engine::GameObject* hud = ui::Stretched(&dashboard->uiParent->gameObject(), "TopBar");
    dashboard->counterLayer = hud;
    BuildStarCounter(hud, *dashboard);
    dashboard->setStarNumber();
}
