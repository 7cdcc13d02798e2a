#pragma once

#include <memory>
#include <string>
#include <variant>

#include "engine/image.h"
#include "platform/sdl/sdl_platform.h"
#include "render/draw_list_raster.h"
#include "support/pixels.h"

namespace sdl_test {

// The desktop backend drawing into a software surface: no display, no audio.
struct Offscreen {
    std::unique_ptr<engine::SdlPlatform> platform;
    std::string error;
    engine::FrameRasterizer rasterizer;
    const engine::Image* rasterize_nothing = nullptr;  // set: frames come out as this image

    // With `data_folder`, the backend keeps its preferences there.
    Offscreen(int w, int h, const std::string& data_folder = {}) {
        engine::SdlOptions options;
        options.offscreen = true;
        options.width = w;
        options.height = h;
        options.dataFolder = data_folder;
        options.rasterize = [this](const engine::DrawList& list) -> const engine::Image& {
            if (rasterize_nothing) return *rasterize_nothing;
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
