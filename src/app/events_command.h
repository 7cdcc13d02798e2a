#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "services/clients/event_log.h"

namespace app {

// How often each event was sent per day: one row per day and name, days in order, names in
// order within a day.
struct EventCount {
    std::string day;  // YYYY-MM-DD
    std::string name;
    int count = 0;
};
std::vector<EventCount> CountEventsPerDay(const std::vector<LoggedEvent>& events);

// `events [--data-dir DIR]`: the local analytics file summarised on out. Exit 0 also when there
// is no file yet (said so on out); 1 when no data folder can be chosen or the file cannot be
// read (reason on err).
int EventsCommand(const std::string& dataDirFlag, std::ostream& out, std::ostream& err);

}  // namespace app
