#include "platform/sdl/display_check.h"

namespace engine {

std::string MissingDisplay(const EnvLookup& env) {
#if defined(__linux__) && !defined(__ANDROID__)
    auto set = [&](const char* name) {
        const auto value = env(name);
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

}  // namespace engine
