#pragma once

#include <memory>
#include <string>
#include <variant>

#include "engine/image.h"
#include "render/draw_list_raster.h"
#include "platform/sdl/sdl_platform.h"
#include "support/pixels.h"

namespace sdl_test {

// The desktop backend drawing into a software surface: no display, no audio.
struct Offscreen {
    std::unique_ptr<engine::SdlPlatform> platform;
    std::string error;
    engine::FrameRasterizer rasterizer;

    Offscreen(int w, int h) {
        engine::SdlOptions options;
        options.offscreen = true;
        options.width = w;
        options.height = h;
        options.rasterize = [this](const engine::DrawList& list) -> const engine::Image& {
            return rasterizer.Rasterize(list);
        };
        auto made = engine::SdlPlatform::Create(options);
        if (auto* err = std::get_if<std::string>(&made))
            error = *err;
        else
            platform = std::move(std::get<std::unique_ptr<engine::SdlPlatform>>(made));
    }
    bool ok() const { return platform != nullptr; }
};

}  // namespace sdl_test
