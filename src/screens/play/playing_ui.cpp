/*
 * Keeps the in-play star count up to date, sends off the flying star and turns button keys into
 * scene loads or popups.
 */
#include "screens/play/playing_ui.h"

#include "core/basic_stuff.h"
#include "engine/engine.h"
#include "screens/kit/star_obj.h"
#include "state/gs.h"

engine::Ref<PlayingUI> PlayingUI::Inst;

void PlayingUI::Awake() {
    Inst = this;
    setStarNumber();
}

void PlayingUI::setStarNumber() {
    if (Star && GS::Inst) Star->SetText(std::to_string(GS::Inst->starCount));
}

void PlayingUI::GenerateStarObj() {
    // The star lands 2 seconds later, when this display may be gone, so the callback holds a Ref
    // and checks it.
    engine::Ref<PlayingUI> self(this);
    SpawnFlyingStar(gameObject(), _start.get(), _end.get(), [self] {
        if (PlayingUI* display = self.get()) display->setStarNumber();
    });
}

void PlayingUI::SetCanvasDistance(bool isnear) {
    if (_canvas) _canvas->planeDistance = isnear ? kNearDistance : kFarDistance;
}

// An unknown key still logs the event and plays the sound, but does nothing more.
void PlayingUI::OnPlayingOptionsClick(std::string str) {
    if (GS::Inst) {
        GS::Inst->CustomeEvents("BottomPlay");
        GS::Inst->PlaySFX();
    }
    if (str == "back") {
        BasicStuff::LoadNextScene("Dashboard");
    } else if (str == "refresh") {
        BasicStuff::LoadNextScene("Play");
    } else if (str == "info") {
        if (GS::Inst && GS::Inst->infoPrefeb)
            engine().Instantiate(GS::Inst->infoPrefeb, &gameObject());
    } else if (str == "solution") {
        if (GS::Inst && GS::Inst->solutionPrefeb)
            engine().Instantiate(GS::Inst->solutionPrefeb, &gameObject());
    } else if (str == "replay") {
        // Index 0 is level 1. The replay goes to the dashboard, not straight into the level.
        BasicStuff::LeveleNo = 0;
        BasicStuff::LoadNextScene("Dashboard");
    }
}
