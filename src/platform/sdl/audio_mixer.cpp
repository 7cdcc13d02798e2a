/*
 * Keeps a map of voices by number and sums them into one output buffer. Play stores a clip with
 * its own read position and step, and Mix walks each voice forward by that step per output frame,
 * copying its mono signal to all channels.
 */
#include "platform/sdl/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioMixer::Play(int voice, AudioClipPtr clip, bool loop, float volume, bool muted) {
    // An unplayable clip also ends what the voice was playing. Mix relies on this check, since it
    // indexes samples and takes a remainder by their count.
    if (!clip || clip->samples.empty() || clip->sample_rate <= 0) {
        voices_.erase(voice);
        return;
    }
    Voice v;
    // A 22050 Hz clip on a 44100 Hz output steps 0.5 samples per frame. Read before the clip is
    // moved away.
    v.step = static_cast<double>(clip->sample_rate) / rate_;
    v.clip = std::move(clip);
    v.loop = loop;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.muted = muted;
    voices_[voice] = std::move(v);
}

void AudioMixer::Stop(int voice) {
    voices_.erase(voice);
}

void AudioMixer::SetMuted(int voice, bool muted) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.muted = muted;
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * channels_, 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const auto& samples = v.clip->samples;
        const double length = static_cast<double>(samples.size());
        const float gain = v.muted ? 0.0f : v.volume;
        bool ended = false;
        for (int f = 0; f < frames; ++f) {
            if (v.position >= length) {
                if (!v.loop) {
                    ended = true;
                    break;
                }
                // Keeps the overshoot: position 100.5 in a 100-sample clip becomes 0.5, so the
                // loop does not drift.
                v.position = std::fmod(v.position, length);
            }
            // Linear between neighbours, so a clip made at another rate still sounds right.
            const size_t i = static_cast<size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            // After the last sample a loop blends into its first one; a single play holds the
            // last.
            const size_t j = i + 1 < samples.size() ? i + 1 : (v.loop ? 0 : i);
            const float s = (samples[i] + (samples[j] - samples[i]) * frac) * gain;
            for (int c = 0; c < channels_; ++c) out[f * channels_ + c] += s;
            v.position += v.step;
        }
        if (ended)
            it = voices_.erase(it);
        else
            ++it;
    }
    // Clamped after summing: two voices at 0.8 reach 1.6 and are cut to 1.
    for (size_t i = 0; i < static_cast<size_t>(frames) * channels_; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
