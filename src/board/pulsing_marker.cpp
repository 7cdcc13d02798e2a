/*
 * Rounds the marker's age down to a whole step, then sets scale and opacity from it.
 */
#include "board/pulsing_marker.h"

#include <cmath>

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
    const double step = art::kMarkerPeriod / kPhases;
    // The 1e-9 keeps a frame landing on a step boundary from rounding down into the step before.
    const double phase = std::floor((engine().time().time - born_) / step + 1e-9);
    const double age = phase * step;
    engine().WakeBy(born_ + (phase + 1) * step);
    const float scale = art::MarkerPulse(age);
    transform().localScale = {scale, scale, 1};
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>())
        sprite->color.a = art::MarkerAlpha(age);
}
