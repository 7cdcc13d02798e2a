// The quick PNG encoder, read back by libpng (which checks every CRC and the zlib checksum).
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/png.h"

namespace {

using engine::Image;
using engine::PngCompression;

// The decoded pixels, or an empty image with the reason in *why.
Image Decode(const std::vector<std::uint8_t>& bytes, std::string* why) {
    // libpng's simplified reader needs a zeroed struct with the version set before the first call,
    // or it refuses to start.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        *why = png.message;
        return {};
    }
    // Asks for four bytes a pixel whatever colour type the file uses, which is what the RGBA
    // buffer of the image holds. It must be set between the two read calls, since the second one
    // converts to it.
    png.format = PNG_FORMAT_RGBA;
    Image out(static_cast<int>(png.width), static_cast<int>(png.height));
    // A row stride of 0 tells libpng that the rows are packed without gaps.
    if (!png_image_finish_read(&png, nullptr, out.rgba.data(), 0, nullptr)) {
        *why = png.message;
        png_image_free(&png);
        return {};
    }
    return out;
}

// Builds a picture from a function that packs a pixel as red, green, blue and alpha from the
// highest byte down: 0x12345678 gives red 0x12 and alpha 0x78.
Image Made(int w, int h, const std::function<std::uint32_t(int, int)>& pixel) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = pixel(x, y);
            std::uint8_t* d = img.At(x, y);
            d[0] = std::uint8_t(p >> 24), d[1] = std::uint8_t(p >> 16);
            d[2] = std::uint8_t(p >> 8), d[3] = std::uint8_t(p);
        }
    return img;
}

struct Case {
    const char* name;
    Image image;
};

std::vector<Case> Cases() {
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    Image noise(97, 61);
    for (auto& b : noise.rgba) b = static_cast<std::uint8_t>(rng());
    // The size test picks the flat picture and the noise by their positions 1 and 2, so new cases
    // belong after those. The window cases come from 4 bytes a pixel plus one filter byte a row: 4
    // * 8191 + 1 = 32765 and 4 * 8193 + 1 = 32773, either side of deflate's 32768. Their odd
    // multiplier keeps the pixels within a row distinct.
    return {
        {"one pixel", Made(1, 1, [](int, int) { return 0x12345678u; })},
        {"one flat colour, runs far past the longest match",
         Made(300, 40, [](int, int) { return 0x1B2253FFu; })},
        {"noise: nothing repeats", std::move(noise)},
        {"gradient with translucent pixels", Made(130, 70,
                                                  [](int x, int y) {
                                                      // Red wraps at x = 128, where x * 2 is 256 and the
                                                      // shift drops the ninth bit.
                                                      return std::uint32_t(x * 2) << 24 |
                                                             std::uint32_t(y * 3) << 16 | 0x4000u |
                                                             std::uint32_t((x + y) & 0xFF);
                                                  })},
        // A row of 8191 pixels repeats at 32765 bytes, just inside the window; 8193 just past it.
        {"rows repeating just inside the window",
         Made(8191, 3, [](int x, int) { return std::uint32_t(x * 2654435761u); })},
        {"rows repeating just past the window",
         Made(8193, 3, [](int x, int) { return std::uint32_t(x * 2654435761u); })},
        {"a one-pixel column",
         Made(1, 300, [](int, int y) { return std::uint32_t(y % 7) * 0x01020304u; })},
        {"cells: flat areas with short repeats", Made(420, 250,
                                                      [](int x, int y) {
                                                          // Outside the flat cells the pixels repeat every 5,
                                                          // or 20 bytes. Adding to the low byte carries: at x
                                                          // % 5 = 1 the value is 0x0B103100, so alpha drops
                                                          // from 255 to 0 and blue rises by one.
                                                          return ((x / 21 + y / 25) % 3 == 0)
                                                                     ? 0xF3F5FCFFu
                                                                     : 0x0B1030FFu +
                                                                           std::uint32_t(x % 5);
                                                      })},
    };
}

TEST(PngFast, EveryPictureReadsBackExactly) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name);
        for (const auto compression : {PngCompression::Fast, PngCompression::Smallest}) {
            std::string why;
            const Image back = Decode(engine::EncodePng(c.image, compression), &why);
            // Stops here with libpng's reason, as comparing the pixels of an empty image would
            // only hide it.
            ASSERT_FALSE(back.Empty()) << why;
            EXPECT_EQ(back.width, c.image.width);
            EXPECT_EQ(back.height, c.image.height);
            EXPECT_EQ(back.rgba, c.image.rgba);
        }
    }
}

TEST(PngFast, RepeatingPicturesShrinkAndNoiseStaysNearItsSize) {
    const auto cases = Cases();
    const Image& flat = cases[1].image;
    const Image& noise = cases[2].image;
    // The flat picture holds 300 * 40 * 4 = 48000 bytes, so the file must stay below 960. For the
    // noise, 23668 bytes allow 26626 plus 200 for headers and checksums.
    EXPECT_LT(engine::EncodePng(flat, PngCompression::Fast).size(), flat.rgba.size() / 50);
    // Fixed codes cost at most 9 bits a byte on noise.
    EXPECT_LT(engine::EncodePng(noise, PngCompression::Fast).size(),
              noise.rgba.size() * 9 / 8 + 200);
}

TEST(PngFast, AnEmptyImageGivesNothingAndIsRefusedOnWrite) {
    EXPECT_TRUE(engine::EncodePng(Image{}, PngCompression::Fast).empty());
    // WritePng returns an error text, so a string that is not empty is the refusal.
    EXPECT_FALSE(engine::WritePng("/tmp/never-written.png", Image{}, PngCompression::Fast).empty());
}

}  // namespace
