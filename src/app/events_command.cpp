/*
 * Summarises the local analytics log as counts per day and event name. EventsCommand picks the
 * data folder, reads analytics.jsonl from it, has CountEventsPerDay group the events and prints
 * the rows. The printing relies on rows sorted by day, since it starts a new heading whenever the
 * day changes.
 */
#include "app/events_command.h"

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <map>
#include <ostream>
#include <utility>

#ifdef UNBROKEN_HAVE_SDL
#include "platform/sdl/data_folder.h"
#endif

namespace app {

namespace {

struct Folder {
    std::string path;
    std::string error;
};

// Without SDL the flag wins over UNBROKEN_DATA_DIR, and an empty variable counts as unset. With
// neither, path stays empty and error is set, so the caller has to test error before using path.
Folder ChooseFolder(const std::string& flag) {
#ifdef UNBROKEN_HAVE_SDL
    const engine::DataFolderChoice choice =
        engine::ResolveDataFolder(flag, engine::ProcessEnvironment());
    return {choice.path, choice.error};
#else
    if (!flag.empty()) return {flag, {}};
    if (const char* env = std::getenv("UNBROKEN_DATA_DIR"); env && *env) return {env, {}};
    return {{}, "no data folder: give --data-dir DIR"};
#endif
}

std::string DayOf(const std::string& time) {
    // The file keeps local times as YYYY-MM-DDTHH:MM:SS; anything else is counted apart.
    if (time.size() >= 10 && time[4] == '-' && time[7] == '-') return time.substr(0, 10);
    // In ASCII "(" sorts before the digits, so these rows are listed ahead of the dated ones.
    return "(no date)";
}

}  // namespace

std::vector<EventCount> CountEventsPerDay(const std::vector<LoggedEvent>& events) {
    std::map<std::pair<std::string, std::string>, int> counts;
    // A new pair starts from 0 because the map value-initialises its int. The pair key sorts by
    // day first and then by name, and dates written year first sort as text in calendar order.
    for (const LoggedEvent& e : events) ++counts[{DayOf(e.time), e.name}];
    std::vector<EventCount> rows;
    for (const auto& [key, count] : counts) rows.push_back({key.first, key.second, count});
    return rows;
}

int EventsCommand(const std::string& dataDirFlag, std::ostream& out, std::ostream& err) {
    const Folder folder = ChooseFolder(dataDirFlag);
    if (!folder.error.empty()) {
        err << "unbroken: " << folder.error << '\n';
        return 1;
    }
    const std::string path = folder.path + "/analytics.jsonl";
    const EventLogRead read = ReadEventLog(path);
    if (!read.found) {
        out << "No analytics events yet: " << path << " does not exist.\n";
        return 0;
    }
    if (!read.error.empty()) {
        err << "unbroken: cannot read " << path << ": " << read.error << '\n';
        return 1;
    }
    out << read.events.size() << (read.events.size() == 1 ? " event" : " events") << " in " << path
        << '\n';
    const std::vector<EventCount> rows = CountEventsPerDay(read.events);
    // The name column fits the longest name but is never narrower than 4: with "open" and
    // "completed" it is 9.
    size_t width = 4;
    for (const EventCount& row : rows) width = std::max(width, row.name.size());
    // DayOf never returns an empty string, so the first row always differs from this and prints
    // its heading.
    std::string day;
    for (const EventCount& row : rows) {
        if (row.day != day) {
            day = row.day;
            out << day << '\n';
        }
        out << "  " << std::left << std::setw(static_cast<int>(width)) << row.name << "  "
            << std::right << std::setw(6) << row.count << '\n';
    }
    if (read.skipped > 0)
        out << "Skipped " << read.skipped
            << (read.skipped == 1 ? " line that is" : " lines that are") << " not a whole event.\n";
    return 0;
}

}  // namespace app
