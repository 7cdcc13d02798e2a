// The local analytics file: whatever events are read write out as lines that read back the same,
// with nothing skipped, and every session number in range.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "services/clients/event_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const EventLogRead read = ParseEventLog(text);
    std::string written;
    for (const LoggedEvent& event : read.events) {
        FUZZ_CHECK(!event.name.empty());
        FUZZ_CHECK(event.session >= 0 && event.session <= kMaxSession);
        written += EventLine(event) + '\n';
    }
    const EventLogRead back = ParseEventLog(written);
    FUZZ_CHECK(back.skipped == 0);
    FUZZ_CHECK(back.events.size() == read.events.size());
    for (size_t i = 0; i < back.events.size(); ++i) {
        const LoggedEvent& a = read.events[i];
        const LoggedEvent& b = back.events[i];
        FUZZ_CHECK(a.time == b.time && a.name == b.name && a.params == b.params &&
                   a.user == b.user && a.session == b.session);
    }
    return 0;
}
