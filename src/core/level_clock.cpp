/*
 * Prints seconds as zero-padded minutes and seconds, without rolling minutes into hours.
 */
#include "core/level_clock.h"

#include <cstdio>

namespace core {

std::string ClockText(int seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    return buf;
}

}  // namespace core
