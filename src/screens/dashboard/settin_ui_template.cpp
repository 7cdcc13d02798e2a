#include "engine/engine.h"
#include "screens/kit/screen_header.h"
#include "screens/menu_templates.h"
#include "screens/dashboard/settin_ui.h"
#include "screens/kit/ui_kit.h"

namespace pal = art::palette;

namespace {

constexpr float kCardHeight = 320;
constexpr float kRowStep = 140;  // from one row's top to the next

// One row of the settings card: an icon, a name and a switch. The whole row is the switch's
// button, so a tap on the name toggles it as well as one on the switch itself.
struct SwitchRow {
    engine::GameObject* row = nullptr;
    engine::Picture* icon = nullptr;
    engine::Picture* state = nullptr;
};

SwitchRow AddSwitchRow(engine::GameObject* card, const std::string& name,
                       const std::string& caption, const std::string& key, float y,
                       const ui::ClickHandler& click) {
    SwitchRow made;
    made.row = ui::Node(card, name + "Row", {{0.5f, 1}, {560, 120}, {0, y}});
    auto* whole = made.row->AddComponent<engine::Button>();
    whole->key = key;
    whole->onClick = click;
    whole->pressedScale = 0.98f;
    made.icon =
        ui::AddPicture(made.row, "Icon", nullptr, {{0, 0.5f}, {60, 60}, {8, 0}}, pal::kTextWarm);
    ui::AddLabel(made.row, "Name", caption, {{0, 0.5f}, {300, 70}, {96, 0}}, 38, pal::kText, false,
                 engine::TextAlign::Left);
    ui::ButtonStyle clear;
    clear.fill = {0, 0, 0, 0};
    clear.outline = false;
    engine::Button* button = ui::AddButton(
        made.row, name + "Switch", key, {{1, 0.5f}, {152, 96}, {0, 0}}, click, nullptr, {}, clear);
    made.state = ui::AddPicture(&button->gameObject(), "State", nullptr, {{0.5f, 0.5f}, {144, 72}});
    return made;
}

void AddDivider(engine::GameObject* card, const std::string& name, float y) {
    ui::AddPanel(card, name, {{0.5f, 1}, {560, 2}, {0, y}}, pal::kPanelBorder, 0, false);
}

}  // namespace

engine::GameObject* BuildSettingsScreen(engine::GameObject* parent) {
    const art::Assets& art = ui::Art();
    ui::ScreenRoot screen =
        ui::MakeScreenRoot(parent, "Settings", SettinUI::kHideWait, {0, 0, 0, 0});
    ui::AddBackdrop(screen.root);
    auto* settings = screen.root->AddComponent<SettinUI>();
    settings->sounds = {art.toggle_on, art.toggle_off};
    settings->soundIcons = {art.icon_sound_on, art.icon_sound_off};
    settings->musicIcons = {art.icon_music_on, art.icon_music_off};
    const ui::ClickHandler click = ui::Bind(settings, &SettinUI::OnSettingBtnClick);

    AddScreenHeader(screen.root, "Settings", click);

    // Where the device cannot vibrate there is no switch for it.
    const bool vibration = engine::Engine::Current().platform().CanVibrate();
    const float cardHeight = vibration ? kCardHeight + kRowStep : kCardHeight;
    engine::GameObject* card =
        &ui::AddPanel(screen.root, "Card", {{0.5f, 1}, {624, cardHeight}, {0, -300}})->gameObject();
    const SwitchRow sound = AddSwitchRow(card, "Sound", "Sound effects", "sound", -30, click);
    settings->soundOnOff = sound.state;
    settings->soundIcon = sound.icon;
    AddDivider(card, "Divider", -159);
    const SwitchRow music = AddSwitchRow(card, "Music", "Music", "music", -30 - kRowStep, click);
    settings->musicOnOff = music.state;
    settings->musicIcon = music.icon;
    if (vibration) {
        AddDivider(card, "VibrationDivider", -159 - kRowStep);
        const SwitchRow row =
            AddSwitchRow(card, "Vibration", "Vibration", "vibration", -30 - 2 * kRowStep, click);
        row.icon->SetSprite(art.icon_vibration);
        settings->vibrationOnOff = row.state;
    }

    ui::AddLabel(screen.root, "Note", "Your choices are kept for next time.",
                 {{0.5f, 1}, {600, 44}, {0, -650 - (cardHeight - kCardHeight)}}, pal::kSmallSize,
                 pal::kTextMuted);
    return screen.root;
}
