/*
 * Builds two pictures from a finished set of assets. ContactSheet rasterizes at once: it walks the
 * list from Named, fits each image into a grid cell and writes its label below. SampleBoardFrame
 * paints nothing itself; it returns a draw list whose commands are queued back to front, with
 * positions given in 720-wide reference pixels and scaled to the requested width. Both only read
 * the assets.
 */
#include "art/preview.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "art/palette.h"
#include "render/raster.h"

namespace art {

namespace {

using engine::DrawCommand;

// The order here is the order on the sheet, and an image shows up there only if it is listed. The
// strings serve as labels.
std::vector<std::pair<std::string, ImagePtr>> Named(const Assets& a) {
    std::vector<std::pair<std::string, ImagePtr>> v = {
        {"background", a.background},
        {"icon", a.icon},
        {"dot", a.dot},
        {"dot_selected", a.dot_selected},
        {"marker_start", a.marker_start},
        {"marker_key", a.marker_key},
        {"spark", a.spark},
        {"finger", a.finger},
        {"star", a.star},
        {"star_empty", a.star_empty},
        {"crown", a.crown},
        {"lock", a.lock},
        {"cell", a.cell},
        {"cell_locked", a.cell_locked},
        {"button_round", a.button_round},
        {"toggle_on", a.toggle_on},
        {"toggle_off", a.toggle_off},
        {"spinner", a.spinner},
        {"icon_play", a.icon_play},
        {"icon_back", a.icon_back},
        {"icon_restart", a.icon_restart},
        {"icon_hint", a.icon_hint},
        {"icon_key", a.icon_key},
        {"icon_settings", a.icon_settings},
        {"icon_rules", a.icon_rules},
        {"icon_store", a.icon_store},
        {"icon_leaderboard", a.icon_leaderboard},
        {"icon_share", a.icon_share},
        {"icon_rate", a.icon_rate},
        {"icon_sound_on", a.icon_sound_on},
        {"icon_sound_off", a.icon_sound_off},
        {"icon_music_on", a.icon_music_on},
        {"icon_music_off", a.icon_music_off},
        {"icon_ok", a.icon_ok},
        {"icon_close", a.icon_close},
        {"icon_video", a.icon_video},
        {"icon_vibration", a.icon_vibration},
    };
    // Labels the ten digit images "digit 0" to "digit 9"; the digits array must hold at least ten
    // entries.
    for (int d = 0; d < 10; ++d) v.push_back({"digit " + std::to_string(d), a.digits[d]});
    return v;
}

// Turns a centre into the top-left rectangle that drawing needs: centre (360, 430) with size 120
// gives x 300, y 370.
Rect Around(Vec2 c, float size) {
    return {c.x - size / 2, c.y - size / 2, size, size};
}

}  // namespace

engine::Image ContactSheet(const Assets& assets) {
    const auto items = Named(assets);
    const int cols = 8, cell = 140, label = 22;
    // Rounds up so that a partly filled last row still gets its space: 47 items in 8 columns give
    // 54 / 8 = 6 rows, and a sheet of 1120 by 972.
    const int rows = (static_cast<int>(items.size()) + cols - 1) / cols;
    engine::Image sheet(cols * cell, rows * (cell + label));
    Painter c(sheet);
    c.FillVerticalGradient(palette::kBackgroundTop, palette::kBackgroundBottom);
    for (size_t i = 0; i < items.size(); ++i) {
        const float x = static_cast<float>((i % cols) * cell);
        const float y = static_cast<float>((i / cols) * (cell + label));
        const ImagePtr& img = items[i].second;
        // A missing image leaves its cell blank and unlabelled. Positions come from the index, so
        // later items don't shift, and the divisions below never see an absent image.
        if (!img || img->Empty()) continue;
        // Fit into the cell, keeping the aspect ratio.
        const float box = cell - 16.0f;
        // The tighter side decides, and small images are enlarged too. With a box of 124, a 450 by
        // 800 image gets 0.155 and becomes 69.75 by 124.
        const float s = std::min(box / img->width, box / img->height);
        const float w = img->width * s, h = img->height * s;
        c.StrokeRoundRect({x + 4, y + 4, cell - 8.0f, cell - 8.0f}, 10, 1, Color{1, 1, 1, 0.08f});
        c.BlitScaled(*img, {x + (cell - w) / 2, y + (cell - h) / 2, w, h}, {1, 1, 1, 1});
        c.DrawText(items[i].first, {x, y + cell - 2.0f, static_cast<float>(cell), label + 0.0f}, 13,
                   palette::kTextMuted);
    }
    return sheet;
}

engine::DrawList SampleBoardFrame(const Assets& a, int width, int height) {
    engine::DrawList list;
    list.width = width;
    list.height = height;
    list.clear = palette::kClear;
    list.background = a.background;
    // Vertical positions use this width-based factor as well, so height has no effect on the
    // layout. The default 450 by 800 gives 0.625 and matches the reference shape; a shorter frame
    // could lose the bottom buttons.
    const float k = width / 720.0f;  // reference pixels to window pixels
    auto& cmds = list.commands;

    // Top bar: level title, clock, star balance.
    cmds.push_back(DrawCommand::Text("Level 1", {0, 40 * k, static_cast<float>(width), 80 * k},
                                     palette::kTitleSize * k, palette::kText, true));
    cmds.push_back(DrawCommand::Text("00:07", {0, 112 * k, static_cast<float>(width), 50 * k},
                                     palette::kBodySize * k, palette::kTextMuted));
    // A corner of 36 is half the height of 72, which makes the ends fully round.
    cmds.push_back(DrawCommand::RoundRect({width - 190 * k, 44 * k, 160 * k, 72 * k}, 36 * k,
                                          palette::kPanel, palette::kPanelBorder,
                                          palette::kPanelBorderWidth * k));
    cmds.push_back(DrawCommand::Image(a.star, Around({width - 146 * k, 80 * k}, 58 * k)));
    cmds.push_back(DrawCommand::Text("10", {width - 112 * k, 44 * k, 70 * k, 72 * k},
                                     palette::kBodySize * k, palette::kText, true,
                                     engine::TextAlign::Left));

    // The board: a triangle, the stroke from dot 0 to dot 1 and on towards dot 2.
    const Vec2 d0{360 * k, 430 * k}, d1{150 * k, 800 * k}, d2{570 * k, 800 * k};
    // The first dot is repeated at the end to close the triangle.
    cmds.push_back(
        DrawCommand::Line({d0, d1, d2, d0}, palette::kFigureLineWidth * k, palette::kFigureLine));
    // Shared by the stroke's last point and the finger image, so that the two stay together.
    const Vec2 free_end{400 * k, 760 * k};
    cmds.push_back(DrawCommand::Line({d0, d1, free_end}, palette::kStrokeWidth * k,
                                     palette::kStroke, palette::kStrokeGlow * k));
    const float dot = 120 * k;
    cmds.push_back(DrawCommand::Image(a.dot_selected, Around(d0, dot)));
    cmds.push_back(DrawCommand::Image(a.dot_selected, Around(d1, dot)));
    cmds.push_back(DrawCommand::Image(a.dot, Around(d2, dot)));
    // At 1.25 times the dot's size, the dashed ring's radius is about 0.54 of the dot image, clear
    // of the dot's own ring at 0.36.
    cmds.push_back(DrawCommand::Image(a.marker_key, Around(d2, dot * 1.25f), {1, 1, 1, 0.95f}));
    cmds.push_back(DrawCommand::Image(a.spark, Around(d1, dot * 1.05f), {1, 1, 1, 0.9f}, 15));
    cmds.push_back(DrawCommand::Image(a.finger, Around(free_end, dot * 0.9f)));

    // In-play buttons along the bottom.
    const ImagePtr icons[4] = {a.icon_back, a.icon_restart, a.icon_hint, a.icon_key};
    for (int i = 0; i < 4; ++i) {
        // Centres fall at x 120, 280, 440 and 600, so the row is symmetric in the 720 width, with
        // gaps of 40 between the 120-wide buttons.
        const Vec2 c{(120 + i * 160) * k, 1140 * k};
        cmds.push_back(DrawCommand::Image(a.button_round, Around(c, 120 * k)));
        // The icon is white, so the tint sets its colour; it goes after the button to lie on top.
        cmds.push_back(DrawCommand::Image(icons[i], Around(c, 64 * k), palette::kText));
    }
    return list;
}

}  // namespace art
