#pragma once

#include <SDL.h>

#include <mutex>
#include <optional>
#include <string>

#include "platform/sdl/audio_mixer.h"

namespace engine {

// The audio device: 44100 Hz stereo float, mixed by an AudioMixer on SDL's audio thread. The
// device is opened on a thread of its own, because opening (and, without a device, giving up)
// can take a tenth of a second that the first frame should not wait for. Voices started before
// it is open are mixed from the moment it is; without a device every call does nothing.
class SdlAudio {
  public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Starts opening the default device and returns at once.
    void OpenInBackground();
    // Once the attempt has ended: empty when the device is open, else why not. Given once.
    std::optional<std::string> TakeOpenResult();
    // Waits until the attempt has ended (tests, shutdown).
    void WaitOpened();
    bool open() const;

    void Play(int voice, const AudioClipPtr& clip, bool loop, float volume, bool muted);
    void Stop(int voice);
    void SetMuted(int voice, bool muted);
    // Holds the device while the app is in the background.
    void SetPaused(bool paused);
    int voiceCount() const;

  private:
    static void Callback(void* self, Uint8* stream, int bytes);
    static int RunOpen(void* self);
    void Open();

    // An SDL thread, not std::thread: SDL frees what it keeps per thread only for its own.
    SDL_Thread* opener_ = nullptr;
    // Guards the device state below; never held while the audio thread waits on mix_lock_.
    mutable std::mutex state_lock_;
    SDL_AudioDeviceID device_ = 0;
    bool failed_ = false;
    bool paused_ = false;
    bool audio_started_ = false;  // the audio subsystem is up and must be shut down
    std::optional<std::string> result_;
    // Guards the mixer, shared with SDL's audio thread.
    mutable std::mutex mix_lock_;
    AudioMixer mixer_;
};

}  // namespace engine
