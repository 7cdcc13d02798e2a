#pragma once

#include <optional>
#include <string>
#include <vector>

// What a player process tells the harness, in a file the harness reads once the process is gone.
// Every record is written with one write() before the game goes on, so a record that is there
// whole happened; a killed process leaves at most its last record torn.
namespace crash {

struct JournalEvent {
    enum class Kind {
        SaveBegun,  // a save of the preference file started; `text` is what it writes
        SaveDone,   // that save's rename happened
        Resumed,    // the game started and read back what was stored; `text` empty when it matched
        Quit,       // the player quit the game normally
    };
    Kind kind;
    std::string text;
};

// Appends one record to the journal file descriptor; false when it could not be written whole.
bool WriteJournal(int fd, const JournalEvent& event);

// The whole records of a journal's text, in order; a torn last record is left out.
std::vector<JournalEvent> ReadJournal(const std::string& text);

}  // namespace crash
