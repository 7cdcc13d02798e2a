#pragma once

#include "engine/audio_clip.h"
#include "engine/component.h"

namespace engine {

// Plays one clip through the platform's mixer; Play() restarts it.
class AudioSource : public Component {
  public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;

    void Play();
    void Stop();
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool isPlaying() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    int voice_ = -1;
    bool mute_ = false;
    bool playing_ = false;
    double started_ = 0;
};

}  // namespace engine
