/*
 * Turns the arguments into one command and runs it, with the result as the exit code. The tool
 * commands get the standard streams passed in and return from the switch; a game start leaves it
 * and goes on to RunGame.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/events_command.h"
#include "app/icon_command.h"
#include "app/levels_commands.h"
#include "app/levels_sheet.h"
#include "app/levels_stats.h"
#include "app/run_game.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::Command command = app::ParseCommandLine(args);
    switch (command.kind) {
        case app::Command::Kind::Help:
            std::cout << app::HelpText();
            return 0;
        case app::Command::Kind::Version:
            std::cout << "unbroken " << UNBROKEN_VERSION << '\n';
            return 0;
        case app::Command::Kind::LevelsExport:
            return app::ExportLevels(std::cout);
        case app::Command::Kind::LevelsCheck:
            return app::CheckLevelsCommand(command.path, std::cout, std::cerr);
        case app::Command::Kind::LevelsStats:
            return app::LevelsStatsCommand(command.path, std::cout, std::cerr);
        case app::Command::Kind::LevelsSheet:
            return app::WriteLevelsSheet(command.path, std::cout, std::cerr);
        case app::Command::Kind::Icon:
            return app::WriteIcon(command.size, command.path, std::cout, std::cerr);
        case app::Command::Kind::Events:
            return app::EventsCommand(command.path, std::cout, std::cerr);
        // The message goes to the error stream, so output piped from a tool command never contains
        // it.
        case app::Command::Kind::Usage:
            std::cerr << "unbroken: " << command.error << '\n' << command.usage << '\n';
            return 2;
        // The one case that leaves the switch; RunGame then parses the game's own options from
        // command.args.
        case app::Command::Kind::Game:
            break;
    }
    return app::RunGame(command.args);
}
