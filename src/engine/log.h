#pragma once

#include <deque>
#include <string>

namespace engine {

class Platform;

// The debug log: every line goes to the platform (stderr and the log file) and the most recent
// lines stay in memory so tests can read what was written.
class Log {
  public:
    explicit Log(Platform& platform) : platform_(platform) {}
    void Write(const std::string& line);
    const std::deque<std::string>& lines() const { return lines_; }
    bool Contains(const std::string& line) const;

  private:
    Platform& platform_;
    std::deque<std::string> lines_;
};

}  // namespace engine
