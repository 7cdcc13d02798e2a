/*
 * Compares a format's channel masks with the RGBA and BGRA byte positions, so that a match means
 * the pixels can be copied without conversion.
 */
#include "platform/sdl/surface_order.h"

#include <SDL.h>

namespace engine {

std::optional<PixelOrder> SurfaceByteOrder(std::uint32_t sdl_format) {
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (SDL_ISPIXELFORMAT_FOURCC(sdl_format) ||
        SDL_PixelFormatEnumToMasks(sdl_format, &bpp, &r, &g, &b, &a) != SDL_TRUE || bpp != 32 ||
        SDL_BYTESPERPIXEL(sdl_format) != 4)
        return std::nullopt;
    // The mask of the byte at `offset` in memory.
    auto byte = [](int offset) -> Uint32 {
        // On a little-endian machine ARGB8888 has blue (0xFF) at byte 0 and red (0xFF0000) at byte
        // 2, so it gives Bgra.
        return SDL_BYTEORDER == SDL_LIL_ENDIAN ? 0xFFu << (8 * offset)
                                               : 0xFFu << (8 * (3 - offset));
    };
    if (g != byte(1) || (a != 0 && a != byte(3))) return std::nullopt;
    if (r == byte(0) && b == byte(2)) return PixelOrder::Rgba;
    if (b == byte(0) && r == byte(2)) return PixelOrder::Bgra;
    return std::nullopt;
}

}  // namespace engine
