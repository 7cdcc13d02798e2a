/*
 * Checks text drawing by comparing an image before and after a draw, and text measuring by
 * comparing sizes with one another instead of with fixed numbers, so the tests don't depend on
 * exact font metrics. The fixture's tests need both default fonts and are skipped without them.
 * The Font and DecodeUtf8 tests use no fixture, so they run even where the fonts can't be loaded.
 */
#include <gtest/gtest.h>

#include "render/font.h"
#include "render/raster.h"
#include "support/pixels.h"

namespace {

using engine::Image;
using engine::Rect;
using engine::TextAlign;
using test::ChangedWhere;
using test::Filled;

class TextTest : public ::testing::Test {
  protected:
    // A skip raised in SetUp keeps the test body from running, which is why the bodies can use the
    // default fonts without checking for null.
    void SetUp() override {
        if (!art::DefaultFont(false) || !art::DefaultFont(true))
            GTEST_SKIP() << "fonts missing: " << art::FontError();
    }
};

TEST_F(TextTest, DrawsInsideItsRectAndNowhereElse) {
    struct Case {
        const char* text;
        Rect rect;
        TextAlign align;
        bool bold, wrap;
    };
    const Case cases[] = {
        {"Level 12", {20, 30, 160, 40}, TextAlign::Center, false, false},
        {"Alert", {20, 30, 160, 40}, TextAlign::Left, true, false},
        {"Right", {20, 30, 160, 40}, TextAlign::Right, false, false},
        {"Far too long a label for this small box",
         {20, 30, 60, 20},
         TextAlign::Center,
         false,
         false},
        {"Draw every line once, without lifting your finger.",
         {20, 10, 160, 120},
         TextAlign::Center,
         false,
         true},
        {"Ünbrøken ★", {20, 30, 160, 40}, TextAlign::Center, false, false},
    };
    for (const Case& c : cases) {
        const Image before = Filled(200, 150, {0, 0, 0, 255});
        Image img = before;
        art::DrawText(img, c.text, c.rect, 24, {1, 1, 1, 1}, c.align, c.bold, c.wrap);
        // Pixels are judged by their centres. For the rect {20, 30, 160, 40}, column 19 (19.5) is
        // outside, while columns 20 to 179 (20.5 to 179.5) are inside. With whole-number edges no
        // centre falls on an edge, so it doesn't matter which edges Contains counts.
        const int inside = ChangedWhere(before, img, [&](int x, int y) {
            return c.rect.Contains({x + 0.5f, y + 0.5f});
        });
        const int outside = ChangedWhere(before, img, [&](int x, int y) {
            return !c.rect.Contains({x + 0.5f, y + 0.5f});
        });
        // Without this lower bound a draw that did nothing would pass, since it leaves nothing
        // outside either.
        EXPECT_GT(inside, 20) << c.text;
        EXPECT_EQ(outside, 0) << c.text;
    }
}

TEST_F(TextTest, AlignmentMovesTheInk) {
    // Averages the x of pixels with any red in them, a faint edge pixel weighing as much as a
    // solid one: ink at 148 and 152 gives 150. With no ink it returns -1, a column the image
    // doesn't have.
    auto ink_centre = [](TextAlign align) {
        const Image before = Filled(300, 40, {0, 0, 0, 255});
        Image img = before;
        art::DrawText(img, "ok", {0, 0, 300, 40}, 20, {1, 1, 1, 1}, align);
        double sum = 0;
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 300; ++x)
                if (img.At(x, y)[0] > 0) sum += x, ++n;
        return n ? sum / n : -1.0;
    };
    const double left = ink_centre(TextAlign::Left), centre = ink_centre(TextAlign::Center),
                 right = ink_centre(TextAlign::Right);
    EXPECT_LT(left, 50);
    EXPECT_NEAR(centre, 150, 10);
    EXPECT_GT(right, 250);
}

TEST_F(TextTest, MeasureGrowsWithTextSizeAndWrapping) {
    const auto one = art::MeasureText("Play", 20);
    const auto longer = art::MeasureText("Play again", 20);
    const auto bigger = art::MeasureText("Play", 40);
    EXPECT_GT(one.x, 10);
    EXPECT_GT(longer.x, one.x);
    EXPECT_NEAR(bigger.x, one.x * 2, 3);
    EXPECT_GT(bigger.y, one.y);
    EXPECT_GT(art::MeasureText("Play", 20, true).x, one.x);  // bold is wider

    const std::string sentence = "one two three four five six seven";
    const auto flat = art::MeasureText(sentence, 20);
    // Half the one-line width can't hold the sentence on one line, so at least two lines' height
    // must come back.
    const auto wrapped = art::MeasureText(sentence, 20, false, flat.x / 2);
    EXPECT_LE(wrapped.x, flat.x / 2 + 1);
    EXPECT_GE(wrapped.y, flat.y * 2 - 1);
    EXPECT_NEAR(art::MeasureText("a\nb", 20).y, one.y * 2, 1);
    EXPECT_EQ(art::MeasureText("", 20).x, 0);
}

TEST_F(TextTest, AGlyphInUseOutlivesTheCacheBeingTrimmed) {
    // Assets are drawn on a worker while the main thread draws text: the worker's lookups may
    // trim the cache under a glyph the main thread is still reading.
    const art::Font* font = art::DefaultFont(false);
    const auto held = font->GlyphFor('A', 40, 0);
    ASSERT_GT(held->width, 0);
    const std::vector<std::uint8_t> before = held->coverage;
    // 1299 sizes from 2.25 to 326.75, times four offsets, make 5196 different lookups to overfill
    // the cache. They ask for 'B', so nothing here looks up the held 'A' again.
    for (int size = 1; size < 1300; ++size)
        for (float sub : {0.0f, 0.25f, 0.5f, 0.75f}) font->GlyphFor('B', size * 0.25f + 2, sub);
    EXPECT_EQ(held->coverage, before);  // read after the trim: ASan would call it freed
    // While held keeps the old glyph alive, a new one can't reuse its address, so a different
    // pointer means 'A' was dropped and made again.
    EXPECT_NE(font->GlyphFor('A', 40, 0), held) << "the cache was never trimmed";
}

TEST(Font, MissingFileIsAnErrorValueAndDrawsNothing) {
    std::string error;
    const auto font = art::Font::Load("/nonexistent/font.ttf", &error);
    EXPECT_EQ(font, nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);

    const Image before = Filled(50, 50, {0, 0, 0, 255});
    Image img = before;
    // The font is null here: drawing with it must leave the image alone, and measuring with it
    // must give no width.
    art::Painter(img).DrawText(font.get(), "text", {0, 0, 50, 50}, 20, {1, 1, 1, 1},
                               TextAlign::Center, false);
    EXPECT_EQ(img.rgba, before.rgba);
    EXPECT_EQ(art::MeasureText(font.get(), "text", 20).x, 0);
}

TEST(Font, NotAFontIsAnErrorValue) {
    std::string error;
    EXPECT_EQ(art::Font::Load(UNBROKEN_SOURCE_DIR "/CMakeLists.txt", &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(DecodeUtf8, DecodesAndReplacesMalformedBytes) {
    EXPECT_EQ(art::DecodeUtf8("aé★"), (std::vector<std::uint32_t>{'a', 0xE9, 0x2605}));
    EXPECT_EQ(art::DecodeUtf8("a\xC3"), (std::vector<std::uint32_t>{'a', 0xFFFD}));
    // The literal is split because 'b' is a hex digit and would be read as part of the \xFF
    // escape. Decoding must resume at the byte right after the bad one.
    EXPECT_EQ(art::DecodeUtf8("\xFF"
                              "b"),
              (std::vector<std::uint32_t>{0xFFFD, 'b'}));
}

}  // namespace
