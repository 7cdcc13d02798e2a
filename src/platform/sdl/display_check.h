#pragma once

#include <string>

#include "platform/sdl/data_folder.h"

namespace engine {

// Why no window can be opened, judged from the environment before SDL probes its drivers (the
// probes print their own confusing lines when there is nothing to connect to); empty when a
// display may be there. Only on Linux: elsewhere the system always has one.
std::string MissingDisplay(const EnvLookup& env);

}  // namespace engine
