/*
 * Makes the remaining assets in one short slice per update, then hands them over once, filling
 * only the clips and digits that are still unset.
 */
#include "screens/splash/late_assets.h"

#include "engine/engine.h"
#include "state/gs.h"

void LateAssets::Update() {
    if (ready_) return;
    // The first frame is the splash's alone.
    if (first_frame_) {
        first_frame_ = false;
    } else if (advance && advance(kSliceSeconds)) {
        HandOver(*art::BuildAssets());
        return;
    }
    // Asks to be woken again at the current time, so the slices go on without other activity.
    engine().WakeBy(engine().time().time);
}

void LateAssets::HandOver(const art::Assets& assets) {
    ready_ = true;
    if (music && !music->clip) {
        music->clip = assets.music;
        if (music->playOnAwake) music->Play();
    }
    if (click && !click->clip) click->clip = assets.click;
    if (GS::Inst && GS::Inst->numberArr.empty())
        GS::Inst->numberArr.assign(assets.digits.begin(), assets.digits.end());
}
