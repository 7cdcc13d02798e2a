#include "screens/play/playing_ui.h"

#include "core/basic_stuff.h"
#include "engine/engine.h"
#include "screens/kit/star_obj.h"
#include "state/gs.h"

engine::Ref<PlayingUI> PlayingUI::Inst;

namespace {

// The local position of an element, in step with its parent's current layout.
engine::Vec3 LaidOutPosition(engine::RectTransform& rect) {
    rect.anchoredPosition();
    return rect.transform().localPosition;
}

}  // namespace

void PlayingUI::Awake() {
    Inst = this;
    setStarNumber();
}

void PlayingUI::setStarNumber() {
    if (Star && GS::Inst) Star->SetText(std::to_string(GS::Inst->starCount));
}

void PlayingUI::GenerateStarObj() {
    if (!GS::Inst || !GS::Inst->starObj) return;
    engine::GameObject* object = engine().Instantiate(GS::Inst->starObj, &gameObject());
    auto* star = object ? object->GetComponent<StarObj>() : nullptr;
    if (!star) return;
    if (_start) star->_start = LaidOutPosition(*_start);
    if (_end) star->_end = LaidOutPosition(*_end);
    star->Init();
}

void PlayingUI::SetCanvasDistance(bool isnear) {
    if (_canvas) _canvas->planeDistance = isnear ? kNearDistance : kFarDistance;
}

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
        // The hint and key popups may still be empty templates: then nothing opens.
        if (GS::Inst && GS::Inst->infoPrefeb)
            engine().Instantiate(GS::Inst->infoPrefeb, &gameObject());
    } else if (str == "solution") {
        if (GS::Inst && GS::Inst->solutionPrefeb)
            engine().Instantiate(GS::Inst->solutionPrefeb, &gameObject());
    } else if (str == "replay") {
        BasicStuff::LeveleNo = 0;
        BasicStuff::LoadNextScene("Dashboard");
    }
}
