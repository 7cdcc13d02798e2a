#pragma once

#include <string>

#include "platform/sdl/data_folder.h"

namespace engine {

// Why no window can be opened, judged from the environment before SDL probes its drivers (the
// probes print their own confusing lines when there is nothing to connect to); empty when a
// display may be there. Only on Linux: elsewhere the system always has one.
std::string MissingDisplay(const EnvLookup& env);

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};
// The asked-for window, shrunk with its shape kept until it fits the usable part of the screen
// (a 720x1280 window on a 1024-line screen would lose its top bar); unchanged when it fits or
// the screen is unknown (zero).
WindowSize FitWindow(WindowSize wanted, WindowSize usable);

}  // namespace engine
