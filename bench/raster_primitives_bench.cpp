// The painter's primitives on a full 1080x1920 frame, each fast path beside the per-pixel
// arithmetic it must match.
#include <benchmark/benchmark.h>

#include "art/palette.h"
#include "art/sprites.h"
#include "render/raster.h"
#include "render/raster_reference.h"

namespace {

constexpr int kW = 1080, kH = 1920;

void BM_GradientFill(benchmark::State& state) {
    engine::Image img(kW, kH);
    art::Painter canvas(img);
    for (auto _ : state) {
        canvas.FillVerticalGradient(art::palette::kBackgroundTop, art::palette::kBackgroundBottom);
        benchmark::DoNotOptimize(img.rgba.data());
    }
}
BENCHMARK(BM_GradientFill)->Unit(benchmark::kMillisecond);

void BM_GradientFillPerPixel(benchmark::State& state) {
    engine::Image img(kW, kH);
    art::Painter canvas(img);
    for (auto _ : state) {
        art::reference::FillVerticalGradient(canvas, art::palette::kBackgroundTop,
                                             art::palette::kBackgroundBottom, true);
        benchmark::DoNotOptimize(img.rgba.data());
    }
}
BENCHMARK(BM_GradientFillPerPixel)->Unit(benchmark::kMillisecond);

// The background sprite stretched over the frame: the upright path, then the rotated one
// (turned by nothing a float can show) that works every pixel out in full.
void BM_BackgroundStretch(benchmark::State& state) {
    const float rotation = state.range(0) ? 1e-30f : 0.0f;
    const auto background = art::MakeBackground();
    engine::Image img(kW, kH);
    art::Painter canvas(img);
    for (auto _ : state) {
        canvas.BlitScaled(*background, {0, 0, kW, kH}, {1, 1, 1, 1}, rotation);
        benchmark::DoNotOptimize(img.rgba.data());
    }
}
BENCHMARK(BM_BackgroundStretch)->Arg(0)->Arg(1)->ArgName("general")->Unit(benchmark::kMillisecond);

}  // namespace
