// The audio device opens on its own thread so the first frame never waits for it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/sdl_audio.h"

namespace {

// Sets an environment variable for the scope of a test.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

engine::AudioClipPtr Tone() {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "tone";
    clip->sample_rate = 44100;
    clip->samples.assign(4410, 0.25f);
    return clip;
}

TEST(SdlAudio, AVoiceStartedBeforeTheDeviceOpensIsKeptForIt) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine::SdlAudio audio;
    audio.OpenInBackground();
    audio.Play(1, Tone(), true, 1, false);  // the music starts while the device is opening
    audio.WaitOpened();
    EXPECT_TRUE(audio.open());
    EXPECT_EQ(audio.TakeOpenResult(), std::optional<std::string>(""));
    EXPECT_EQ(audio.TakeOpenResult(), std::nullopt) << "the result is given once";
    EXPECT_EQ(audio.voiceCount(), 1);
}

TEST(SdlAudio, WithoutADeviceTheGameIsToldWhyAndPlaysSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    engine::SdlAudio audio;
    audio.OpenInBackground();
    audio.WaitOpened();
    EXPECT_FALSE(audio.open());
    const auto why = audio.TakeOpenResult();
    ASSERT_TRUE(why.has_value());
    EXPECT_NE(why->find("audio"), std::string::npos) << *why;
    audio.Play(1, Tone(), true, 1, false);
    EXPECT_EQ(audio.voiceCount(), 0) << "nothing is kept for a device that never comes";
}

}  // namespace
