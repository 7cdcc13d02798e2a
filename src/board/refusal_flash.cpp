/*
 * Play starts the flash at full strength, and Update fades it linearly until kSeconds have passed.
 */
#include "board/refusal_flash.h"

#include "engine/engine.h"
#include "engine/renderers.h"

void RefusalFlash::Play() {
    started_ = engine().time().time;
    playing_ = true;
    Apply(1);
}

void RefusalFlash::Update() {
    if (!playing_) return;
    const double age = engine().time().time - started_;
    if (age >= kSeconds) {
        playing_ = false;
        // Ends on exactly zero strength, so no trace of tint is left.
        Apply(0);
        return;
    }
    Apply(1 - static_cast<float>(age / kSeconds));
}

void RefusalFlash::Apply(float strength) {
    auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    // Alpha belongs to the pulse; the flash mixes only the colour.
    sprite->color.r = 1 + (tint.r - 1) * strength;
    // A tint of 0.4 at half strength gives 0.7.
    sprite->color.g = 1 + (tint.g - 1) * strength;
    sprite->color.b = 1 + (tint.b - 1) * strength;
}
