#pragma once

#include <string>

namespace core {

// The level clock as the player reads it: "{minutes}:{seconds}", each at least two digits
// (7 s -> "00:07", 75 s -> "01:15", 6000 s -> "100:00").
std::string ClockText(int seconds);

}  // namespace core
