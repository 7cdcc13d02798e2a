#pragma once

#include "engine/audio_clip.h"

namespace art {

// A short soft blip for buttons and dots (about 60 ms), silent at both ends.
engine::AudioClipPtr MakeClick(int sample_rate = 44100);

// A calm loop of pads, a slow arpeggio and a soft bass (12 s); its last sample flows into its
// first, so it can repeat without a seam.
engine::AudioClipPtr MakeMusic(int sample_rate = 44100);

}  // namespace art
