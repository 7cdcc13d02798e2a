#include "screens/popups/win_ui.h"

#include "core/basic_stuff.h"
#include "engine/engine.h"
#include "engine/tween.h"
#include "engine/ui/rect_transform.h"
#include "screens/play/playing_ui.h"
#include "state/gs.h"

namespace {

// Keeps a slide tween's horizontal ends and moves it onto the row the layout gave its object.
void FollowLayoutRow(engine::TweenPosition& tween) {
    if (auto* rect = tween.gameObject().GetComponent<engine::RectTransform>())
        rect->anchoredPosition();
    const float y = tween.transform().localPosition.y;
    tween.from = {tween.from.x, y, 0};
    tween.to = {tween.to.x, y, 0};
}

}  // namespace

void WinUI::Awake() {
    StartRoutine(OpenPopup(), "OpenPopup");
}

void WinUI::OnEnable() {
    // Only ever shown in play, so it does not ask whether the display exists; a stray instance
    // without one simply has no canvas to move.
    if (PlayingUI* display = PlayingUI::Inst.get()) display->SetCanvasDistance(true);
}

engine::Routine WinUI::OpenPopup() {
    isTap = true;
    int stars = 1;
    if (GS* gs = GS::Inst.get()) {
        const auto& records = gs->_detail._levelList;
        const auto index = static_cast<size_t>(BasicStuff::LeveleNo);
        if (BasicStuff::LeveleNo >= 0 && index < records.size()) stars = records[index].starNumber;
    }
    ShowStars(stars);
    if (backLbl) FollowLayoutRow(*backLbl);
    if (backTitle) FollowLayoutRow(*backTitle);
    co_await engine::WaitRealtime(kLockSeconds);
    isTap = false;
}

void WinUI::ShowStars(int stars) {
    if (stars >= 1 && static_cast<size_t>(stars) <= Number.size() && NumberImg)
        NumberImg->SetSprite(Number[static_cast<size_t>(stars - 1)]);
    if (starGlow) starGlow->SetActive(stars >= 2);
    if (Stars_sprite.size() < 2) return;
    const size_t lit = stars == 2 ? 1 : stars == 3 ? 2 : 0;
    for (size_t i = 0; i < lit && i < Stars_img.size(); ++i)
        if (Stars_img[i]) Stars_img[i]->SetSprite(Stars_sprite[1]);
}

void WinUI::OnWinUIButtonClick(std::string str) {
    // Locked while opening; once closing has begun a second tap must not step again.
    if (isTap || closing_) return;
    if (GS::Inst) GS::Inst->PlaySFX();
    if (str == "back") {
        isBack = true;
    } else if (str == "refresh") {
        isRefresh = true;
    } else if (str == "next" || str == "moregame") {
        const int count = GS::Inst ? static_cast<int>(GS::Inst->_detail._levelList.size()) : 0;
        // A stored list longer than the catalogue must not lead past its last level.
        if (BasicStuff::LeveleNo < count - 1 &&
            GS::Inst->IsPlayableLevel(BasicStuff::LeveleNo + 1)) {
            BasicStuff::LeveleNo += 1;
            isRefresh = true;
        } else {
            isReplay = true;
        }
    }
    closing_ = true;
    StartRoutine(EndAnimation(), "EndAnimation");
}

engine::Routine WinUI::EndAnimation() {
    if (engine::GameObject* panel = bg.get()) {
        engine::Tween::Scale(*panel, {1, 1, 0}, {0, 1, 0}, kTweenSeconds).SetRealtime();
        engine::Tween::Rotate(*panel, {0, 0, 0}, {0, 90, 0}, kTweenSeconds).SetRealtime();
    }
    co_await engine::WaitRealtime(kRemoveAfter);
    engine().Destroy(&gameObject());
}

void WinUI::OnDisable() {
    if (isRefresh) BasicStuff::LoadNextScene("Play");
    if (isReplay) {
        if (PlayingUI* display = PlayingUI::Inst.get())
            if (engine::GameObject* panel = display->clearLevels.get()) panel->SetActive(true);
    }
    if (isBack) BasicStuff::LoadNextScene("Dashboard");
}
