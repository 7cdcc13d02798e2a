/*
 * Fills the level grid from the game state's records and leaves the screen by one of two routes.
 * Going back fades out and calls PlaceDashboardMenu; choosing a level fades out and loads the Play
 * scene. The flags hiding_ and leaving_ are set once and not cleared, so the first route taken
 * shuts off the other.
 */
#include "screens/level_select/levele_ui.h"

#include "core/basic_stuff.h"
#include "engine/engine.h"
#include "screens/dashboard/dashboard_menu.h"
#include "screens/kit/ui_kit.h"
#include "screens/level_select/level_cell.h"
#include "state/gs.h"

engine::Ref<LeveleUI> LeveleUI::Inst;

void LeveleUI::Awake() {
    Inst = this;
    _fadeOut = gameObject().GetComponent<engine::Animator>();
}

void LeveleUI::Start() {
    StartRoutine(BuildGrid(), "BuildGrid");
}

engine::Routine LeveleUI::BuildGrid() {
    if (!GS::Inst || !prefeb || !contentParent) co_return;
    for (size_t i = 0; i < GS::Inst->_detail._levelList.size(); ++i) {
        // This reference is used only before the wait below. The list is read afresh on each pass,
        // because it may change in between.
        const Level& record = GS::Inst->_detail._levelList[i];
        engine::GameObject* object = engine().Instantiate(prefeb, &contentParent->gameObject());
        if (auto* cell = object ? object->GetComponent<LevelCell>() : nullptr) {
            cell->id = record.lvlNumber;
            cell->isKing = record.starNumber == 3;
            cell->starNumber = record.starNumber;
            cell->isUnLocked = record.isUnlock;
            cell->Init();
        }
        co_await engine::WaitRealtime(kCellInterval);
        // The game state may go away during the wait, and the loop condition reads it next.
        if (!GS::Inst) co_return;
    }
}

void LeveleUI::Update() {
    if (engine().input().back) OnbackButtonClick();
}

void LeveleUI::OnbackButtonClick() {
    // One way out: a second back (or back after a level was chosen) would make a second menu.
    if (hiding_ || leaving_) return;
    if (GS::Inst) GS::Inst->PlaySFX();
    hiding_ = true;
    ui::LockTaps(gameObject());
    StartRoutine(HideAnimation(), "HideAnimation");
}

engine::Routine LeveleUI::HideAnimation() {
    // kHideWait is also the fade length the template gives the animator, so the menu returns just
    // as the fade ends.
    return ui::HideScreen(gameObject(), _fadeOut, kHideWait, PlaceDashboardMenu);
}

void LeveleUI::OnLevelButtonClick(int /*level*/) {
    // A later tap during the fade only changes the level index, which the load reads at the end.
    if (hiding_ || leaving_) return;
    leaving_ = true;
    StartRoutine(PlayAnimations(), "PlayAnimations");
}

engine::Routine LeveleUI::PlayAnimations() {
    if (_fadeOut) _fadeOut->SetTrigger("FadeOut");
    // Must not be shorter than the template's fade-out (kHideWait), or the scene load would cut
    // the fade off.
    co_await engine::WaitRealtime(kPlayWait);
    if (GS::Inst) GS::Inst->CustomeEvents("Play");
    BasicStuff::LoadNextScene("Play");
}
