#include <string>

#include "engine/engine.h"
#include "state/gs.h"

namespace {

constexpr const char* kLaunchDateKey = "LaunchDate";

}  // namespace

std::optional<engine::LocalDateTime> GS::FetchCustomDate(int day, int month, int year) {
    if (!engine::IsValidDate(year, month, day)) return std::nullopt;
    return engine::LocalDateTime{year, month, day, 0, 0, 0};
}

bool GS::isAbleToCollect() {
    engine::Prefs& prefs = engine().prefs();
    const engine::LocalDateTime now = engine().platform().LocalNow();
    if (prefs.HasKey(kLaunchDateKey) && !prefs.IsString(kLaunchDateKey))
        prefs.ReportUnusable(kLaunchDateKey, "is not a text; read as empty text");
    std::string stored = prefs.GetString(kLaunchDateKey, "");
    if (stored.empty()) {
        stored = engine::FormatLocalDateTime(now);
        prefs.SetString(kLaunchDateKey, stored);
    }
    bool due = true;  // text that cannot be read counts as a date long past
    if (const auto last = engine::ParseLocalDateTime(stored)) {
        const auto today = FetchCustomDate(now.day, now.month, now.year);
        const auto lastDay = FetchCustomDate(last->day, last->month, last->year);
        if (today && lastDay) {
            // Counted on dates, so a day made short or long by a clock change is still one day.
            const long long days = engine::DayNumber(today->year, today->month, today->day) -
                                   engine::DayNumber(lastDay->year, lastDay->month, lastDay->day);
            due = days >= 1;
        }
    }
    if (due) prefs.SetString(kLaunchDateKey, engine::FormatLocalDateTime(now));
    // A failed save is logged by the store itself, once per fault.
    prefs.Save();
    return due;
}
