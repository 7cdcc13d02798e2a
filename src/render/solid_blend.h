#pragma once

#include <array>
#include <cstdint>

#include "render/raster.h"

namespace art {

// BlendOver of one colour, many times. At full coverage the result on an opaque pixel depends
// on each channel alone, so a table of 256 bytes per channel, worked out by BlendOver itself,
// gives its very bytes in integers; on a clear pixel the result is one fixed pixel. The table
// is made once enough pixels need it to pay for itself.
class SolidBlend {
  public:
    explicit SolidBlend(Color color) : color_(color) {
        onto_clear_ = {0, 0, 0, 0};
        BlendOver(onto_clear_.data(), color_, 1.0f);
        visible_ = color_.a > 0;  // else BlendOver leaves every pixel as it is
        solid_ = color_.a >= 1;   // then it covers every pixel with the same one
    }

    // The same as BlendOver(d, color, coverage).
    void Blend(std::uint8_t* d, float coverage) {
        if (coverage >= 1.0f && visible_) {
            if (d[3] == 0 || solid_) {
                d[0] = onto_clear_[0], d[1] = onto_clear_[1], d[2] = onto_clear_[2];
                d[3] = onto_clear_[3];
                return;
            }
            if (d[3] == 255) {
                if (!table_ready_ && ++full_ >= kTableAfter) MakeTable();
                if (table_ready_) {
                    d[0] = table_[0][d[0]], d[1] = table_[1][d[1]], d[2] = table_[2][d[2]];
                    return;
                }
            }
        }
        BlendOver(d, color_, coverage);
    }

  private:
    // Roughly the table's cost in pixels blended the float way.
    static constexpr int kTableAfter = 192;

    void MakeTable() {
        for (int v = 0; v < 256; ++v) {
            const auto b = static_cast<std::uint8_t>(v);
            std::uint8_t px[4] = {b, b, b, 255};
            BlendOver(px, color_, 1.0f);
            table_[0][v] = px[0], table_[1][v] = px[1], table_[2][v] = px[2];
        }
        table_ready_ = true;
    }

    Color color_;
    std::array<std::uint8_t, 4> onto_clear_{};
    bool visible_ = false, solid_ = false;
    bool table_ready_ = false;
    int full_ = 0;
    std::array<std::array<std::uint8_t, 256>, 3> table_{};
};

}  // namespace art
