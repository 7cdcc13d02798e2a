/*
 * Turns journal events into records and back. WriteJournal appends one record to a descriptor, and
 * ReadJournal walks the finished text from record to record, stopping at the first that is not
 * whole. Letter and KindOf hold the same pairs in both directions and must change together.
 */
#include "crash/journal.h"

#include <unistd.h>

#include <cerrno>

namespace crash {

namespace {

char Letter(JournalEvent::Kind kind) {
    switch (kind) {
        case JournalEvent::Kind::SaveBegun:
            return 'B';
        case JournalEvent::Kind::SaveDone:
            return 'C';
        case JournalEvent::Kind::Resumed:
            return 'R';
        case JournalEvent::Kind::Quit:
            return 'Q';
    }
    return '?';
}

std::optional<JournalEvent::Kind> KindOf(char letter) {
    switch (letter) {
        case 'B':
            return JournalEvent::Kind::SaveBegun;
        case 'C':
            return JournalEvent::Kind::SaveDone;
        case 'R':
            return JournalEvent::Kind::Resumed;
        case 'Q':
            return JournalEvent::Kind::Quit;
        default:
            return std::nullopt;
    }
}

}  // namespace

// A record is "<letter> <length>\n<text>\n": the length lets a torn record be told apart.
bool WriteJournal(int fd, const JournalEvent& event) {
    std::string record = std::string(1, Letter(event.kind)) + " " +
                         std::to_string(event.text.size()) + "\n" + event.text + "\n";
    size_t done = 0;
    while (done < record.size()) {
        // write() may take only part of the record, so the loop goes on from `done`.
        const ssize_t n = ::write(fd, record.data() + done, record.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::vector<JournalEvent> ReadJournal(const std::string& text) {
    std::vector<JournalEvent> events;
    size_t at = 0;
    while (at < text.size()) {
        const size_t eol = text.find('\n', at);
        // The shortest header is three characters, such as "C 0".
        if (eol == std::string::npos || eol - at < 3 || text[at + 1] != ' ') break;
        const auto kind = KindOf(text[at]);
        if (!kind) break;
        size_t length = 0;
        try {
            length = std::stoul(text.substr(at + 2, eol - at - 2));
        } catch (...) {
            break;
        }
        const size_t body = eol + 1;
        // For a first record "B 5" with the text "hello", the body starts at 4, the closing
        // newline is at 9 and the next record at 10; cut off after "hel", the journal has 7
        // characters where 10 are needed.
        if (body + length + 1 > text.size() || text[body + length] != '\n') break;
        events.push_back({*kind, text.substr(body, length)});
        at = body + length + 1;
    }
    return events;
}

}  // namespace crash
