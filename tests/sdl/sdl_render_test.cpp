#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/draw_list.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/ttf_text.h"
#include "render/draw_list_raster.h"
#include "sdl/sdl_fixture.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;
using engine::Vec2;
using sdl_test::Offscreen;
using test::Rgb;

DrawList Synthetic(int w, int h) {
    DrawList list;
    list.width = w;
    list.height = h;
    list.clear = Color::Rgb(0x102040);
    list.commands.push_back(
        DrawCommand::Line({{10, 150}, {60, 120}, {110, 150}}, 6, Color::Rgb(0xffb040), 4));
    list.commands.push_back(DrawCommand::Disc({30, 40}, 12, Color::Rgb(0xff0000)));
    list.commands.push_back(DrawCommand::RoundRect({70, 20, 40, 40}, 8, Color::Rgb(0x00ff00)));
    list.commands.push_back(DrawCommand::Text("Level 1", {0, 170, static_cast<float>(w), 26}, 20,
                                              Color::Rgb(0xffffff)));
    return list;
}

TEST(SdlRender, OffscreenFrameShowsExactlyOurRasterisedPixels) {
    Offscreen screen(120, 200);
    ASSERT_TRUE(screen.ok()) << screen.error;
    const DrawList list = Synthetic(120, 200);
    screen.platform->Present(list);
    const engine::Image shown = screen.platform->Snapshot();
    ASSERT_EQ(shown.width, 120);
    ASSERT_EQ(shown.height, 200);

    // Pixel facts first, so a mix-up of channels reads plainly.
    EXPECT_EQ(Rgb(shown, 30, 40), (std::array<int, 3>{255, 0, 0})) << "disc centre";
    EXPECT_EQ(Rgb(shown, 90, 40), (std::array<int, 3>{0, 255, 0})) << "panel centre";
    EXPECT_EQ(Rgb(shown, 35, 135), (std::array<int, 3>{255, 176, 64})) << "on the stroke";
    EXPECT_EQ(Rgb(shown, 2, 2), (std::array<int, 3>{16, 32, 64})) << "clear colour";
    EXPECT_NE(Rgb(shown, 35, 128), Rgb(shown, 2, 2)) << "the glow reaches beyond the line";

    const engine::Image expected = engine::RasterizeDrawList(list);
    int differing = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 120; ++x)
            if (Rgb(shown, x, y) != Rgb(expected, x, y)) ++differing;
    EXPECT_EQ(differing, 0);
}

TEST(SdlRender, UpdatingOnlyTheChangedPartsKeepsTheWindowRight) {
    engine::FrameRasterizer rasterizer(engine::FrameRasterizer::Options{.only_changed = true});
    engine::SdlOptions options;
    options.offscreen = true;
    options.width = 120;
    options.height = 200;
    options.rasterize = [&](const DrawList& l) -> const engine::Image& {
        return rasterizer.Rasterize(l);
    };
    std::vector<engine::FrameBox> told;
    options.changed = [&] {
        told.clear();
        for (const auto& b : rasterizer.changed()) told.push_back({b.x0, b.y0, b.x1, b.y1});
        return told;
    };
    auto made = engine::SdlPlatform::Create(options);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<engine::SdlPlatform>>(made));
    auto& platform = *std::get<std::unique_ptr<engine::SdlPlatform>>(made);
    DrawList list = Synthetic(120, 200);
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        list.commands[1].center.x = 30.0f + 9 * frame;  // the disc slides
        platform.Present(list);
        if (frame > 0) {
            ASSERT_FALSE(told.empty());
            EXPECT_LT(told.front().x1 - told.front().x0, 120) << "only a part was updated";
        }
        const engine::Image shown = platform.Snapshot();
        const engine::Image expected = engine::RasterizeDrawList(list);
        int differing = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 120; ++x)
                if (Rgb(shown, x, y) != Rgb(expected, x, y)) ++differing;
        EXPECT_EQ(differing, 0);
    }
}

TEST(SdlRender, SmallerFrameThanTargetIsStretchedOverIt) {
    Offscreen screen(120, 200);
    ASSERT_TRUE(screen.ok()) << screen.error;
    DrawList list;
    list.width = 60;  // a frame made before a resize reached the engine
    list.height = 100;
    list.clear = Color::Rgb(0x00ff00);
    screen.platform->Present(list);
    const engine::Image shown = screen.platform->Snapshot();
    EXPECT_EQ(Rgb(shown, 119, 199), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(Rgb(shown, 0, 0), (std::array<int, 3>{0, 255, 0}));
}

TEST(SdlRender, ToastOverlaysTheFrameWithoutTouchingTheGamesPixels) {
    Offscreen screen(200, 300);
    ASSERT_TRUE(screen.ok()) << screen.error;
    DrawList list;
    list.width = 200;
    list.height = 300;
    list.clear = Color::Rgb(0x000000);
    screen.platform->ShowToast("Copied");
    screen.platform->Present(list);
    const engine::Image shown = screen.platform->Snapshot();
    int lit_low = 0, lit_high = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 200; ++x)
            if (Rgb(shown, x, y) != (std::array<int, 3>{0, 0, 0})) (y > 200 ? lit_low : lit_high)++;
    EXPECT_GT(lit_low, 50) << "the toast sits near the bottom";
    EXPECT_EQ(lit_high, 0);
}

// A real window on SDL's dummy video driver, which has no GPU: the frames must take the
// window-surface path and still show exactly our pixels, whatever the surface's format.
class SdlWindowWithoutGpu : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) saved_ = std::string(old);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine::SdlOptions options;
        options.width = 180;  // the smallest window allowed
        options.height = 320;
        options.mute = true;
        options.rasterize = [this](const DrawList& list) -> const engine::Image& {
            return rasterizer_.Rasterize(list);
        };
        Wire(options);
        auto made = engine::SdlPlatform::Create(options);
        if (auto* err = std::get_if<std::string>(&made))
            error_ = *err;
        else
            platform_ = std::move(std::get<std::unique_ptr<engine::SdlPlatform>>(made));
    }
    // How the window is handed its frames, when not as above.
    virtual void Wire(engine::SdlOptions& /*options*/) {}
    void TearDown() override {
        platform_.reset();
        if (saved_)
            setenv("SDL_VIDEODRIVER", saved_->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }

    engine::FrameRasterizer rasterizer_;
    std::unique_ptr<engine::SdlPlatform> platform_;
    std::string error_;
    std::optional<std::string> saved_;
};

TEST_F(SdlWindowWithoutGpu, FramesGoStraightIntoTheWindowSurface) {
    ASSERT_TRUE(platform_) << error_;
    EXPECT_TRUE(platform_->drawsToWindowSurface());
    EXPECT_FALSE(platform_->vsync()) << "without a renderer the loop must sleep to the rate";

    DrawList list = Synthetic(180, 320);
    platform_->Present(list);
    engine::Image shown = platform_->Snapshot();
    ASSERT_EQ(shown.width, 180);
    ASSERT_EQ(shown.height, 320);
    EXPECT_EQ(Rgb(shown, 30, 40), (std::array<int, 3>{255, 0, 0})) << "disc centre";
    EXPECT_EQ(Rgb(shown, 90, 40), (std::array<int, 3>{0, 255, 0})) << "panel centre";
    const engine::Image expected = engine::RasterizeDrawList(list);
    int differing = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 180; ++x)
            if (Rgb(shown, x, y) != Rgb(expected, x, y)) ++differing;
    EXPECT_EQ(differing, 0);

    // The next frame replaces the last one; a frame of another size is stretched over the
    // window until the engine catches up with a resize.
    DrawList small;
    small.width = 90;
    small.height = 160;
    small.clear = Color::Rgb(0x0000ff);
    platform_->Present(small);
    shown = platform_->Snapshot();
    EXPECT_EQ(Rgb(shown, 30, 40), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(Rgb(shown, 179, 319), (std::array<int, 3>{0, 0, 255}));
}

// Wired as the game wires it: only the changed parts shown, frames asked for in the surface's
// own order (the dummy driver's surface is XRGB8888, so BGRA bytes) and copied in as they are.
class SdlWindowSurfaceInItsOrder : public SdlWindowWithoutGpu {
  protected:
    void Wire(engine::SdlOptions& options) override {
        options.rasterize = [this](const DrawList& list) -> const engine::Image& {
            return ordered_.Rasterize(list);
        };
        options.changed = [this] {
            std::vector<engine::FrameBox> boxes;
            for (const auto& b : ordered_.changed()) boxes.push_back({b.x0, b.y0, b.x1, b.y1});
            return boxes;
        };
        options.order = [this](engine::PixelOrder order) { return ordered_.SetOrder(order); };
    }

    // Pixels of the window unlike the list drawn from nothing, in its first `rows` rows (all
    // without): the part above the toast must hold exactly our pixels.
    int Differing(const engine::Image& shown, const DrawList& list, int rows = -1) {
        const engine::Image expected = engine::RasterizeDrawList(list);
        int differing = 0;
        for (int y = 0; y < (rows < 0 ? expected.height : rows); ++y)
            for (int x = 0; x < expected.width; ++x)
                if (Rgb(shown, x, y) != Rgb(expected, x, y)) ++differing;
        return differing;
    }

    engine::FrameRasterizer ordered_{engine::FrameRasterizer::Options{.only_changed = true}};
};

TEST_F(SdlWindowSurfaceInItsOrder, FramesInTheSurfacesOrderShowExactlyOurPixels) {
    ASSERT_TRUE(platform_) << error_;
    ASSERT_TRUE(platform_->drawsToWindowSurface());
    DrawList list = Synthetic(180, 320);
    platform_->Present(list);
    EXPECT_EQ(ordered_.order(), engine::PixelOrder::Bgra);
    engine::Image shown = platform_->Snapshot();
    ASSERT_EQ(shown.width, 180);
    ASSERT_EQ(shown.height, 320);
    EXPECT_EQ(Rgb(shown, 30, 40), (std::array<int, 3>{255, 0, 0})) << "disc centre";
    EXPECT_EQ(Rgb(shown, 90, 40), (std::array<int, 3>{0, 255, 0})) << "panel centre";
    EXPECT_EQ(Differing(shown, list), 0);

    // Only the part around the moved disc is copied in.
    list.commands[1].center = {40, 60};
    platform_->Present(list);
    ASSERT_FALSE(ordered_.changed().empty());
    EXPECT_LT(ordered_.changed()[0].x1 - ordered_.changed()[0].x0, 60);
    shown = platform_->Snapshot();
    EXPECT_EQ(Rgb(shown, 40, 60), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Differing(shown, list), 0);

    // A toast goes on a copy of the frame, drawn in RGBA: the game's colours stay as they are.
    platform_->ShowToast("Copied");
    list.commands[1].center = {30, 40};
    platform_->Present(list);
    shown = platform_->Snapshot();
    EXPECT_EQ(Rgb(shown, 30, 40), (std::array<int, 3>{255, 0, 0})) << "disc centre";
    EXPECT_EQ(Rgb(shown, 90, 40), (std::array<int, 3>{0, 255, 0})) << "panel centre";
    EXPECT_EQ(Differing(shown, list, 200), 0) << "above the toast";
    EXPECT_GT(Differing(shown, list), 50) << "the toast is shown";

    // A frame of another size is stretched over the window from its own order.
    DrawList small;
    small.width = 90;
    small.height = 160;
    small.clear = Color::Rgb(0x0000ff);
    platform_->Present(small);
    shown = platform_->Snapshot();
    EXPECT_EQ(Rgb(shown, 30, 40), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(Rgb(shown, 179, 319), (std::array<int, 3>{0, 0, 255}));
}

// Wired as the game wires it now: frames drawn straight into the window surface, no frame
// buffer of the rasteriser's own.
class SdlWindowSurfaceDrawnInto : public SdlWindowSurfaceInItsOrder {
  protected:
    void Wire(engine::SdlOptions& options) override {
        SdlWindowSurfaceInItsOrder::Wire(options);
        options.rasterize = [this](const DrawList& list) -> const engine::Image& {
            const engine::Image& frame = ordered_.Rasterize(list);
            in_place_ = frame.rgba.empty() && frame.outside;
            return frame;
        };
        options.drawInto = [this](std::uint8_t* pixels, int w, int h) {
            ordered_.SetTarget(pixels, w, h);
        };
        options.touched = [this](const engine::FrameBox& b) {
            touched_.push_back(b);
            ordered_.Touched({b.x0, b.y0, b.x1, b.y1});
        };
    }
    bool in_place_ = false;
    std::vector<engine::FrameBox> touched_;
};

TEST_F(SdlWindowSurfaceDrawnInto, FramesDrawnIntoTheSurfaceShowExactlyOurPixels) {
    ASSERT_TRUE(platform_) << error_;
    ASSERT_TRUE(platform_->drawsToWindowSurface());
    DrawList list = Synthetic(180, 320);
    platform_->Present(list);
    EXPECT_TRUE(in_place_) << "drawn into the surface itself";
    EXPECT_EQ(Differing(platform_->Snapshot(), list), 0);

    list.commands[1].center = {40, 60};
    platform_->Present(list);
    EXPECT_TRUE(in_place_);
    ASSERT_FALSE(ordered_.changed().empty());
    EXPECT_LT(ordered_.changed()[0].x1 - ordered_.changed()[0].x0, 60);
    EXPECT_EQ(Differing(platform_->Snapshot(), list), 0);

    // The toast goes on in place, in the game's colours, and its box is told to the rasteriser.
    platform_->ShowToast("Copied");
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        list.commands[1].center = {30.0f + 10 * frame, 40};
        platform_->Present(list);
        EXPECT_TRUE(in_place_);
        const engine::Image shown = platform_->Snapshot();
        EXPECT_EQ(Rgb(shown, 90, 40), (std::array<int, 3>{0, 255, 0})) << "panel centre";
        EXPECT_EQ(Differing(shown, list, 200), 0) << "above the toast";
        EXPECT_GT(Differing(shown, list), 50) << "the toast is shown";
        ASSERT_EQ(touched_.size(), static_cast<size_t>(frame + 1));
        EXPECT_GT(touched_.back().y0, 200) << "only the toast's box is told";
    }

    // A frame of another size goes through the rasteriser's own buffer, stretched; the next one
    // of the window's size is drawn whole into the surface again.
    DrawList small;
    small.width = 90;
    small.height = 160;
    small.clear = Color::Rgb(0x0000ff);
    platform_->Present(small);
    EXPECT_FALSE(in_place_);
    EXPECT_EQ(Rgb(platform_->Snapshot(), 179, 319), (std::array<int, 3>{0, 0, 255}));
    list.commands[1].center = {50, 50};
    platform_->Present(list);
    EXPECT_TRUE(in_place_);
    const engine::Image shown = platform_->Snapshot();
    EXPECT_EQ(Differing(shown, list, 200), 0) << "above the toast";
}

TEST(SdlText, FontconfigFindsASansFontAndTextStaysInItsRect) {
    const std::string file = engine::FindFontFile("DejaVu Sans");
    ASSERT_FALSE(file.empty());
    engine::TtfText ttf;
    ASSERT_EQ(ttf.error(), "");
    engine::Image img(160, 60);
    const DrawCommand text = DrawCommand::Text("A long label that cannot fit", {20, 10, 100, 30},
                                               22, Color::Rgb(0xffffff));
    ttf.Draw(text, img);
    int inside = 0, outside = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.At(x, y)[3] > 0)
                (text.rect.Contains({x + 0.5f, y + 0.5f}) ? inside : outside)++;
    EXPECT_GT(inside, 80);
    EXPECT_EQ(outside, 0);
}

bool Mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(library) != std::string::npos) return true;
    return false;
}

// Most runs draw text with our own rasteriser: the fallback's libraries (and theirs) are loaded
// when it is made, not with the program. A fresh process, so no earlier test has loaded them.
TEST(SdlTextDeathTest, ItsLibrariesAreLoadedOnlyWhenTheFallbackIsMade) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool before =
                Mapped("libSDL2_ttf") || Mapped("libfontconfig") || Mapped("libharfbuzz");
            const engine::TtfText ttf;
            const bool after = Mapped("libSDL2_ttf") && Mapped("libfontconfig");
            std::exit(!before && after && ttf.error().empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
