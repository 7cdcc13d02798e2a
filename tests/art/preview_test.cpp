#include "art/preview.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "art/assets.h"
#include "art/palette.h"
#include "support/pixels.h"
#include "engine/png.h"
#include "render/draw_list_raster.h"

namespace {

using test::Px;

// Set UNBROKEN_ART_PREVIEW_DIR to a folder to get the sheet and the frame as PNG files.
void MaybeWrite(const char* name, const engine::Image& img) {
    const char* dir = std::getenv("UNBROKEN_ART_PREVIEW_DIR");
    if (!dir || !*dir) return;
    EXPECT_EQ(engine::WritePng(std::string(dir) + "/" + name, img), "");
}

TEST(Preview, SampleFrameShowsTheBoardInItsColours) {
    const auto assets = art::BuildAssets();
    const engine::DrawList list = art::SampleBoardFrame(*assets, 450, 800);
    const engine::Image frame = engine::RasterizeDrawList(list);
    ASSERT_EQ(frame.width, 450);
    ASSERT_EQ(frame.height, 800);
    MaybeWrite("sample_frame.png", frame);

    // The stroke between dot 0 and dot 1 is warm: red well above blue.
    const auto stroke = Px(frame, (225 + 94) / 2, (269 + 500) / 2);
    EXPECT_GT(stroke[0], 200);
    EXPECT_LT(stroke[2], 150);
    // The unselected dot's ring is near white; the background is dark blue.
    const auto ring = Px(frame, 356, 500 - 24);
    EXPECT_GT(ring[0] + ring[1] + ring[2], 3 * 180);
    const auto bg = Px(frame, 20, 400);
    EXPECT_LT(bg[0], 80);
    EXPECT_GT(bg[2], bg[0]);
}

TEST(Preview, ContactSheetHoldsEveryAsset) {
    const auto assets = art::BuildAssets();
    const engine::Image sheet = art::ContactSheet(*assets);
    EXPECT_FALSE(sheet.Empty());
    MaybeWrite("contact_sheet.png", sheet);
    EXPECT_FALSE(engine::EncodePng(sheet).empty());
}

}  // namespace
