#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace engine {

// A date and time as the player's own clock shows it: no zone, no daylight-saving flag. Calendar
// arithmetic on it counts dates, so a short or long day around a clock change is still one day.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const LocalDateTime&) const = default;
};

// The moment in this machine's time zone.
LocalDateTime ToLocalDateTime(std::time_t moment);

// Days since 1970-01-01 of a calendar date (proleptic Gregorian), negative before it.
long long DayNumber(int year, int month, int day);

bool IsValidDate(int year, int month, int day);

// The same clock reading `seconds` later (or earlier), carrying into minutes, days and months.
LocalDateTime AddSeconds(const LocalDateTime& at, long long seconds);

// "2026-03-10 12:00:00"; ParseLocalDateTime reads exactly this form back.
std::string FormatLocalDateTime(const LocalDateTime& at);
std::optional<LocalDateTime> ParseLocalDateTime(const std::string& text);

}  // namespace engine
