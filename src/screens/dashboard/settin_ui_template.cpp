#include "screens/kit/screen_header.h"
#include "screens/menu_templates.h"
#include "screens/dashboard/settin_ui.h"
#include "screens/kit/ui_kit.h"

namespace pal = art::palette;

namespace {

// One row of the settings card: an icon, a name and a switch button with the key.
engine::Picture* AddSwitchRow(engine::GameObject* card, const std::string& name,
                              const std::string& caption, const std::string& key,
                              engine::ImagePtr icon, float y, const ui::ClickHandler& click) {
    engine::GameObject* row = ui::Node(card, name + "Row", {{0.5f, 1}, {560, 120}, {0, y}});
    ui::AddPicture(row, "Icon", icon, {{0, 0.5f}, {60, 60}, {8, 0}}, pal::kTextWarm);
    ui::AddLabel(row, "Name", caption, {{0, 0.5f}, {300, 70}, {96, 0}}, 38, pal::kText, false,
                 engine::TextAlign::Left);
    ui::ButtonStyle clear;
    clear.fill = {0, 0, 0, 0};
    clear.outline = false;
    engine::Button* button = ui::AddButton(
        row, name + "Switch", key, {{1, 0.5f}, {152, 96}, {0, 0}}, click, nullptr, {}, clear);
    return ui::AddPicture(&button->gameObject(), "State", nullptr, {{0.5f, 0.5f}, {144, 72}});
}

}  // namespace

engine::GameObject* BuildSettingsScreen(engine::GameObject* parent) {
    const art::Assets& art = ui::Art();
    ui::ScreenRoot screen =
        ui::MakeScreenRoot(parent, "Settings", SettinUI::kHideWait, {0, 0, 0, 0});
    ui::AddBackdrop(screen.root);
    auto* settings = screen.root->AddComponent<SettinUI>();
    settings->sounds = {art.toggle_on, art.toggle_off};
    const ui::ClickHandler click = ui::Bind(settings, &SettinUI::OnSettingBtnClick);

    AddScreenHeader(screen.root, "Settings", click);

    engine::GameObject* card =
        &ui::AddPanel(screen.root, "Card", {{0.5f, 1}, {624, 320}, {0, -300}})->gameObject();
    settings->soundOnOff =
        AddSwitchRow(card, "Sound", "Sound effects", "sound", art.icon_sound_on, -30, click);
    ui::AddPanel(card, "Divider", {{0.5f, 1}, {560, 2}, {0, -159}}, pal::kPanelBorder, 0, false);
    settings->musicOnOff =
        AddSwitchRow(card, "Music", "Music", "music", art.icon_music_on, -170, click);

    ui::AddLabel(screen.root, "Note", "Your choices are kept for next time.",
                 {{0.5f, 1}, {600, 44}, {0, -650}}, pal::kSmallSize, pal::kTextMuted);
    return screen.root;
}
