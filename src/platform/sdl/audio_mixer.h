#pragma once

#include <map>

#include "engine/audio_clip.h"

namespace engine {

// Mixes the playing voices into interleaved float frames. Not locked: the owner serialises
// calls with the audio thread (SdlAudio holds its mixer lock around each one).
class AudioMixer {
  public:
    AudioMixer(int sample_rate, int channels) : rate_(sample_rate), channels_(channels) {}

    // Starts (or restarts) a voice. A muted voice keeps its place, silently.
    void Play(int voice, AudioClipPtr clip, bool loop, float volume, bool muted);
    void Stop(int voice);
    void SetMuted(int voice, bool muted);

    // Overwrites `frames` frames of `out` (frames * channels floats). Voices that reach the end
    // of a clip without looping are dropped.
    void Mix(float* out, int frames);

    int voiceCount() const { return static_cast<int>(voices_.size()); }
    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }

  private:
    struct Voice {
        AudioClipPtr clip;
        double position = 0;  // in clip samples
        double step = 1;      // clip samples per output frame
        bool loop = false;
        float volume = 1;
        bool muted = false;
    };
    int rate_;
    int channels_;
    std::map<int, Voice> voices_;
};

}  // namespace engine
