// The game icon is drawn in bands on two threads; every band must lay the pixels the whole
// picture has there, whatever the size and wherever the bands meet.
#include <gtest/gtest.h>

#include <algorithm>

#include "art/sprites.h"

namespace {

engine::Image Whole(int size, bool dither) {
    engine::Image img(size, size, "icon");
    art::DrawGameIcon(img, dither, 0, size);
    return img;
}

TEST(GameIcon, BandsLayThePixelsOfTheWholePicture) {
    struct Case {
        int size;
        bool dither;
        int split;
    };
    const Case cases[] = {
        {512, true, 256},  // as the splash makes it
        {512, false, 256}, {512, true, 1}, {512, true, 511}, {97, true, 48}, {97, false, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " px, split at " << c.split
                                        << (c.dither ? ", dithered" : ", plain"));
        const engine::Image whole = Whole(c.size, c.dither);
        engine::Image banded(c.size, c.size, "icon");
        art::DrawGameIcon(banded, c.dither, c.split, c.size);
        art::DrawGameIcon(banded, c.dither, 0, c.split);
        EXPECT_EQ(banded.rgba, whole.rgba);

        // One band alone leaves the other rows as they were.
        engine::Image top(c.size, c.size, "icon");
        art::DrawGameIcon(top, c.dither, 0, c.split);
        const size_t row = static_cast<size_t>(c.size) * 4;
        const auto cut = whole.rgba.begin() + static_cast<std::ptrdiff_t>(row * c.split);
        EXPECT_TRUE(std::equal(whole.rgba.begin(), cut, top.rgba.begin()));
        EXPECT_TRUE(std::all_of(top.rgba.begin() + (cut - whole.rgba.begin()), top.rgba.end(),
                                [](std::uint8_t b) { return b == 0; }));
    }
    // What the game uses, drawn on its threads.
    for (const bool dither : {true, false}) {
        const engine::ImagePtr made = art::MakeGameIcon(512, dither);
        EXPECT_EQ(made->rgba, Whole(512, dither).rgba);
    }
}

}  // namespace
