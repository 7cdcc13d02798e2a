#include "screens/dashboard/more_games.h"

#include "engine/engine.h"
#include "engine/tween.h"
#include "state/gs.h"

void MoreGames::Awake() {
    noOfPage = 2;
    if (hiddenEntry) hiddenEntry->SetActive(false);
}

void MoreGames::Start() {
    if (Btns[0]) Btns[0]->interactable = false;
    moveRuleScreen(page);
}

void MoreGames::Update() {
    if (engine().input().back) OnMoreGameBtnClick("back");
}

void MoreGames::OnMoreGameBtnClick(std::string str) {
    if (closing_) return;
    if (GS::Inst) GS::Inst->PlaySFX();
    if (str == "back") {
        closing_ = true;
        StartRoutine(EndAnimation(), "EndAnimation");
        return;
    }
    for (const MoreGameEntry& entry : entries)
        if (entry.key == str) engine().platform().OpenUrl(entry.url);
}

void MoreGames::OnArrowBtnClick(std::string str) {
    if (closing_) return;
    if (str == "back") {
        if (page > 0) page -= 1;
        ScrollTo(lastPage == page ? value : page / noOfPage);
        if (Btns[0]) Btns[0]->interactable = page != 0;
        if (Btns[1]) Btns[1]->interactable = true;
    } else if (str == "next") {
        if (page < noOfPage) page += 1;
        ScrollTo(lastPage == page ? value : page / noOfPage);
        if (Btns[0]) Btns[0]->interactable = true;
        if (Btns[1]) Btns[1]->interactable = page != noOfPage;
    }
}

void MoreGames::ScrollTo(float target) {
    const float from = sb ? sb->value : 0;
    engine::Ref<MoreGames> self(this);
    engine::Tween::Value(gameObject(), from, target, kScrollSeconds, [self](float v) {
        if (MoreGames* page = self.get()) page->moveRuleScreen(v);
    }).SetRealtime();
}

void MoreGames::moveRuleScreen(float newVal) {
    if (sb) sb->SetValue(newVal);
}

engine::Routine MoreGames::EndAnimation() {
    if (engine::GameObject* panel = bg.get()) {
        engine::Tween::Position(*panel, {0, 75, 0}, {-800, 75, 0}, kTweenSeconds).SetRealtime();
        engine::Tween::Rotate(*panel, {0, 0, 0}, {0, 90, 0}, kTweenSeconds).SetRealtime();
    }
    co_await engine::WaitRealtime(kRemoveAfter);
    engine().Destroy(&gameObject());
}
