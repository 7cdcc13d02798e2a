/*
 * Holds a sound as float samples with their rate, shared read-only through a counted pointer.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Mono PCM in [-1, 1].
struct AudioClip {
    std::string name;
    int sample_rate = 44100;
    std::vector<float> samples;

    double Seconds() const {
        // 22050 samples at 44100 last 0.5 seconds; a rate of zero or less gives 0.
        return sample_rate > 0 ? static_cast<double>(samples.size()) / sample_rate : 0.0;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
