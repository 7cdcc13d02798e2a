#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The byte order of a 32-bit pixel in memory. Images are RGBA; a frame may be drawn in BGRA,
// the order of the usual desktop window surface, so it needs no conversion to be shown.
enum class PixelOrder { Rgba, Bgra };

// Straight (non-premultiplied) RGBA8 pixels, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::string name;
    // Memory of width x height pixels in packed rows, not owned, that the image's pixels are
    // instead of `rgba` (a frame drawn straight into a window surface); copies share it.
    std::uint8_t* outside = nullptr;

    Image() = default;
    // Value-initialised: zeros become one block fill, where a given fill byte stays a byte loop
    // if the constructor is not inlined (the browser build).
    Image(int w, int h, std::string n = {})
        : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4), name(std::move(n)) {}

    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* Pixels() { return outside ? outside : rgba.data(); }
    const std::uint8_t* Pixels() const { return outside ? outside : rgba.data(); }
    std::uint8_t* At(int x, int y) { return Pixels() + (static_cast<size_t>(y) * width + x) * 4; }
    const std::uint8_t* At(int x, int y) const {
        return Pixels() + (static_cast<size_t>(y) * width + x) * 4;
    }
};

using ImagePtr = std::shared_ptr<const Image>;

}  // namespace engine
