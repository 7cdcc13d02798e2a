#include "screens/kit/star_obj.h"

#include "engine/engine.h"
#include "engine/tween.h"
#include "screens/dashboard/dashboard_script.h"
#include "screens/play/playing_ui.h"

void StarObj::Init() {
    transform().localPosition = _start;
    engine::Ref<StarObj> self(this);
    engine::Tween::Position(gameObject(), _start, _end, kFlightSeconds)
        .SetEase(engine::AnimationCurve::EaseInOut())
        .BindTo(*this)
        .OnComplete([self] {
            if (StarObj* star = self.get()) star->Land();
        });
}

void StarObj::Land() {
    if (PlayingUI::Inst) PlayingUI::Inst->setStarNumber();
    if (DashboardScript::Inst) DashboardScript::Inst->setStarNumber();
    engine().Destroy(&gameObject());
}
