#pragma once

#include <string>
#include <vector>

namespace app {

// What the command line asks for. Anything that is not a tool command starts the game.
struct Command {
    enum class Kind {
        Help,
        Version,
        LevelsExport,
        LevelsCheck,
        LevelsSheet,
        LevelsStats,
        Icon,
        Events,
        Game,
        Usage
    };
    Kind kind = Kind::Game;
    std::string path;  // check, stats: the file (empty: built-in levels); sheet, icon: output;
                       // events: --data-dir (empty: the usual folder)
    int size = 0;      // icon: side in pixels
    std::vector<std::string> args;  // Game: every argument, passed on whole
    std::string error;              // Usage: what was wrong
    std::string usage;              // Usage: the usage line of the command asked for
};

// args excludes the program name.
Command ParseCommandLine(const std::vector<std::string>& args);

std::string HelpText();
std::string LevelsUsage();
std::string IconUsage();
std::string EventsUsage();

}  // namespace app
