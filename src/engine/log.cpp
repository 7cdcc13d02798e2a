/*
 * Passes each line to the platform, then keeps a copy of the latest 2000, the only ones Contains
 * searches, by exact match.
 */
#include "engine/log.h"

#include <algorithm>

#include "engine/platform.h"

namespace engine {

namespace {
constexpr size_t kKeptLines = 2000;
}

void Log::Write(const std::string& line) {
    platform_.WriteLog(line);
    lines_.push_back(line);
    if (lines_.size() > kKeptLines) lines_.pop_front();
}

bool Log::Contains(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace engine
