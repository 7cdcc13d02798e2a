/*
 * Plays, stops and mutes a clip on the platform under a voice number, and keeps its own record of
 * what was asked for.
 */
#include "engine/audio_source.h"

#include "engine/engine.h"

namespace engine {

void AudioSource::Awake() {
    voice_ = engine().NewVoiceId();
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (!clip) return;
    if (voice_ < 0) voice_ = engine().NewVoiceId();
    playing_ = true;
    started_ = engine().time().realtime;
    engine().platform().PlaySound(voice_, clip, loop, volume, mute_);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    engine().platform().StopSound(voice_);
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    // Kept even while nothing plays; the next Play passes it on.
    mute_ = mute;
    if (playing_) engine().platform().SetSoundMuted(voice_, mute_);
}

// `playing_` stays set when a clip runs out, so the end is worked out from real time and the
// clip's length.
bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    if (loop) return true;
    return engine().time().realtime - started_ < clip->Seconds();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
