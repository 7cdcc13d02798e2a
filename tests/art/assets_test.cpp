/*
 * Checks the pictures and sounds that art::BuildAssets makes in code: their sizes, that they are
 * not blank, and that pairs which replace one another look different. The set is built once and
 * shared within a process, while an art::OnDemandImage makes its picture when converted to an
 * ImagePtr and can drop it again. The lifetime tests watch this through weak pointers, which do
 * not keep a picture alive. The last tests take the icon through PNG and back and sample the
 * marker's pulse over time.
 */
#include "art/assets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <stb_image.h>

#include "art/marker_pulse.h"
#include "engine/png.h"

namespace {

// Counts pixels with any alpha above 0, so soft, half-transparent edges count too. Alpha is the
// fourth byte of a pixel, hence the start at 3 and the step of 4.
int OpaquePixels(const engine::Image& img) {
    int n = 0;
    for (size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] > 0;
    return n;
}

TEST(Assets, EveryImageIsDrawnAtItsSize) {
    const auto a = art::BuildAssets();
    ASSERT_NE(a, nullptr);
    struct Case {
        const char* name;
        engine::ImagePtr img;
        int w, h;
    };
    // Storing a picture in a row converts it to an ImagePtr, which makes the on-demand ones and
    // holds them until the test ends.
    std::vector<Case> cases = {
        {"dot", a->dot, 128, 128},
        {"dot_selected", a->dot_selected, 128, 128},
        {"marker_start", a->marker_start, 128, 128},
        {"marker_key", a->marker_key, 128, 128},
        {"spark", a->spark, 128, 128},
        {"finger", a->finger, 128, 128},
        {"icon", a->icon, 512, 512},
        {"star", a->star, 128, 128},
        {"star_empty", a->star_empty, 128, 128},
        {"crown", a->crown, 128, 128},
        {"lock", a->lock, 128, 128},
        {"cell", a->cell, 128, 128},
        {"cell_locked", a->cell_locked, 128, 128},
        {"button_round", a->button_round, 128, 128},
        {"toggle_on", a->toggle_on, 128, 64},
        {"toggle_off", a->toggle_off, 128, 64},
        {"spinner", a->spinner, 128, 128},
        {"icon_play", a->icon_play, 128, 128},
        {"icon_back", a->icon_back, 128, 128},
        {"icon_restart", a->icon_restart, 128, 128},
        {"icon_hint", a->icon_hint, 128, 128},
        {"icon_key", a->icon_key, 128, 128},
        {"icon_settings", a->icon_settings, 128, 128},
        {"icon_rules", a->icon_rules, 128, 128},
        {"icon_store", a->icon_store, 128, 128},
        {"icon_leaderboard", a->icon_leaderboard, 128, 128},
        {"icon_share", a->icon_share, 128, 128},
        {"icon_rate", a->icon_rate, 128, 128},
        {"icon_sound_on", a->icon_sound_on, 128, 128},
        {"icon_sound_off", a->icon_sound_off, 128, 128},
        {"icon_music_on", a->icon_music_on, 128, 128},
        {"icon_music_off", a->icon_music_off, 128, 128},
        {"icon_ok", a->icon_ok, 128, 128},
        {"icon_close", a->icon_close, 128, 128},
        {"icon_video", a->icon_video, 128, 128},
        {"icon_community", a->icon_community, 128, 128},
        {"icon_chat", a->icon_chat, 128, 128},
        {"icon_vibration", a->icon_vibration, 128, 128},
    };
    for (int d = 0; d < 10; ++d) cases.push_back({"digit", a->digits[d], 96, 128});
    for (const Case& c : cases) {
        ASSERT_NE(c.img, nullptr) << c.name;
        EXPECT_EQ(c.img->width, c.w) << c.name;
        EXPECT_EQ(c.img->height, c.h) << c.name;
        // At least about a fiftieth of the area must be drawn: for 128 by 128 that is more than
        // 16384 / 50 = 327 pixels. A blank picture of the right size fails here.
        EXPECT_GT(OpaquePixels(*c.img), c.w * c.h / 50) << c.name;
        // Sprites keep a transparent margin, so scaled copies have soft edges, not cut ones.
        if (std::string(c.name) != "icon") {
            EXPECT_EQ(c.img->At(0, 0)[3], 0) << c.name;
        }
    }
    ASSERT_NE(a->background, nullptr);
    // Width to height must be exactly 9 to 16; multiplying crosswise keeps the comparison in whole
    // numbers.
    EXPECT_EQ(a->background->width * 16, a->background->height * 9);
    // The background may have no fully transparent pixel, or whatever lies behind it would show
    // through.
    EXPECT_EQ(OpaquePixels(*a->background), a->background->width * a->background->height);
    ASSERT_NE(a->click, nullptr);
    ASSERT_NE(a->music, nullptr);
    EXPECT_FALSE(a->click->samples.empty());
    EXPECT_FALSE(a->music->samples.empty());
}

TEST(Assets, PairsThatSwapDiffer) {
    const auto a = art::BuildAssets();
    EXPECT_NE(a->dot->rgba, a->dot_selected->rgba);
    EXPECT_NE(a->toggle_on->rgba, a->toggle_off->rgba);
    EXPECT_NE(a->icon_sound_on->rgba, a->icon_sound_off->rgba);
    EXPECT_NE(a->icon_music_on->rgba, a->icon_music_off->rgba);
    EXPECT_NE(a->star->rgba, a->star_empty->rgba);
    // A digit is compared with the one before it, which catches a glyph drawn twice in a row but
    // not, say, a 9 that equals a 6.
    for (int d = 1; d < 10; ++d) EXPECT_NE(a->digits[d]->rgba, a->digits[d - 1]->rgba) << d;
}

// The set is made once per process, so each case runs in a fresh one.
TEST(AssetsDeathTest, OnlyARunThatCanPlaySoundMakesTheMusic) {
    // This style starts the test binary afresh for the child. A plain fork would inherit the set
    // that earlier tests have already built, and the choice about music could no longer take
    // effect.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool music : {true, false}) {
        SCOPED_TRACE(music ? "with sound" : "muted");
        // Expectations inside the child do not reach this process, so the findings are folded into
        // its exit code. Without sound the music must be null, but the click and the pictures must
        // still be there.
        EXPECT_EXIT(
            {
                art::StartSplashAssets(music).get();
                const auto a = art::BuildAssets();
                const bool right = (a->music != nullptr) == music && a->click && a->icon_ok &&
                                   a->digits[9] && a->background;
                std::exit(right ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// A picture of a few screens is let go once nothing holds it, and made again as it was.
TEST(Assets, PicturesMadeOnDemandAreLetGoAndMadeAgainAlike) {
    const auto a = art::BuildAssets();
    struct Case {
        const char* name;
        const art::OnDemandImage& picture;
    };
    const Case cases[] = {{"icon_share", a->icon_share},
                          {"icon_settings", a->icon_settings},
                          {"cell_locked", a->cell_locked},
                          {"toggle_on", a->toggle_on},
                          {"crown", a->crown}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the block below so that it can tell, once `held` is gone, whether
        // anything else still kept the picture.
        std::weak_ptr<const engine::Image> first;
        std::vector<std::uint8_t> pixels;
        {
            const engine::ImagePtr held = c.picture;
            ASSERT_NE(held, nullptr);
            EXPECT_EQ(engine::ImagePtr(c.picture), held) << "one picture while it is held";
            EXPECT_TRUE(c.picture.held());
            first = held;
            pixels = held->rgba;
        }
        EXPECT_TRUE(first.expired()) << "nothing holds it, so it is gone";
        EXPECT_FALSE(c.picture.held());
        const engine::ImagePtr again = c.picture;
        ASSERT_NE(again, nullptr);
        // The pixels are compared, not the pointers, since the second picture is a new object.
        EXPECT_EQ(again->rgba, pixels);
    }
    EXPECT_NE(engine::ImagePtr(a->cell)->rgba, engine::ImagePtr(a->cell_locked)->rgba);
}

// A picture made ahead is kept until let go, and is that picture while anything holds it.
TEST(Assets, APictureMadeAheadIsKeptUntilLetGo) {
    // The maker receives the 3 given after it as its side. A picture made on demand is therefore
    // called "made" and is 3 wide, while the one handed over below is called "ahead" and is 2
    // wide, so the test can tell which of them it got.
    art::OnDemandImage picture(
        [](int side) -> engine::ImagePtr {
            return std::make_shared<engine::Image>(side, side, "made");
        },
        3);
    std::weak_ptr<const engine::Image> ahead;
    {
        auto made = std::make_shared<engine::Image>(2, 2, "ahead");
        ahead = made;
        // `made` ends with this block, so from then on the picture lives only if `picture` keeps a
        // hold of its own.
        picture = made;
    }
    ASSERT_FALSE(ahead.expired()) << "kept although nothing else holds it";
    EXPECT_TRUE(picture.held());
    EXPECT_EQ(picture, ahead.lock());
    {
        const engine::ImagePtr shown = picture;
        // Gives up that hold while `shown` still has one. The conversion must then find the
        // existing picture; making a second would put two copies in use at once.
        picture.LetGo();
        EXPECT_EQ(picture, shown) << "still that picture while it is shown";
        EXPECT_EQ(picture->name, "ahead");
    }
    EXPECT_TRUE(ahead.expired()) << "let go and no longer shown";
    EXPECT_FALSE(picture.held());
    // Nothing is left of the picture made ahead, so this conversion has to call the maker.
    const engine::ImagePtr again = picture;
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name, "made");
    EXPECT_EQ(again->width, 3);
}

TEST(Assets, BuiltOnceAndShared) {
    // Compares the pointers, so two separate sets with equal content would not pass.
    EXPECT_EQ(art::BuildAssets(), art::BuildAssets());
}

TEST(Assets, IconEncodesToAPngThatDecodesBack) {
    const engine::ImagePtr icon = art::BuildAssets()->icon;
    const auto png = engine::EncodePng(*icon);
    ASSERT_GT(png.size(), 8u);
    int w = 0, h = 0, n = 0;
    // The 4 asks for four channels whatever the file holds, so pixel (x, y) starts at (y * 512 +
    // x) * 4 and its alpha is three bytes further on.
    unsigned char* px =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 512);
    EXPECT_EQ(h, 512);
    EXPECT_EQ(px[(256 * 512 + 256) * 4 + 3], 255);  // opaque in the middle
    EXPECT_EQ(px[3], 0);                            // a rounded, transparent corner
    stbi_image_free(px);
}

TEST(MarkerPulse, BreathesGentlyBetweenItsBounds) {
    // Both start beyond the values a pulse can take, so the first sample replaces them.
    float lo = 10, hi = -10;
    // Samples t from 0 to 3.99, more than two periods of 1.6, so the low and the high point are
    // both passed. The steps may miss the exact peaks, which the tolerance of 0.005 below allows
    // for.
    for (int i = 0; i < 400; ++i) {
        const double t = i * 0.01;
        lo = std::min(lo, art::MarkerPulse(t));
        hi = std::max(hi, art::MarkerPulse(t));
        EXPECT_GE(art::MarkerAlpha(t), 0.75f - 1e-5f);
        EXPECT_LE(art::MarkerAlpha(t), 1.0f + 1e-5f);
    }
    EXPECT_NEAR(lo, 0.9f, 0.005f);
    EXPECT_NEAR(hi, 1.1f, 0.005f);
    EXPECT_NEAR(art::MarkerPulse(0.0), art::MarkerPulse(1.6), 1e-4f);  // periodic
}

}  // namespace
