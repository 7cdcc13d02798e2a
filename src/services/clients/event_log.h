#pragma once

#include <string>
#include <utility>
#include <vector>

// One event as the local analytics client keeps it: one JSON line of analytics.jsonl,
//   {"time":"2026-12-23T17:40:05","name":"Store","params":{},"user":"...","session":1}
struct LoggedEvent {
    std::string time;  // local date and time, YYYY-MM-DDTHH:MM:SS
    std::string name;
    std::vector<std::pair<std::string, std::string>> params;  // text parameters, in order
    std::string user;                                         // empty: no user id set
    int session = 0;
};

std::string EventLine(const LoggedEvent& event);

// Appends one line so that a crash can tear at most this line: a single write of the whole
// line, then fsync. A torn line left by an earlier crash is closed off first, so the new line
// always starts on a line of its own. Returns an error message, or empty on success.
std::string AppendEventLine(const std::string& path, const std::string& line);

struct EventLogRead {
    std::vector<LoggedEvent> events;
    int skipped = 0;     // lines that are not whole events (a torn last line, hand edits)
    bool found = false;  // the file exists
    std::string error;   // the file exists but cannot be read
};

// A missing file reads as no events; lines that are not events are counted and skipped.
EventLogRead ReadEventLog(const std::string& path);
// The events of a log's text, as above; a session number out of range is clamped.
EventLogRead ParseEventLog(const std::string& text);

// The largest session number read back.
inline constexpr int kMaxSession = 1000000000;
