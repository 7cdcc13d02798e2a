#include "screens/dashboard/settin_ui.h"

#include "engine/engine.h"
#include "screens/dashboard/dashboard_menu.h"
#include "screens/kit/ui_kit.h"
#include "state/gs.h"

void SettinUI::Awake() {
    _fadeOut = gameObject().GetComponent<engine::Animator>();
}

void SettinUI::Start() {
    if (!GS::Inst) return;
    ShowSwitch(soundOnOff, GS::Inst->isSound);
    ShowSwitch(musicOnOff, GS::Inst->isMusic);
    ShowSwitch(vibrationOnOff, GS::Inst->isVibration);
    ShowIcon(soundIcon, soundIcons, GS::Inst->isSound);
    ShowIcon(musicIcon, musicIcons, GS::Inst->isMusic);
}

void SettinUI::Update() {
    if (engine().input().back) OnSettingBtnClick("back");
}

void SettinUI::ShowSwitch(const engine::Ref<engine::Picture>& picture, bool on) {
    if (picture) picture->SetSprite(sounds[on ? 0 : 1]);
}

void SettinUI::ShowIcon(const engine::Ref<engine::Picture>& picture,
                        const std::array<engine::ImagePtr, 2>& icons, bool on) {
    if (picture) picture->SetSprite(icons[on ? 0 : 1]);
}

void SettinUI::OnSettingBtnClick(std::string str) {
    if (hiding_) return;
    GS* gs = GS::Inst.get();
    if (!gs) return;
    // Before the switch: turning sound off still clicks, turning it on does not.
    gs->PlaySFX();
    if (str == "sound") {
        gs->isSound = !gs->isSound;
        ShowSwitch(soundOnOff, gs->isSound);
        ShowIcon(soundIcon, soundIcons, gs->isSound);
    } else if (str == "music") {
        gs->isMusic = !gs->isMusic;
        ShowSwitch(musicOnOff, gs->isMusic);
        ShowIcon(musicIcon, musicIcons, gs->isMusic);
    } else if (str == "vibration" && vibrationOnOff) {
        gs->isVibration = !gs->isVibration;
        ShowSwitch(vibrationOnOff, gs->isVibration);
        // The switch answers with the tap it controls.
        gs->Vibrate(kVibrationTap);
    } else if (str == "back") {
        hiding_ = true;
        ui::LockTaps(gameObject());
        StartRoutine(HideAnimation(), "HideAnimation");
    }
}

engine::Routine SettinUI::HideAnimation() {
    return ui::HideScreen(gameObject(), _fadeOut, kHideWait, PlaceDashboardMenu);
}
