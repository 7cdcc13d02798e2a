/*
 * Builds the rules screen from top to bottom: a header, a card of illustrated paragraphs and a
 * play button near the lower edge. The paragraphs sit in a local table, and one loop turns each
 * entry into a row, moving a running offset down the card. The header and the play button share a
 * click handler bound to the RulesUI component, so that component has to be added before either of
 * them.
 */
#include "screens/dashboard_screen_header.h"
#include "screens/menu_templates.h"
#include "screens/rules_ui.h"
#include "screens/ui_kit.h"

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
         "Put your finger on a dot and slide to a joined dot. Draw every line once, all in one "
         "stroke."},
        {"Stars",
         art.star,
         {1, 1, 1, 1},
         "Be quick",
         "The faster you finish, the more stars you earn, up to three. Three stars crown the "
         "level."},
        {"Hints", art.icon_hint, pal::kMarkerStart, "Hints",
         "Stuck? A hint costs 1 star and shows the dot to start from."},
        {"Keys", art.icon_key, pal::kMarkerKey, "Keys",
         "A key costs 3 stars and leads you through the whole figure, one dot at a time."},
        {"Earn", art.icon_video, pal::kTextWarm, "More stars",
         "Come back each day for a free star, or watch a short video for one more."},
    };

    engine::GameObject* card =
        &ui::AddPanel(screen.root, "Card", {{0.5f, 1}, {648, 760}, {0, -250}})->gameObject();
    // Five rows of 136 at a step of 146 take 4 * 146 + 136 = 720 units; with the 28 above them
    // that is 748 of the card's 760, so a sixth row needs a taller card.
    float y = -28;
    for (const RulesParagraph& p : paragraphs) {
        engine::GameObject* row = ui::Node(card, p.name, {{0.5f, 1}, {600, 136}, {0, y}});
        ui::AddPicture(row, "Picture", p.picture, {{0, 0.5f}, {76, 76}, {0, 0}}, p.tint);
        ui::AddLabel(row, "Heading", p.heading, {{0, 1}, {500, 44}, {100, -4}}, 32, pal::kTextWarm,
                     true, engine::TextAlign::Left);
        // The text column starts at 100, past the 76-wide picture, and its 500 units end exactly
        // at the row's width of 600.
        engine::Text* body = ui::AddLabel(row, "Text", p.text, {{0, 1}, {500, 84}, {100, -50}}, 26,
                                          pal::kText, false, engine::TextAlign::Left);
        body->wrap = true;
        y -= 146;
    }

    ui::AddButton(screen.root, "PlayButton", "play", {{0.5f, 0}, {420, 124}, {0, 96}}, click,
                  art.icon_play, "Play", ui::PrimaryStyle());
    return screen.root;
}
