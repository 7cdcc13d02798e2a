#include "art/sounds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Level {
    float peak = 0;
    double rms = 0;
    float max_step = 0;  // largest jump between neighbouring samples
};

Level Measure(const std::vector<float>& s) {
    Level l;
    double sum = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        l.peak = std::max(l.peak, std::fabs(s[i]));
        sum += static_cast<double>(s[i]) * s[i];
        if (i > 0) l.max_step = std::max(l.max_step, std::fabs(s[i] - s[i - 1]));
    }
    l.rms = s.empty() ? 0 : std::sqrt(sum / s.size());
    return l;
}

TEST(Sounds, ClickIsAShortSoftBlipSilentAtItsEnds) {
    const auto click = art::MakeClick();
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->sample_rate, 44100);
    EXPECT_GE(click->Seconds(), 0.04);
    EXPECT_LE(click->Seconds(), 0.08);
    const Level l = Measure(click->samples);
    EXPECT_LE(l.peak, 1.0f);
    EXPECT_GT(l.peak, 0.2f);
    EXPECT_GT(l.rms, 0.03);
    EXPECT_LT(l.rms, 0.5);
    EXPECT_LT(std::fabs(click->samples.front()), 0.01f);
    EXPECT_LT(std::fabs(click->samples.back()), 0.01f);
}

TEST(Sounds, MusicIsACalmLoopWithoutASeam) {
    const auto music = art::MakeMusic();
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->Seconds(), 8.0);
    EXPECT_LE(music->Seconds(), 16.0);
    const auto& s = music->samples;
    const Level l = Measure(s);
    EXPECT_LE(l.peak, 1.0f);
    EXPECT_GT(l.peak, 0.3f);
    EXPECT_GT(l.rms, 0.04);
    EXPECT_LT(l.rms, 0.4);
    // The step from the last sample back to the first is no bigger than steps inside the loop.
    EXPECT_LE(std::fabs(s.front() - s.back()), l.max_step);
    // Nor is it loud: neighbouring samples of soft music stay close.
    EXPECT_LT(l.max_step, 0.2f);
    // Sound is spread through the loop, not bunched at its start.
    for (int quarter = 0; quarter < 4; ++quarter) {
        const size_t n = s.size() / 4;
        const std::vector<float> part(s.begin() + quarter * n, s.begin() + (quarter + 1) * n);
        EXPECT_GT(Measure(part).rms, l.rms * 0.4) << "quarter " << quarter;
    }
}

TEST(Sounds, OtherSampleRatesKeepTheirLength) {
    const auto music = art::MakeMusic(22050);
    EXPECT_EQ(music->sample_rate, 22050);
    EXPECT_NEAR(music->Seconds(), art::MakeMusic()->Seconds(), 0.01);
    EXPECT_NEAR(art::MakeClick(22050)->Seconds(), art::MakeClick()->Seconds(), 0.001);
}

}  // namespace
