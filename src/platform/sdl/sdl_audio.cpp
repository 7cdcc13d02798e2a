/*
 * Opens an audio device, on a background thread if possible, and feeds it from a mixer.
 * state_lock_ guards the device, the pause wish and the open result; mix_lock_ guards the mixer,
 * which SDL's audio thread reads through Callback. Voices may be started before the device is
 * open, and they wait in the mixer until it runs. Where both locks are held, state_lock_ is taken
 * first.
 */
#include "platform/sdl/sdl_audio.h"

namespace engine {

namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 2;
}  // namespace

SdlAudio::SdlAudio() : mixer_(kRate, kChannels) {}

SdlAudio::~SdlAudio() {
    // The opening thread writes to this object, so it must finish before anything is torn down.
    // Closing the device then ends the callbacks before the mixer goes.
    WaitOpened();
    if (device_) SDL_CloseAudioDevice(device_);
    if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::OpenInBackground() {
    if (opener_ || open()) return;
    opener_ = SDL_CreateThread(&SdlAudio::RunOpen, "audio open", this);
    if (!opener_) Open();  // no thread to be had: open here rather than not at all
}

int SdlAudio::RunOpen(void* self) {
    static_cast<SdlAudio*>(self)->Open();
    return 0;
}

void SdlAudio::WaitOpened() {
    if (!opener_) return;
    SDL_WaitThread(opener_, nullptr);
    // Cleared because a thread may be waited for only once; a second call returns at once.
    opener_ = nullptr;
}

void SdlAudio::Open() {
    std::string error;
    SDL_AudioDeviceID device = 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
    } else {
        SDL_AudioSpec want{};
        want.freq = kRate;
        want.format = AUDIO_F32SYS;
        want.channels = kChannels;
        want.samples = 1024;
        want.callback = &SdlAudio::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts to whatever the hardware wants.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!device) {
            // The message is copied before the subsystem shuts down.
            error = std::string("no audio device: ") + SDL_GetError();
            // Here, off the main thread: without a device this is the slow part.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    // Taken only now, so the slow opening does not block open(), Play or SetPaused.
    std::lock_guard<std::mutex> hold(state_lock_);
    device_ = device;
    audio_started_ = device != 0;
    failed_ = device == 0;
    result_ = error;
    // SDL opens devices paused, so this starts playback, unless SetPaused(true) was called in the
    // meantime.
    if (device_) SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
    if (failed_) {
        std::lock_guard<std::mutex> mix(mix_lock_);
        mixer_ = AudioMixer(kRate, kChannels);  // nothing will ever play them
    }
}

std::optional<std::string> SdlAudio::TakeOpenResult() {
    std::lock_guard<std::mutex> hold(state_lock_);
    // No value means still opening or already taken, an empty string means success, and text is
    // the failure. Moving from an optional leaves it engaged, hence the reset.
    std::optional<std::string> out = std::move(result_);
    result_.reset();
    return out;
}

bool SdlAudio::open() const {
    std::lock_guard<std::mutex> hold(state_lock_);
    return device_ != 0;
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    // SDL counts bytes: 8192 bytes at 8 per stereo float frame are 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
    std::lock_guard<std::mutex> mix(audio->mix_lock_);
    audio->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudio::Play(int voice, const AudioClipPtr& clip, bool loop, float volume, bool muted) {
    {
        std::lock_guard<std::mutex> hold(state_lock_);
        // Without a device no callback would ever advance or drop the voice.
        if (failed_) return;
    }
    std::lock_guard<std::mutex> mix(mix_lock_);
    mixer_.Play(voice, clip, loop, volume, muted);
}

void SdlAudio::Stop(int voice) {
    std::lock_guard<std::mutex> mix(mix_lock_);
    mixer_.Stop(voice);
}

void SdlAudio::SetMuted(int voice, bool muted) {
    std::lock_guard<std::mutex> mix(mix_lock_);
    mixer_.SetMuted(voice, muted);
}

void SdlAudio::SetPaused(bool paused) {
    std::lock_guard<std::mutex> hold(state_lock_);
    // Remembered even with no device yet, for Open to apply. A paused device does not call the
    // mixer, so voices keep their place.
    paused_ = paused;
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

int SdlAudio::voiceCount() const {
    std::lock_guard<std::mutex> mix(mix_lock_);
    return mixer_.voiceCount();
}

}  // namespace engine
