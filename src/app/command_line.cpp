/*
 * Sorts the program's arguments into one Command value, which says what to run and with which
 * path, size or message. The first argument picks the branch: icon and events have parsers of
 * their own, levels is handled in place, and what matches no tool is handed on as a game start
 * with its arguments untouched. Nothing here prints or opens a file: a mistake comes back as kind
 * Usage, with the reason in error and the matching usage line in usage.
 */
#include "app/command_line.h"

namespace app {

namespace {

// Home-screen icons run from 16 to 1024 pixels; far past that only the file grows.
constexpr int kMinIcon = 16;
constexpr int kMaxIcon = 4096;

Command ParseIcon(const std::vector<std::string>& args) {
    Command c;
    // Usage stands until both checks have passed, so each early return below is already an error
    // result.
    c.kind = Command::Kind::Usage;
    c.usage = IconUsage();
    if (args.size() != 3) {
        c.error = "icon needs a size and an output file";
        return c;
    }
    const std::string& size = args[1];
    int value = 0;
    // Five digits hold every allowed size and keep std::stoi from throwing: "99999" is converted
    // and then refused as above 4096, "100000" is refused without conversion. Leading zeros count,
    // so "00064" means 64 but "000064" is an error.
    bool digits = !size.empty() && size.size() <= 5;
    for (char ch : size) digits = digits && ch >= '0' && ch <= '9';
    if (digits) value = std::stoi(size);
    if (!digits || value < kMinIcon || value > kMaxIcon) {
        c.error = "icon size must be a whole number from " + std::to_string(kMinIcon) + " to " +
                  std::to_string(kMaxIcon) + ", not \"" + size + "\"";
        return c;
    }
    c.kind = Command::Kind::Icon;
    c.size = value;
    c.path = args[2];
    return c;
}

// events [--data-dir DIR | --data-dir=DIR]
Command ParseEvents(const std::vector<std::string>& args) {
    Command c;
    c.kind = Command::Kind::Events;
    c.usage = EventsUsage();
    const std::string flag = "--data-dir";
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string value;
        // The next argument is taken as the value whatever it looks like, even if it starts with a
        // dash. A flag in last place matches neither form and ends in the error branch.
        if (arg == flag && i + 1 < args.size()) {
            value = args[++i];
        } else if (arg.rfind(flag + "=", 0) == 0) {
            value = arg.substr(flag.size() + 1);
        } else {
            c.kind = Command::Kind::Usage;
            c.error = arg == flag ? flag + " needs a value"
                                  : "unknown argument \"" + arg + "\" for events";
            return c;
        }
        // A non-empty c.path doubles as the mark that a folder was already given, which works
        // because an empty value is refused before it can be stored.
        if (value.empty() || !c.path.empty()) {
            c.kind = Command::Kind::Usage;
            c.error = value.empty() ? flag + " needs a value" : flag + " is given twice";
            return c;
        }
        c.path = value;
    }
    return c;
}

}  // namespace

Command ParseCommandLine(const std::vector<std::string>& args) {
    Command c;
    // Help and version count only when they stand alone; `--help x` goes on to the game branch
    // with both arguments.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        c.kind = Command::Kind::Help;
        return c;
    }
    if (args.size() == 1 && args[0] == "--version") {
        c.kind = Command::Kind::Version;
        return c;
    }
    if (!args.empty() && args[0] == "icon") return ParseIcon(args);
    if (!args.empty() && args[0] == "events") return ParseEvents(args);
    if (args.empty() || args[0] != "levels") {
        c.kind = Command::Kind::Game;
        c.args = args;
        return c;
    }
    c.kind = Command::Kind::Usage;
    c.usage = LevelsUsage();
    if (args.size() < 2) {
        c.error = "levels needs a command";
        return c;
    }
    const std::string& sub = args[1];
    // The size check above keeps this unsigned subtraction from wrapping round to a huge number.
    const size_t extra = args.size() - 2;
    if (sub == "export" && extra == 0) {
        c.kind = Command::Kind::LevelsExport;
    } else if (sub == "check" && extra <= 1) {
        c.kind = Command::Kind::LevelsCheck;
        if (extra == 1) c.path = args[2];
    } else if (sub == "stats" && extra <= 1) {
        c.kind = Command::Kind::LevelsStats;
        if (extra == 1) c.path = args[2];
    } else if (sub == "sheet" && extra == 1) {
        c.kind = Command::Kind::LevelsSheet;
        c.path = args[2];
    } else if (sub == "export" || sub == "check" || sub == "stats" || sub == "sheet") {
        // A known name gets this far only with the wrong number of arguments, as in `levels export
        // x`, where extra is 1.
        c.error = "wrong arguments for levels " + sub;
    } else {
        c.error = "unknown levels command \"" + sub + "\"";
    }
    return c;
}

std::string LevelsUsage() {
    return "usage: unbroken levels export | check [FILE] | stats [FILE] | sheet OUT.png";
}

std::string IconUsage() {
    return "usage: unbroken icon SIZE OUT.png";
}

std::string EventsUsage() {
    return "usage: unbroken events [--data-dir DIR]";
}

std::string HelpText() {
    return "Unbroken: draw every edge of a figure in one stroke.\n"
           "\n"
           "usage: unbroken [play N] [--data-dir DIR] [--windowed WxH] [--mute]\n"
           "       unbroken levels export          print the built-in levels as JSON\n"
           "       unbroken levels check [FILE]    check the built-in levels or a JSON file\n"
           "       unbroken levels stats [FILE]    how hard each level is, as a table\n"
           "       unbroken levels sheet OUT.png   draw every level on one PNG sheet\n"
           "       unbroken icon SIZE OUT.png      draw the game icon, SIZE pixels square\n"
           "       unbroken events [--data-dir DIR]  count the analytics events kept here, per "
           "day\n"
           "       unbroken --help | --version\n";
}

}  // namespace app
