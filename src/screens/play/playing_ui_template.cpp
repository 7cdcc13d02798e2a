/*
 * Builds the in-play display's object tree: a root with its canvas and PlayingUI component, three
 * pills along the top and four buttons along the bottom. BuildPlayDisplay makes the root first and
 * passes it to the helpers, which add their parts and store in PlayingUI the references it holds:
 * the star counter and both ends of the star's flight. The clock's text goes back through
 * PlayDisplay instead. The bottom buttons share one click handler and differ by their key string.
 */
#include <string>

#include "core/basic_stuff.h"
#include "engine/engine.h"
#include "screens/kit/ui_kit.h"
#include "screens/play/clear_levels_template.h"
#include "screens/play/playing_ui.h"
#include "screens/play/playing_ui_template.h"

namespace {

namespace pal = art::palette;
using engine::GameObject;

// The bars keep to the top and bottom bands that the board's camera leaves free.
constexpr float kBarTop = 44;
// Half of this is the corner radius in AddPill, so 84 gives a radius of 42 and fully round ends.
constexpr float kPillHeight = 84;
constexpr float kSidePillWidth = 210;
constexpr float kButtonSize = 112;
constexpr float kButtonBottom = 84;
// Measured from centre to centre: 112-wide buttons leave 58 between them and 150-wide captions
// leave 20, so a spacing below 150 would make the captions overlap.
constexpr float kButtonSpacing = 170;

// A display-only pill: it must not take touches meant for the board around it.
engine::Panel* AddPill(GameObject* parent, const std::string& name, const ui::Place& place) {
    engine::Panel* pill = ui::AddPanel(parent, name, place, pal::kPanel, kPillHeight / 2);
    pill->raycastTarget = false;
    return pill;
}

// Placed by its centre, so its local position is where a flying star should aim.
engine::RectTransform* CentredNode(GameObject* object, engine::Vec2 centre) {
    auto& rect = engine::RectOf(*object);
    // With the pivot in the middle, the position set next is that of the node's centre, measured
    // from its anchor.
    rect.pivot = {0.5f, 0.5f};
    rect.SetAnchoredPosition(centre);
    return &rect;
}

engine::Text* AddTopBar(GameObject* root, PlayingUI* display) {
    const art::Assets& art = ui::Art();
    const float rowY = -kBarTop;

    GameObject* level =
        &AddPill(root, "LevelPill", {{0, 1}, {kSidePillWidth, kPillHeight}, {28, rowY}})
             ->gameObject();
    // LeveleNo counts from zero, so index 0 reads "Level 1".
    ui::AddLabel(level, "LevelText", "Level " + std::to_string(BasicStuff::LeveleNo + 1),
                 {{0.5f, 0.5f}, {kSidePillWidth - 36, 60}}, 36, pal::kText, true);

    GameObject* clock =
        &AddPill(root, "ClockPill", {{0.5f, 1}, {176, kPillHeight}, {0, rowY}})->gameObject();
    engine::Text* timer =
        ui::AddLabel(clock, "TimerText", "00:00", {{0.5f, 0.5f}, {148, 60}}, 36, pal::kText);

    GameObject* stars =
        &AddPill(root, "StarPill", {{1, 1}, {kSidePillWidth, kPillHeight}, {-28, rowY}})
             ->gameObject();
    display->Star = ui::AddLabel(stars, "StarText", "0", {{1, 0.5f}, {104, 60}, {-24, 0}}, 38,
                                 pal::kTextWarm, true);
    // The counter's star is a direct child of the display, so its local position is in the same
    // space as the flying star's.
    engine::Picture* icon = ui::AddPicture(root, "StarIcon", art.star, {{1, 1}, {60, 60}});
    // The x puts the icon 22 inside the pill's left edge: the pill starts at -28 - 210 = -238, and
    // 22 plus half the 60-wide icon gives -186. The y is the pill's middle, -44 - 42 = -86. The
    // icon is not a child of the pill, so it has to follow changes to the pill's size or place
    // through this sum.
    display->_end =
        CentredNode(&icon->gameObject(), {-28 - kSidePillWidth + 22 + 30, rowY - kPillHeight / 2});
    return timer;
}

void AddCostBadge(GameObject* button, int stars) {
    engine::Panel* badge =
        ui::AddPanel(button, "Cost", {{1, 1}, {72, 38}, {14, 10}}, pal::kButtonPrimary, 19, false);
    // The badge lies over the button's corner, so it must leave touches there to the button.
    badge->raycastTarget = false;
    GameObject* b = &badge->gameObject();
    ui::AddPicture(b, "CostStar", ui::Art().star, {{0, 0.5f}, {30, 30}, {6, 0}});
    ui::AddLabel(b, "CostText", std::to_string(stars), {{1, 0.5f}, {30, 30}, {-8, 0}}, 26,
                 pal::kButtonPrimaryText, true);
}

void AddBottomButtons(GameObject* root, PlayingUI* display) {
    const art::Assets& art = ui::Art();
    struct Entry {
        const char* name;
        const char* key;
        engine::ImagePtr icon;
        const char* caption;
        int cost;
    };
    // The costs 1 and 3 are only for the badges; HintUI::kPrice and KeyUI::kPrice are what the
    // popups charge, so change them together.
    const Entry entries[] = {
        {"BackButton", "back", art.icon_back, "Back", 0},
        {"RestartButton", "refresh", art.icon_restart, "Restart", 0},
        {"HintButton", "info", art.icon_hint, "Hint", 1},
        {"KeyButton", "solution", art.icon_key, "Key", 3},
    };
    const auto onClick = ui::Bind(display, &PlayingUI::OnPlayingOptionsClick);
    // Four buttons have three gaps, so starting one and a half gaps left centres the row: -255,
    // -85, 85, 255.
    float x = -1.5f * kButtonSpacing;
    for (const Entry& e : entries) {
        engine::Button* button = ui::AddButton(
            root, e.name, e.key, {{0.5f, 0}, {kButtonSize, kButtonSize}, {x, kButtonBottom}},
            onClick, e.icon, {}, ui::RoundStyle(kButtonSize));
        // A stroke carried over the bar keeps following the finger; taps still work the button.
        button->passesTouchToWorld = true;
        if (e.cost > 0) AddCostBadge(&button->gameObject(), e.cost);
        ui::AddLabel(root, std::string(e.name) + "Caption", e.caption,
                     {{0.5f, 0}, {150, 36}, {x, kButtonBottom - 46}}, pal::kSmallSize,
                     pal::kTextMuted);
        x += kButtonSpacing;
    }
    GameObject* start = ui::Node(root, "StarStart", {{0.5f, 0}, {10, 10}});
    // 84 + 112 + 60 = 256 above the bottom edge, which is 60 above the tops of the buttons.
    display->_start = CentredNode(start, {0, kButtonBottom + kButtonSize + 60});
}

}  // namespace

PlayDisplay BuildPlayDisplay(engine::Engine& engine) {
    GameObject* root = engine.CreateObject("PlayingUI");
    engine::RectOf(*root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
    canvas->planeDistance = PlayingUI::kFarDistance;
    auto* display = root->AddComponent<PlayingUI>();
    display->_canvas = canvas;

    PlayDisplay made;
    made.ui = display;
    made.timerTxt = AddTopBar(root, display);
    AddBottomButtons(root, display);
    display->clearLevels = BuildClearLevelsPanel(root, display);
    return made;
}
