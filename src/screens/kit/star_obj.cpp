#include "screens/kit/star_obj.h"

#include <utility>

#include "engine/engine.h"
#include "engine/tween.h"
#include "state/gs.h"

namespace {

// The local position of an element, in step with its parent's current layout.
engine::Vec3 LaidOutPosition(engine::RectTransform& rect) {
    rect.anchoredPosition();
    return rect.transform().localPosition;
}

}  // namespace

void SpawnFlyingStar(engine::GameObject& parent, engine::RectTransform* from,
                     engine::RectTransform* to, std::function<void()> landed) {
    if (!GS::Inst || !GS::Inst->starObj) return;
    engine::GameObject* object = parent.engine().Instantiate(GS::Inst->starObj, &parent);
    auto* star = object ? object->GetComponent<StarObj>() : nullptr;
    if (!star) return;
    if (from) star->_start = LaidOutPosition(*from);
    if (to) star->_end = LaidOutPosition(*to);
    star->landed = std::move(landed);
    star->Init();
}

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
    if (landed) landed();
    engine().Destroy(&gameObject());
}
