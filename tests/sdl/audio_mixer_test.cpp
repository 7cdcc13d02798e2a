/*
 * Feeds short clips to the mixer and compares the mixed output with samples worked out by hand.
 * The mixer is pulled in blocks, as an audio device would do it, and a voice carries its position
 * from one Mix call to the next. The tests follow that position through looping, muting,
 * restarting, stopping and a change of rate.
 */
#include <gtest/gtest.h>

#include "art/sounds.h"
#include "platform/sdl/audio_mixer.h"

namespace {

engine::AudioClipPtr Clip(std::vector<float> samples, int rate = 44100) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "test";
    clip->sample_rate = rate;
    clip->samples = std::move(samples);
    return clip;
}

// The left channel of `frames` mixed stereo frames (both channels are checked equal).
std::vector<float> Mix(engine::AudioMixer& mixer, int frames) {
    // The buffer is filled with 99, far outside full scale, so a sample the mixer leaves
    // unwritten, or merely adds to, shows up.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
    mixer.Mix(out.data(), frames);
    std::vector<float> left;
    for (int f = 0; f < frames; ++f) {
        EXPECT_FLOAT_EQ(out[f * 2], out[f * 2 + 1]) << "frame " << f;
        left.push_back(out[f * 2]);
    }
    return left;
}

void ExpectSamples(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << "sample " << i;
}

const std::vector<float> kRamp = {0.1f, 0.2f, 0.3f, 0.4f};

TEST(AudioMixer, OneShotPlaysOnceThenFallsSilentAndIsDropped) {
    engine::AudioMixer mixer(44100, 2);
    mixer.Play(1, Clip(kRamp), false, 1, false);
    ExpectSamples(Mix(mixer, 6), {0.1f, 0.2f, 0.3f, 0.4f, 0, 0});
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(AudioMixer, LoopWrapsAcrossBuffers) {
    engine::AudioMixer mixer(44100, 2);
    mixer.Play(1, Clip(kRamp), true, 1, false);
    // The clip has four samples: the first block takes three, the second takes the fourth and
    // wraps round to 0.1 and 0.2.
    ExpectSamples(Mix(mixer, 3), {0.1f, 0.2f, 0.3f});
    ExpectSamples(Mix(mixer, 3), {0.4f, 0.1f, 0.2f});
    EXPECT_EQ(mixer.voiceCount(), 1);
}

TEST(AudioMixer, MutedVoiceKeepsItsPlace) {
    engine::AudioMixer mixer(44100, 2);
    mixer.Play(1, Clip(kRamp), true, 1, true);
    // The two silent frames use up 0.1 and 0.2, so the voice comes back at 0.3 and not at the
    // start.
    ExpectSamples(Mix(mixer, 2), {0, 0});
    mixer.SetMuted(1, false);
    ExpectSamples(Mix(mixer, 2), {0.3f, 0.4f});
}

TEST(AudioMixer, VoicesSumWithVolumeAndClampAtFullScale) {
    engine::AudioMixer mixer(44100, 2);
    mixer.Play(1, Clip({0.8f, 0.8f, -0.8f}), false, 1, false);
    mixer.Play(2, Clip({0.8f, 0.2f, -0.8f}), false, 0.5f, false);
    // The second voice counts half: 0.8 + 0.4 = 1.2 is cut to 1, 0.8 + 0.1 gives 0.9, and -0.8 -
    // 0.4 = -1.2 is cut to -1.
    ExpectSamples(Mix(mixer, 3), {1.0f, 0.9f, -1.0f});
}

TEST(AudioMixer, PlayRestartsAndStopSilences) {
    engine::AudioMixer mixer(44100, 2);
    mixer.Play(1, Clip(kRamp), false, 1, false);
    Mix(mixer, 2);
    // The same key replaces the voice two samples in, so the next sample is the first one again.
    mixer.Play(1, Clip(kRamp), false, 1, false);
    ExpectSamples(Mix(mixer, 1), {0.1f});
    mixer.Stop(1);
    ExpectSamples(Mix(mixer, 2), {0, 0});
    // A null clip must leave no voice behind.
    mixer.Play(2, nullptr, false, 1, false);
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(AudioMixer, ClipAtAnotherRateIsStretched) {
    engine::AudioMixer mixer(44100, 2);
    mixer.Play(1, Clip({0.0f, 1.0f}, 22050), false, 1, false);
    // At half the rate a frame moves half a sample: positions 0, 0.5 and 1 give 0, 0.5 and 1,
    // position 1.5 holds the last sample, and position 2 is past the end.
    ExpectSamples(Mix(mixer, 5), {0.0f, 0.5f, 1.0f, 1.0f, 0.0f});
}

// The game keeps its music at half the device's rate; played, it must be the loop made at the
// full rate, around the seam too.
TEST(AudioMixer, MusicKeptAtHalfTheRatePlaysAsTheFullRateLoop) {
    const auto half = art::MakeMusic(22050);
    const auto full = art::MakeMusic(44100);
    ASSERT_EQ(full->samples.size(), 2 * half->samples.size());
    engine::AudioMixer mixer(44100, 2);
    mixer.Play(1, half, true, 1, false);
    const size_t n = full->samples.size();
    // The extra 64 frames run past the seam; they are compared with the start of the full-rate
    // loop through i % n.
    const std::vector<float> got = Mix(mixer, static_cast<int>(n + 64));
    for (size_t i = 0; i < got.size(); ++i)
        ASSERT_NEAR(got[i], full->samples[i % n], 1e-6) << "sample " << i;
}

}  // namespace
