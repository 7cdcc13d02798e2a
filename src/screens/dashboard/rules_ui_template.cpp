#include "screens/kit/screen_header.h"
#include "screens/menu_templates.h"
#include "screens/dashboard/rules_ui.h"
#include "screens/kit/ui_kit.h"

namespace pal = art::palette;

namespace {

struct RulesParagraph {
    const char* name;
    engine::ImagePtr picture;
    engine::Color tint;
    const char* heading;
    const char* text;
};

}  // namespace

engine::GameObject* BuildRulesScreen(engine::GameObject* parent) {
    const art::Assets& art = ui::Art();
    ui::ScreenRoot screen = ui::MakeScreenRoot(parent, "Rules", RulesUI::kHideWait, {0, 0, 0, 0});
    ui::AddBackdrop(screen.root);
    auto* rules = screen.root->AddComponent<RulesUI>();
    const ui::ClickHandler click = ui::Bind(rules, &RulesUI::OnRulesBtnClick);

    AddScreenHeader(screen.root, "How to play", click);

    const RulesParagraph paragraphs[] = {
        {"Draw",
         art.dot_selected,
         {1, 1, 1, 1},
         "Draw the figure",
         "Touch a dot and slide to a joined one. Draw every line once, in one stroke."},
        {"Stars",
         art.star,
         {1, 1, 1, 1},
         "Be quick",
         "Finish fast to earn up to three stars. Three stars put a crown on the level."},
        {"Hints", art.icon_hint, pal::kMarkerStart, "Hints",
         "Stuck? A hint costs 1 star and shows the dot to start from."},
        {"Keys", art.icon_key, pal::kMarkerKey, "Keys",
         "A key costs 3 stars and leads you through the figure, dot by dot."},
        {"Earn", art.icon_video, pal::kTextWarm, "More stars",
         "Come back each day for a free star, or watch a short video for one."},
    };

    engine::GameObject* card =
        &ui::AddPanel(screen.root, "Card", {{0.5f, 1}, {648, 790}, {0, -252}})->gameObject();
    float y = -18;
    for (const RulesParagraph& p : paragraphs) {
        engine::GameObject* row = ui::Node(card, p.name, {{0.5f, 1}, {600, 150}, {0, y}});
        ui::AddPicture(row, "Picture", p.picture, {{0, 0.5f}, {76, 76}, {0, 0}}, p.tint);
        ui::AddLabel(row, "Heading", p.heading, {{0, 1}, {500, 44}, {100, -4}}, 32, pal::kTextWarm,
                     true, engine::TextAlign::Left);
        engine::Text* body = ui::AddLabel(row, "Text", p.text, {{0, 1}, {510, 100}, {100, -46}}, 26,
                                          pal::kText, false, engine::TextAlign::Left);
        body->wrap = true;
        y -= 152;
    }

    ui::AddButton(screen.root, "PlayButton", "play", {{0.5f, 0}, {420, 124}, {0, 96}}, click,
                  art.icon_play, "Play", ui::PrimaryStyle());
    return screen.root;
}
