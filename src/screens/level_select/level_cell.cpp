#include "screens/level_select/level_cell.h"

#include "core/basic_stuff.h"
#include "screens/level_select/levele_ui.h"
#include "state/gs.h"

namespace {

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
    if (!isUnLocked) return;
    if (id <= 9) {
        Show(singleObj, true);
        if (singleNumber) singleNumber->SetSprite(DigitImage(id));
    } else {
        Show(doubleObj, true);
        if (doubleNumber[0]) doubleNumber[0]->SetSprite(DigitImage(id / 10));
        if (doubleNumber[1]) doubleNumber[1]->SetSprite(DigitImage(id % 10));
    }
}

void LevelCell::OnCellClick() {
    if (GS::Inst) GS::Inst->PlaySFX();
    if (!isUnLocked || !LeveleUI::Inst || LeveleUI::Inst->hiding()) return;
    // Records kept beyond the catalogue stay in storage but open no board.
    if (!GS::Inst || !GS::Inst->IsPlayableLevel(id - 1)) return;
    BasicStuff::LeveleNo = id - 1;
    LeveleUI::Inst->OnLevelButtonClick(id);
}
