/*
 * Draws levels as a grid of fixed-size cells and saves the picture as a PNG. RenderLevelsSheet
 * sizes the image from the level count, has all scores measured, then draws cell by cell on the
 * calling thread, so only the measuring runs in parallel. A level's index also picks its score and
 * its place in the grid.
 */
#include "app/levels_sheet.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>
#include <thread>

#include "art/palette.h"
#include "core/basic_stuff.h"
#include "core/level_difficulty.h"
#include "core/stroke_rules.h"
#include "engine/png.h"
#include "render/raster.h"

namespace app {

namespace {

constexpr int kColumns = 8;
constexpr int kCellW = 210;
constexpr int kCellH = 250;
constexpr float kLabelH = 64;
// At this scale the 5 by 6.1 unit board takes 140 by 170.8 pixels, just inside the 172 pixels of
// height DrawCell leaves it.
constexpr float kPixelsPerUnit = 28;
// The board's world area: every built-in dot lies inside it.
constexpr float kMinX = -2.5f, kMaxX = 2.5f, kMinY = -3.3f, kMaxY = 2.8f;

// Scores of every level, measured on a few threads: measuring is most of the drawing's time,
// and each level's score depends on that level alone.
std::vector<std::optional<core::Difficulty>> MeasureAll(
    const std::vector<core::LevelData>& levels) {
    std::vector<std::optional<core::Difficulty>> scores(levels.size());
    // hardware_concurrency may return 0 when the count is unknown; the clamp then leaves one
    // worker, the calling thread.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    for (unsigned w = 1; w < workers; ++w)
        threads.emplace_back([&, w] {
            // With 4 workers, worker 1 measures levels 1, 5, 9 and so on. No two threads write the
            // same element and the vector keeps its size, so no lock is needed.
            for (size_t i = w; i < levels.size(); i += workers)
                scores[i] = core::MeasureDifficulty(levels[i]);
        });
    for (size_t i = 0; i < levels.size(); i += workers)
        scores[i] = core::MeasureDifficulty(levels[i]);
    // The threads use this function's locals by reference, so they must end before it returns.
    for (auto& t : threads) t.join();
    return scores;
}

void DrawCell(engine::Image& img, const core::LevelData& level,
              const std::optional<core::Difficulty>& difficulty, float x0, float y0) {
    using engine::Vec2;
    art::FillRoundRect(img, {x0 + 6, y0 + 6, kCellW - 12.0f, kCellH - 12.0f}, 18,
                       engine::Color::Rgb(0x1B2253, 0.75f));
    art::DrawText(img, std::to_string(level.number), {x0, y0 + 8, float(kCellW), kLabelH - 6}, 22,
                  engine::Color::Rgb(0xF3F5FC), engine::TextAlign::Center, true);
    if (const auto& d = difficulty) {
        char score[32];
        std::snprintf(score, sizeof score, "%.1f", d->score);
        art::DrawText(img, score, {x0, y0 + 46, float(kCellW), 18}, 15,
                      engine::Color::Rgb(0xA4ADC8), engine::TextAlign::Center, false);
    }

    // World y grows upwards; the cell's pixels grow downwards.
    const float area_h = kCellH - kLabelH - 14;
    const float cx = x0 + kCellW / 2.0f - (kMinX + kMaxX) / 2 * kPixelsPerUnit;
    // Centres the world area under the label: y 2.8 lands at y0 + 64.6 and y -3.3 at y0 + 235.4.
    const float cy = y0 + kLabelH + area_h / 2 + (kMinY + kMaxY) / 2 * kPixelsPerUnit;
    auto to_px = [&](Vec2 p) { return Vec2{cx + p.x * kPixelsPerUnit, cy - p.y * kPixelsPerUnit}; };

    const int n = static_cast<int>(level.dots.size());
    for (const auto& code : level.edges) {
        int a = 0, b = 0;
        // An unreadable code, or one past the last dot, is skipped and the rest of the figure
        // still drawn.
        if (!core::ReadEdgeCode(code, a, b) || a >= n || b >= n) continue;
        art::DrawLine(img, to_px(level.dots[a]), to_px(level.dots[b]), 3.5f,
                      engine::Color::Rgb(0xA4ADC8, 0.85f));
    }
    // The start is the first dot of the first edge. A failed read puts it back to -1, which
    // matches no dot.
    int start = -1, second = -1;
    if (!level.edges.empty() && !core::ReadEdgeCode(level.edges.front(), start, second)) start = -1;
    for (int d = 0; d < n; ++d) {
        const Vec2 p = to_px(level.dots[d]);
        if (d == start) {
            art::FillDisc(img, p, 9, art::palette::kMarkerStart);
            art::StrokeRing(img, p, 9, 2.5f, art::palette::kDotRing);
        } else {
            art::FillDisc(img, p, 6, art::palette::kDotCore);
            art::StrokeRing(img, p, 6, 2.5f, art::palette::kDotRing);
        }
    }
}

}  // namespace

engine::Image RenderLevelsSheet(const std::vector<core::LevelData>& levels) {
    // At least 1, so an empty list still gives one row of background; the division rounds up, so 9
    // levels take 2 rows.
    const int count = std::max<int>(1, static_cast<int>(levels.size()));
    const int rows = (count + kColumns - 1) / kColumns;
    engine::Image img(kColumns * kCellW, rows * kCellH, "levels sheet");
    art::FillVerticalGradient(img, art::palette::kBackgroundTop, art::palette::kBackgroundBottom);
    const auto scores = MeasureAll(levels);
    for (size_t i = 0; i < levels.size(); ++i) {
        const size_t column = i % kColumns, row = i / kColumns;
        DrawCell(img, levels[i], scores[i], float(column) * kCellW, float(row) * kCellH);
    }
    return img;
}

int WriteLevelsSheet(const std::string& path, std::ostream& out, std::ostream& err) {
    const auto levels = core::CatalogueLevels();
    const std::string error =
        engine::WritePng(path, RenderLevelsSheet(levels), engine::PngCompression::Fast);
    if (!error.empty()) {
        err << "unbroken: " << error << '\n';
        return 1;
    }
    out << "wrote " << levels.size() << " levels to " << path << '\n';
    return 0;
}

}  // namespace app
