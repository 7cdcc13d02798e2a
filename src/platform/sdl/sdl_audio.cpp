#include "platform/sdl/sdl_audio.h"

namespace engine {

namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 2;
}  // namespace

SdlAudio::SdlAudio() : mixer_(kRate, kChannels) {}

SdlAudio::~SdlAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::Open() {
    if (device_) return {};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("no audio: ") + SDL_GetError();
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        std::string err = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return err;
    }
    SDL_PauseAudioDevice(device_, 0);
    return {};
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
    audio->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudio::Play(int voice, const AudioClipPtr& clip, bool loop, float volume, bool muted) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    mixer_.Play(voice, clip, loop, volume, muted);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::Stop(int voice) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    mixer_.Stop(voice);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::SetMuted(int voice, bool muted) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    mixer_.SetMuted(voice, muted);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::SetPaused(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace engine
