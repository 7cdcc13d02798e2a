#pragma once

#include <SDL.h>

#include <string>

#include "platform/sdl/audio_mixer.h"

namespace engine {

// The audio device: 44100 Hz stereo float, mixed by an AudioMixer on SDL's audio thread. Every
// change from the game takes the device lock, so the mixer never sees half an update.
class SdlAudio {
  public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the default device; returns an error message, or empty on success. Without a
    // device every call below does nothing.
    std::string Open();
    bool open() const { return device_ != 0; }

    void Play(int voice, const AudioClipPtr& clip, bool loop, float volume, bool muted);
    void Stop(int voice);
    void SetMuted(int voice, bool muted);
    // Holds the device while the app is in the background.
    void SetPaused(bool paused);

  private:
    static void Callback(void* self, Uint8* stream, int bytes);
    SDL_AudioDeviceID device_ = 0;
    AudioMixer mixer_;
};

}  // namespace engine
