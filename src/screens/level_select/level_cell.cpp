/*
 * Dresses one grid cell from its record and answers its tap. LeveleUI::BuildGrid sets the fields
 * first and then calls Init, which picks crown, lock or number and leaves the stars to ShowRating.
 * A tap on an unlocked, playable cell stores the level index and hands over to LeveleUI.
 */
#include "screens/level_select/level_cell.h"

#include "core/basic_stuff.h"
#include "engine/ui/rect_transform.h"
#include "screens/level_select/levele_ui.h"
#include "state/gs.h"

namespace {

// Gives null without a game state or for a digit outside the array.
engine::ImagePtr DigitImage(int digit) {
    if (!GS::Inst || digit < 0 || digit >= static_cast<int>(GS::Inst->numberArr.size()))
        return nullptr;
    return GS::Inst->numberArr[static_cast<size_t>(digit)];
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void LevelCell::Init() {
    Show(kingObj, isKing);
    Show(lockObj, !isUnLocked);
    ShowRating();
    if (!isUnLocked) return;
    if (id <= 9) {
        Show(singleObj, true);
        if (singleNumber) singleNumber->SetSprite(DigitImage(id));
    } else {
        Show(doubleObj, true);
        // Level 42 splits into 42 / 10 = 4 and 42 % 10 = 2.
        if (doubleNumber[0]) doubleNumber[0]->SetSprite(DigitImage(id / 10));
        if (doubleNumber[1]) doubleNumber[1]->SetSprite(DigitImage(id % 10));
    }
}

// A rating outside 1 to 3, or a locked level, lights no star. Two lit stars stand at x = -13 and
// 13, three at -26, 0 and 26; the height set by the template is kept.
void LevelCell::ShowRating() {
    const int shown = isUnLocked && starNumber >= 1 && starNumber <= 3 ? starNumber : 0;
    for (int i = 0; i < static_cast<int>(ratingStars.size()); ++i) {
        const auto& star = ratingStars[static_cast<size_t>(i)];
        if (!star) continue;
        star->SetActive(i < shown);
        // The lit stars stand centred under the number, whatever their count.
        const float x = (static_cast<float>(i) - static_cast<float>(shown - 1) / 2) * kStarSpacing;
        auto& rect = engine::RectOf(*star);
        rect.SetAnchoredPosition({x, rect.anchoredPosition().y});
    }
}

void LevelCell::OnCellClick() {
    if (GS::Inst) GS::Inst->PlaySFX();
    if (!isUnLocked) {
        if (lockShake) lockShake->Play();
        return;
    }
    // The grid may still be filling while the screen closes, and a cell added after LockTaps was
    // not switched off by it.
    if (!LeveleUI::Inst || LeveleUI::Inst->hiding()) return;
    // Records kept beyond the catalogue stay in storage but open no board.
    if (!GS::Inst || !GS::Inst->IsPlayableLevel(id - 1)) return;
    // The index counts from 0 and the cell's id from 1. It is set first because the scene load
    // reads it later.
    BasicStuff::LeveleNo = id - 1;
    LeveleUI::Inst->OnLevelButtonClick(id);
}
