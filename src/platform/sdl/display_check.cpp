/*
 * Two checks for opening a window: whether the environment names a display, and what size fits the
 * screen. Both work on their arguments alone and call no SDL function.
 */
#include "platform/sdl/display_check.h"

#include <algorithm>

namespace engine {

std::string MissingDisplay(const EnvLookup& env) {
#if defined(__linux__) && !defined(__ANDROID__)
    auto set = [&](const char* name) {
        const auto value = env(name);
        // A variable set to an empty string counts as missing.
        return value && !value->empty();
    };
    // A driver asked for by name (offscreen, kmsdrm, a test's dummy) is SDL's to judge.
    if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return {};
    return "cannot open a window: no display available (DISPLAY and WAYLAND_DISPLAY are not set)";
#else
    (void)env;
    return {};
#endif
}

WindowSize FitWindow(WindowSize wanted, WindowSize usable) {
    if (usable.width <= 0 || usable.height <= 0) return wanted;
    if (wanted.width <= usable.width && wanted.height <= usable.height) return wanted;
    // The tighter side decides, keeping the shape. For 720x1280 on a usable 1920x1000 the ratios
    // are 2.67 and 0.78, so the result is 562x1000.
    const double scale = std::min(static_cast<double>(usable.width) / wanted.width,
                                  static_cast<double>(usable.height) / wanted.height);
    // Truncation rounds down, so the result stays within the usable area; a side never drops below
    // 1.
    return {std::max(1, static_cast<int>(wanted.width * scale)),
            std::max(1, static_cast<int>(wanted.height * scale))};
}

}  // namespace engine
