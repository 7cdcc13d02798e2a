#include "board/pulsing_marker.h"

#include "art/marker_pulse.h"
#include "engine/engine.h"
#include "engine/renderers.h"

void PulsingMarker::Awake() {
    born_ = engine().time().time;
    Apply();
}

void PulsingMarker::Update() {
    Apply();
}

void PulsingMarker::Apply() {
    const double age = engine().time().time - born_;
    const float scale = art::MarkerPulse(age);
    transform().localScale = {scale, scale, 1};
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>())
        sprite->color.a = art::MarkerAlpha(age);
}
