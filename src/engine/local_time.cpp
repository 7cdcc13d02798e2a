/*
 * Converts between calendar dates, day counts and text; only ToLocalDateTime consults the system's
 * time zone. AddSeconds folds a reading into one count of seconds through DayNumber, then splits
 * it with FloorDiv and CivilFromDays. IsValidDate sends a date through the same pair of
 * conversions, and ParseLocalDateTime uses it to refuse impossible dates.
 */
#include "engine/local_time.h"

#include <cstdio>

namespace engine {

namespace {

// Civil-from-days and days-from-civil after Howard Hinnant's algorithms.
void CivilFromDays(long long z, int& year, int& month, int& day) {
    // Shifts day 0 from 1970-01-01 to 0000-03-01. Years that begin in March have their leap day
    // last, so it never moves a month's start.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Counts months from March as 0, so 10 and 11 are January and February of the next civil year.
    // For 1970-01-01, doy is 306 and mp is 10.
    const long long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

long long FloorDiv(long long a, long long b) {
    // Division truncates toward zero, so an inexact negative quotient drops by one: -1 over 86400
    // gives -1, not 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

LocalDateTime ToLocalDateTime(std::time_t moment) {
    std::tm t{};
    localtime_r(&moment, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

long long DayNumber(int year, int month, int day) {
    const long long y = year - (month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool IsValidDate(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    int y = 0, m = 0, d = 0;
    // A day past the month's end comes back as another date: 2023-02-30 returns as 2023-03-02 and
    // fails the comparison.
    CivilFromDays(DayNumber(year, month, day), y, m, d);
    return y == year && m == month && d == day;
}

LocalDateTime AddSeconds(const LocalDateTime& at, long long seconds) {
    const long long total = DayNumber(at.year, at.month, at.day) * 86400 + at.hour * 3600LL +
                            at.minute * 60LL + at.second + seconds;
    const long long days = FloorDiv(total, 86400);
    // Flooring keeps this in 0..86399 before 1970 too: one second before the epoch is day -1 with
    // rest 86399, or 23:59:59.
    const long long rest = total - days * 86400;
    LocalDateTime out;
    CivilFromDays(days, out.year, out.month, out.day);
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest / 60 % 60);
    out.second = static_cast<int>(rest % 60);
    return out;
}

std::string FormatLocalDateTime(const LocalDateTime& at) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", at.year, at.month, at.day,
                  at.hour, at.minute, at.second);
    return text;
}

std::optional<LocalDateTime> ParseLocalDateTime(const std::string& text) {
    static constexpr char kShape[] = "dddd-dd-dd dd:dd:dd";
    // The exact length, 19 without the terminator, keeps the shape loop and the fixed offsets
    // below in bounds.
    if (text.size() != sizeof kShape - 1) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    auto number = [&](size_t from, size_t length) {
        int value = 0;
        for (size_t i = from; i < from + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    const LocalDateTime at{number(0, 4),  number(5, 2),  number(8, 2),
                           number(11, 2), number(14, 2), number(17, 2)};
    // The shape admits no minus sign, so the time fields need only upper limits; a leap second
    // written as 60 is refused.
    if (!IsValidDate(at.year, at.month, at.day) || at.hour > 23 || at.minute > 59 || at.second > 59)
        return std::nullopt;
    return at;
}

}  // namespace engine
