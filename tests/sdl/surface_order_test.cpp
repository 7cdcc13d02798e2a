// Frames go into a window surface without conversion only when the surface's pixels hold the
// bytes of one of our orders; any other format must be named as needing conversion.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstring>
#include <optional>

#include "platform/sdl/surface_order.h"

namespace {

using engine::PixelOrder;

TEST(SurfaceOrder, NamedOnlyWhereTheSurfaceHoldsTheBytesOfTheOrder) {
    struct Case {
        Uint32 format;
        std::optional<PixelOrder> order;
    };
    const Case cases[] = {
        {SDL_PIXELFORMAT_RGBA32, PixelOrder::Rgba},
        {SDL_PIXELFORMAT_BGRA32, PixelOrder::Bgra},
        // Packed formats name their channels from the high bits: this table is little-endian's.
        {SDL_PIXELFORMAT_XRGB8888, PixelOrder::Bgra},  // the usual X11 window surface
        {SDL_PIXELFORMAT_ARGB8888, PixelOrder::Bgra},
        {SDL_PIXELFORMAT_XBGR8888, PixelOrder::Rgba},
        {SDL_PIXELFORMAT_ABGR8888, PixelOrder::Rgba},
        {SDL_PIXELFORMAT_RGBA8888, std::nullopt},
        {SDL_PIXELFORMAT_BGRA8888, std::nullopt},
        {SDL_PIXELFORMAT_RGBX8888, std::nullopt},
        {SDL_PIXELFORMAT_RGB24, std::nullopt},
        {SDL_PIXELFORMAT_RGB565, std::nullopt},
        {SDL_PIXELFORMAT_ARGB2101010, std::nullopt},
        {SDL_PIXELFORMAT_YV12, std::nullopt},
        {SDL_PIXELFORMAT_UNKNOWN, std::nullopt},
    };
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN) GTEST_SKIP() << "the table is of little-endian formats";
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetPixelFormatName(c.format));
        EXPECT_EQ(engine::SurfaceByteOrder(c.format), c.order);
        if (!c.order) continue;
        // What SDL itself stores for a colour in that format, byte by byte.
        SDL_PixelFormat* format = SDL_AllocFormat(c.format);
        ASSERT_NE(format, nullptr);
        const Uint32 pixel = SDL_MapRGBA(format, 10, 20, 30, 255);
        SDL_FreeFormat(format);
        std::array<std::uint8_t, 4> bytes{};
        std::memcpy(bytes.data(), &pixel, 4);
        const std::array<std::uint8_t, 3> rgb = *c.order == PixelOrder::Rgba
                                                    ? std::array<std::uint8_t, 3>{10, 20, 30}
                                                    : std::array<std::uint8_t, 3>{30, 20, 10};
        EXPECT_EQ(bytes[0], rgb[0]);
        EXPECT_EQ(bytes[1], rgb[1]);
        EXPECT_EQ(bytes[2], rgb[2]);
    }
}

}  // namespace
