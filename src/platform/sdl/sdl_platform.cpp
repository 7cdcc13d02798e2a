#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "engine/files.h"
#include "engine/frame_compare.h"
#include "platform/sdl/compose_table.h"
#include "platform/sdl/display_check.h"
#include "platform/sdl/network_interfaces.h"
#include "platform/sdl/render_choice.h"
#include "platform/sdl/surface_order.h"
#include "platform/sdl/ttf_text.h"
#include "platform/sdl/url_opener.h"
#include "render/box_split.h"
#include "render/draw_list_raster.h"
#include "render/font.h"
#include "render/raster.h"

namespace engine {

namespace {

constexpr double kToastSeconds = 2.5;
constexpr std::uintmax_t kLogKeepBytes = 1 << 20;
constexpr int kIconSide = 128;
// Half the side of the square around a press that is drawn and shown first: the fingertip's
// contact and the middle of the dot under it. Each pixel more waits to be drawn and sent.
constexpr int kPressHalf = 20;

}  // namespace

std::variant<std::unique_ptr<SdlPlatform>, std::string> SdlPlatform::Create(
    const SdlOptions& options) {
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform(options));
    if (std::string err = platform->Start(); !err.empty()) return err;
    return platform;
}

SdlPlatform::SdlPlatform(const SdlOptions& options) : options_(options) {
    if (!options_.dataFolder.empty()) prefs_path_ = options_.dataFolder + "/prefs.json";
}

SdlPlatform::~SdlPlatform() {
    SavePendingPrefs();  // no frame was ever shown
    ttf_.reset();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (target_) SDL_FreeSurface(target_);
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (log_file_) std::fclose(log_file_);
}

std::string SdlPlatform::Start() {
    if (!options_.rasterize) return "no frame rasteriser given";
    if (!options_.dataFolder.empty()) {
        if (std::string err = MakeFolders(options_.dataFolder); !err.empty())
            WriteLog(err + "; progress will not be saved");
        else
            OpenLogFile();
    }

    if (options_.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    } else if (std::string missing = MissingDisplay(ProcessEnvironment()); !missing.empty()) {
        return missing;
    }
    // Linear filtering for the rare frame whose size lags a resize; the Android back key
    // arrives as a key instead of closing the app.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    int started = 0;
    {
        const EmptyComposeTable compose;
        started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (started != 0)
        return std::string("cannot open a window: no display available (is DISPLAY set?): ") +
               SDL_GetError();
    video_started_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string driver_name = driver ? driver : "";
    // SDL falls back to drivers that show nothing; without a request for one that means there
    // is no screen to show the game on.
    if (!options_.offscreen && (driver_name == "offscreen" || driver_name == "dummy") &&
        !SDL_getenv("SDL_VIDEODRIVER"))
        return "cannot open a window: no display available (is DISPLAY set?)";

    if (options_.offscreen) {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32,
                                                 SDL_PIXELFORMAT_RGBA32);
        if (!target_) return std::string("cannot make an offscreen surface: ") + SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        if (!renderer_) return std::string("cannot make a software renderer: ") + SDL_GetError();
    } else {
        WindowSize size{options_.width, options_.height};
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            size = FitWindow(size, {usable.w, usable.h});
            if (size.width != options_.width || size.height != options_.height)
                WriteLog("the screen is smaller than the window asked for: " +
                         std::to_string(size.width) + "x" + std::to_string(size.height));
        }
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return std::string("cannot open a window: ") + SDL_GetError();
        SDL_SetWindowMinimumSize(window_, 180, 320);
        if (std::string err = OpenRenderer(); !err.empty()) return err;
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
            frame_interval_ = 1.0 / mode.refresh_rate;
    }
    if (!art::DefaultFont(false)) {
        ttf_ = std::make_unique<TtfText>();
        WriteLog("our font is missing (" + art::FontError() + "); text through SDL_ttf" +
                 (ttf_->error().empty() ? "" : " failed too: " + ttf_->error()));
    }
    UpdateScale();
    return {};
}

bool SdlPlatform::UseWindowSurface(const std::string& why) {
    // The window's own surface, filled by the CPU and shown without a GPU round trip; the hint
    // keeps SDL from backing that surface with a software-drawn texture again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(window_)) {
        WriteLog(std::string("no window surface: ") + SDL_GetError());
        return false;
    }
    to_surface_ = true;
    WriteLog("drawing straight into the window (" + why + "), no vsync");
    return true;
}

std::string SdlPlatform::OpenRenderer() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (NoGraphicsDevice("/dev/dri") && UseWindowSurface("no graphics device")) return {};
#endif
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    SDL_RendererInfo info{};
    const char* name =
        renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
    std::string gl_name;
    if (renderer_ && SDL_GL_GetCurrentContext()) {
        // The renderer's context is current right after it is made.
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        if (const unsigned char* text = get ? get(kGlRenderer) : nullptr)
            gl_name = reinterpret_cast<const char*>(text);
    }
    if (!renderer_ || DrawsOnCpu(name, gl_name)) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        const std::string drawer =
            gl_name.empty() ? std::string(name[0] ? name : "no renderer") : gl_name;
        if (UseWindowSurface(drawer + " draws on the CPU")) return {};
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) name = info.name;
    }
    if (!renderer_) return std::string("cannot draw into the window: ") + SDL_GetError();
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    WriteLog(std::string("renderer ") + name + (gl_name.empty() ? "" : " (" + gl_name + ")") +
             (vsync_ ? ", vsync" : ", no vsync"));
    return {};
}

void SdlPlatform::OpenLogFile() {
    const std::string path = options_.dataFolder + "/unbroken.log";
    std::error_code ec;
    // One earlier log is kept beside the current one, so the file never grows without end.
    if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) > kLogKeepBytes)
        std::filesystem::rename(path, path + ".1", ec);
    log_file_ = std::fopen(path.c_str(), "ae");  // "e": the browser we start must not inherit it
    if (!log_file_) std::cerr << "unbroken: cannot write the log file " << path << '\n';
}

void SdlPlatform::SetWindowIcon(const Image& icon) {
    if (!window_ || icon.Empty()) return;
    Image small(kIconSide, kIconSide, "window icon");
    art::BlitScaled(small, icon, {0, 0, kIconSide, kIconSide}, {1, 1, 1, 1});
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        small.rgba.data(), small.width, small.height, 32, small.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

double SdlPlatform::RealTime() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::time_t SdlPlatform::WallClock() {
    return std::time(nullptr);
}

void SdlPlatform::UpdateScale() {
    const Vec2 pixels = ScreenSize();
    events_.SetDrawableSize(pixels);
    if (!window_) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w > 0 && h > 0) events_.SetScale({pixels.x / w, pixels.y / h});
}

void SdlPlatform::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            UpdateScale();
            screen_current_ = false;  // a new surface or drawable holds nothing of ours yet
            // The surface drawn into goes with the next SDL_GetWindowSurface.
            if (options_.drawInto) options_.drawInto(nullptr, 0, 0);
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) ShowLastFrame();
    }
    events_.Feed(e);
}

void SdlPlatform::Poll(PlatformEvents& events) {
    UpdateScale();
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    if (paused_) {
        // The game already knows it is paused: sleep until the window comes back. In short
        // naps: SIGTERM may land on another thread and then wakes no wait, and SDL turns it into
        // a quit event only when events are next pumped.
        while (!events_.active() && !events_.quitRequested())
            if (SDL_WaitEventTimeout(&e, 100)) HandleEvent(e);
        while (SDL_PollEvent(&e)) HandleEvent(e);
    }
    events_.TakeFrame(events);
    press_at_ = events.input.pressed ? std::optional(events.input.position) : std::nullopt;
    if (auto opened = audio_.TakeOpenResult(); opened && !opened->empty())
        WriteLog(*opened + "; playing silent");
    // Silence at once: saving on the way out may take a moment on a busy disk.
    if (events.quit) audio_.SetPaused(true);
    if (events.paused) {
        paused_ = true;
        audio_.SetPaused(true);
    }
    if (events.resumed) {
        paused_ = false;
        audio_.SetPaused(false);
        last_present_ = 0;
    }
}

Vec2 SdlPlatform::ScreenSize() {
    if (target_) return {static_cast<float>(target_->w), static_cast<float>(target_->h)};
    int w = 0, h = 0;
    if (to_surface_) {
        // The window surface has one pixel per window point.
        SDL_GetWindowSize(window_, &w, &h);
        if (w > 0 && h > 0) return {static_cast<float>(w), static_cast<float>(h)};
    }
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0)
        return {static_cast<float>(w), static_cast<float>(h)};
    return {static_cast<float>(options_.width), static_cast<float>(options_.height)};
}

void SdlPlatform::Present(const DrawList& frame) {
    ShowFrame(frame);
    // After the first frame asked for, shown or not: a window that is hidden or cannot draw
    // must not keep saves in memory for the whole run.
    if (presented_) return;
    presented_ = true;
    first_shown_at_ = std::chrono::steady_clock::now();
    SavePendingPrefs();
    // Opening the device takes a while and competes for the CPU; the first frame needs no sound.
    if (window_ && !options_.mute) audio_.OpenInBackground();
}

void SdlPlatform::ShowFrame(const DrawList& frame) {
    if ((!renderer_ && !to_surface_) || (paused_ && !target_)) return;
    if (has_frame_ && toast_.empty() && !toast_shown_ && SameFrame(frame, last_list_)) {
        // Nothing moved: the window already shows this frame.
        last_present_ = RealTime();
        return;
    }
    DrawFrame(frame);
    // Kept once the frame is shown: a press's pixels wait for no copy of the list.
    last_list_ = frame;
}

void SdlPlatform::DrawFrame(const DrawList& frame) {
    const bool overlay_shown = toast_shown_;
    toast_shown_ = !toast_.empty();
    AskOrder();
    const SDL_Surface* into = DrawTarget(frame);
    // Only the parts that changed are updated while the window shows the frame before, as it
    // came from the rasteriser (no overlays then or now).
    const bool overlays = ttf_ || !toast_.empty() || overlay_shown;
    bool near_shown = false;
    const std::optional<FrameBox> square = PressSquare();
    if (square && into && options_.drawFirst && options_.changed && screen_current_ && !overlays &&
        frame.width == shown_w_ && frame.height == shown_h_) {
        // Drawn straight into the window surface: what is handed over is final there.
        options_.drawFirst(*square, [&](const std::vector<FrameBox>& near) {
            UpdateRects(near);
            near_shown = true;
        });
    }
    const Image* shown = &options_.rasterize(frame);
    PixelOrder order = frame_order_;
    std::vector<FrameBox> boxes;
    const bool partial = options_.changed && screen_current_ && !overlays &&
                         shown->width == shown_w_ && shown->height == shown_h_;
    if (partial) boxes = options_.changed();
    if (!into || shown->outside != into->pixels) near_shown = false;
    screen_current_ = false;
    if (shown->Empty()) return;
    if (into && shown->outside == into->pixels) {
        // Drawn into the window itself: the toast goes on in place, and the rasteriser is told
        // to put its box right in the next frame.
        if (!toast_.empty()) DrawToastInPlace(const_cast<Image&>(*shown), order);
        if (!frame_.rgba.empty()) frame_ = Image();
    } else if (ttf_ || !toast_.empty()) {
        // Overlays go on a copy: the rasteriser keeps its own buffer for the next frame.
        frame_ = *shown;
        if (order == PixelOrder::Bgra) SwapRedBlue(frame_);  // overlays are drawn in RGBA
        order = PixelOrder::Rgba;
        if (ttf_) ttf_->DrawTexts(frame, frame_);
        DrawToast(frame_);
        shown = &frame_;
    } else if (!frame_.rgba.empty()) {
        frame_ = Image();  // the toast has gone: its copy of a whole frame is not kept
    }
    last_present_ = RealTime();
    if (to_surface_) {
        PresentToSurface(*shown, order, partial ? &boxes : nullptr, overlays, near_shown);
        return;
    }

    if (!texture_ || texture_w_ != shown->width || texture_h_ != shown->height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     shown->width, shown->height);
        if (!texture_) {
            WriteLog(std::string("cannot make the frame texture: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        texture_w_ = shown->width;
        texture_h_ = shown->height;
        boxes.clear();
        boxes.push_back({0, 0, shown->width, shown->height});
    } else if (!partial) {
        boxes.assign(1, FrameBox{0, 0, shown->width, shown->height});
    }
    for (const FrameBox& b : boxes) {
        const SDL_Rect rect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
        SDL_UpdateTexture(texture_, &rect, shown->At(b.x0, b.y0), shown->width * 4);
    }
    has_frame_ = true;
    NoteShown(*shown, overlays);
    if (!boxes.empty()) ShowLastFrame();
}

SDL_Surface* SdlPlatform::DrawTarget(const DrawList& frame) {
    if (!options_.drawInto) return nullptr;
    // SDL_ttf's text is drawn on a copy of the whole frame anyway.
    SDL_Surface* surface = to_surface_ && !ttf_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (surface &&
        (SDL_MUSTLOCK(surface) || surface->w != frame.width || surface->h != frame.height ||
         surface->format->BytesPerPixel != 4 || surface->pitch != surface->w * 4 ||
         SurfaceByteOrder(surface->format->format) != frame_order_))
        surface = nullptr;
    options_.drawInto(surface ? static_cast<std::uint8_t*>(surface->pixels) : nullptr, frame.width,
                      frame.height);
    return surface;
}

void SdlPlatform::NoteShown(const Image& shown, bool overlays) {
    // The next frame may be shown in parts only if this one is the rasteriser's own.
    screen_current_ = !overlays;
    shown_w_ = shown.width;
    shown_h_ = shown.height;
}

void SdlPlatform::AskOrder() {
    if (!options_.order) return;
    PixelOrder wanted = PixelOrder::Rgba;  // the texture's
    if (to_surface_)
        if (SDL_Surface* surface = SDL_GetWindowSurface(window_))
            wanted = SurfaceByteOrder(surface->format->format).value_or(PixelOrder::Rgba);
    if (asked_ == wanted) return;
    asked_ = wanted;
    frame_order_ = options_.order(wanted);
}

void SdlPlatform::PresentToSurface(const Image& shown, PixelOrder order,
                                   const std::vector<FrameBox>* boxes, bool overlays,
                                   bool near_shown) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);  // made anew after a resize
    if (!surface) {
        WriteLog(std::string("no window surface: ") + SDL_GetError());
        return;
    }
    const Uint32 from = order == PixelOrder::Bgra ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32;
    const bool as_is = SurfaceByteOrder(surface->format->format) == order;
    if (shown.outside && shown.outside == surface->pixels) {
        NoteShown(shown, overlays);  // drawn there already
    } else if (surface->w == shown.width && surface->h == shown.height) {
        if (SDL_LockSurface(surface) == 0) {
            auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
            const int bytes = surface->format->BytesPerPixel;
            auto copy = [&](const FrameBox& b) {
                std::uint8_t* to = pixels + static_cast<std::ptrdiff_t>(b.y0) * surface->pitch +
                                   static_cast<std::ptrdiff_t>(b.x0) * bytes;
                const int w = b.x1 - b.x0, h = b.y1 - b.y0;
                if (!as_is) {
                    SDL_ConvertPixels(w, h, from, shown.At(b.x0, b.y0), shown.width * 4,
                                      surface->format->format, to, surface->pitch);
                    return;
                }
                for (int y = 0; y < h; ++y)
                    std::memcpy(to + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                                shown.At(b.x0, b.y0 + y), static_cast<size_t>(w) * 4);
            };
            if (boxes) {
                for (const FrameBox& b : *boxes) copy(b);
            } else {
                copy({0, 0, shown.width, shown.height});
            }
            SDL_UnlockSurface(surface);
        }
        NoteShown(shown, overlays);
    } else if (SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormatFrom(
                   const_cast<std::uint8_t*>(shown.Pixels()), shown.width, shown.height, 32,
                   shown.width * 4, from)) {
        // A frame made before a resize reached us: stretch it for now.
        SDL_SetSurfaceBlendMode(stretched, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(stretched, nullptr, surface, nullptr);
        SDL_FreeSurface(stretched);
        boxes = nullptr;
    }
    has_frame_ = true;
    if (!boxes) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    const std::optional<FrameBox> square = PressSquare();
    if (!square) {
        UpdateRects(*boxes);
        return;
    }
    // The pixels under the finger in a call of their own, unless the rasteriser handed them
    // over already: the server shows them before it is sent the rest.
    std::vector<PixelBox> parts;
    for (const FrameBox& b : *boxes) parts.push_back({b.x0, b.y0, b.x1, b.y1});
    const BoxSplit split = SplitAround(parts, {square->x0, square->y0, square->x1, square->y1});
    auto update = [&](const std::vector<PixelBox>& from) {
        std::vector<FrameBox> rects;
        for (const PixelBox& b : from) rects.push_back({b.x0, b.y0, b.x1, b.y1});
        UpdateRects(rects);
    };
    if (!near_shown) update(split.near);
    update(split.rest);
}

void SdlPlatform::UpdateRects(const std::vector<FrameBox>& boxes) {
    std::vector<SDL_Rect> rects;
    for (const FrameBox& b : boxes) rects.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
    if (!rects.empty())
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

std::optional<FrameBox> SdlPlatform::PressSquare() const {
    if (!press_at_) return std::nullopt;
    const int x = static_cast<int>(std::floor(press_at_->x));
    const int y = static_cast<int>(std::floor(press_at_->y));
    return FrameBox{x - kPressHalf, y - kPressHalf, x + kPressHalf, y + kPressHalf};
}

void SdlPlatform::ShowLastFrame() {
    if (to_surface_) {
        if (has_frame_) SDL_UpdateWindowSurface(window_);
        return;
    }
    if (!renderer_ || !texture_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

namespace {

// Input that a player expects to see answered in the very next frame.
bool Urgent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_MOUSEWHEEL:
        case SDL_WINDOWEVENT:
        case SDL_QUIT:
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            return true;
        default:
            return false;
    }
}

}  // namespace

void SdlPlatform::WaitForEvents(double seconds) {
    if (target_ || paused_) return;
    const double now = RealTime();
    // Without vsync (or when a headless X server only claims it) frames are held to the
    // display's rate here; with it the present already waited.
    const double next_frame = vsync_ ? now : last_present_ + frame_interval_;
    double until = std::max(now + std::max(seconds, 0.0), next_frame);
    if (!toast_.empty()) until = std::min(until, std::max(next_frame, now));  // it fades
    bool input = false;
    for (;;) {
        const double left = until - RealTime();
        if (input && RealTime() >= next_frame) return;
        if (left <= 0) return;
        SDL_Event e;
        const int ms = std::max(1, static_cast<int>(std::ceil(left * 1000)));
        if (!SDL_WaitEventTimeout(&e, ms)) continue;
        HandleEvent(e);
        if (Urgent(e)) return;
        input = true;
        until = std::min(until, std::max(next_frame, RealTime()));
    }
}

std::optional<SdlPlatform::ToastLook> SdlPlatform::Toast(int width, int height) {
    if (toast_.empty()) return std::nullopt;
    const double now = RealTime();
    if (now > toast_until_) {
        toast_.clear();
        return std::nullopt;
    }
    const float fade = static_cast<float>(std::min(1.0, (toast_until_ - now) / 0.3));
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float px = std::max(12.0f, h * 0.024f);
    const Vec2 size = art::MeasureText(toast_, px, false, w * 0.8f);
    const float box_w = std::min(w * 0.9f, std::max(size.x, px * 4) + px * 2);
    const float box_h = std::max(size.y, px) + px * 1.2f;
    return ToastLook{{(w - box_w) / 2, h * 0.86f - box_h / 2, box_w, box_h}, px, fade};
}

void SdlPlatform::PaintToast(art::Painter& canvas, const ToastLook& look) {
    canvas.FillRoundRect(look.box, look.box.h / 2, Color{0.08f, 0.08f, 0.12f, 0.85f * look.fade});
    DrawCommand text = DrawCommand::Text(toast_, look.box, look.px, Color{1, 1, 1, look.fade});
    text.wrap = true;
    if (ttf_)
        ttf_->Draw(text, canvas.image());  // only on a whole frame
    else
        canvas.DrawText(text.text, text.rect, look.px, text.color, TextAlign::Center, false, true);
}

void SdlPlatform::DrawToast(Image& frame) {
    const std::optional<ToastLook> look = Toast(frame.width, frame.height);
    if (!look) return;
    art::Painter canvas(frame);
    PaintToast(canvas, *look);
}

void SdlPlatform::DrawToastInPlace(Image& frame, PixelOrder order) {
    const std::optional<ToastLook> look = Toast(frame.width, frame.height);
    if (!look) return;
    // A margin past the box for its soft edge.
    const Rect& r = look->box;
    const int x0 = std::max(0, static_cast<int>(std::floor(r.x)) - 2);
    const int y0 = std::max(0, static_cast<int>(std::floor(r.y)) - 2);
    const int x1 = std::min(frame.width, static_cast<int>(std::ceil(r.x + r.w)) + 2);
    const int y1 = std::min(frame.height, static_cast<int>(std::ceil(r.y + r.h)) + 2);
    if (x1 <= x0 || y1 <= y0) return;
    Image part(x1 - x0, y1 - y0, "toast");
    const size_t row = static_cast<size_t>(x1 - x0) * 4;
    for (int y = y0; y < y1; ++y) std::memcpy(part.At(0, y - y0), frame.At(x0, y), row);
    if (order == PixelOrder::Bgra) SwapRedBlue(part);  // the toast is drawn in RGBA
    art::Painter canvas(part, x0, y0);
    PaintToast(canvas, *look);
    if (order == PixelOrder::Bgra) SwapRedBlue(part);
    for (int y = y0; y < y1; ++y) std::memcpy(frame.At(x0, y), part.At(0, y - y0), row);
    if (options_.touched) options_.touched({x0, y0, x1, y1});
}

Image SdlPlatform::Snapshot() {
    const Vec2 size = ScreenSize();
    Image out(static_cast<int>(size.x), static_cast<int>(size.y), "snapshot");
    if (out.Empty()) return out;
    if (to_surface_) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface && surface->w == out.width && surface->h == out.height &&
            SDL_LockSurface(surface) == 0) {
            SDL_ConvertPixels(out.width, out.height, surface->format->format, surface->pixels,
                              surface->pitch, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                              out.width * 4);
            SDL_UnlockSurface(surface);
        }
        return out;
    }
    if (!renderer_) return out;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                             out.width * 4) != 0)
        WriteLog(std::string("cannot read the frame back: ") + SDL_GetError());
    return out;
}

void SdlPlatform::PlaySound(int voice, const AudioClipPtr& clip, bool loop, float volume,
                            bool muted) {
    audio_.Play(voice, clip, loop, volume, muted);
}

void SdlPlatform::StopSound(int voice) {
    audio_.Stop(voice);
}

void SdlPlatform::SetSoundMuted(int voice, bool muted) {
    audio_.SetMuted(voice, muted);
}

FileRead SdlPlatform::LoadPrefs() {
    if (prefs_path_.empty()) return {};
    return ReadStoredFile(prefs_path_);
}

std::string SdlPlatform::SavePrefs(const std::string& text) {
    if (prefs_path_.empty()) return "no data folder";
    // A first start saves its defaults while it boots; written (and synced) just after the first
    // frame is shown instead, so a slow disk does not hold that frame up.
    if (!presented_) {
        pending_prefs_ = text;
        return {};
    }
    return WriteFileAtomic(prefs_path_, text);
}

void SdlPlatform::SavePendingPrefs() {
    if (!pending_prefs_) return;
    const std::string text = std::move(*pending_prefs_);
    pending_prefs_.reset();
    if (std::string err = WriteFileAtomic(prefs_path_, text); !err.empty())
        WriteLog("preferences not saved: " + err);
}

bool SdlPlatform::NetworkReachable() {
    return AnyNetworkUp(ListNetInterfaces());
}

void SdlPlatform::OpenUrl(const std::string& url) {
    const std::string err = OpenInBrowser(url);
    WriteLog(err.empty() ? "opening " + url : "not opened: " + err);
}

void SdlPlatform::ShowToast(const std::string& text) {
    WriteLog("toast: " + text);
    toast_ = text;
    toast_until_ = RealTime() + kToastSeconds;
}

void SdlPlatform::SetClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
        WriteLog(std::string("clipboard not set: ") + SDL_GetError());
}

void SdlPlatform::WriteLog(const std::string& line) {
    std::cerr << line << '\n';
    if (!log_file_) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::fprintf(log_file_, "%s %s\n", stamp, line.c_str());
    std::fflush(log_file_);
}

}  // namespace engine
