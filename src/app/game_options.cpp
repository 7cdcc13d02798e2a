/*
 * Turns the arguments that start the game into a GameOptions, or into a message about the first
 * mistake met from left to right. Options that need a value fetch it through value_of, which moves
 * the loop index on when the value is a separate argument. ParseCount checks only the form of a
 * number, so each branch tests the range it needs, and the have_ flags refuse a second use.
 */
#include "app/game_options.h"

#include <charconv>

namespace app {

namespace {

// Applied to each side on its own, with the limit itself still allowed.
constexpr int kMaxWindowSide = 16384;

// Whole decimal number, digits only (no sign, no spaces, no trailing text).
bool ParseCount(const std::string& text, int& out) {
    // Nine digits reach 999999999 at most, which fits a 32-bit int, so the conversion cannot
    // overflow.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first x of either case. A second one lands in the height and fails there:
// "450x800x2" leaves "800x2", which is not all digits. A side of 0 passes here and is left to the
// caller, and w may already be set when the height fails.
bool ParseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    return ParseCount(text.substr(0, x), w) && ParseCount(text.substr(x + 1), h);
}

}  // namespace

std::variant<GameOptions, std::string> ParseGameOptions(const std::vector<std::string>& args,
                                                        int level_count) {
    GameOptions options;
    bool have_level = false, have_dir = false, have_size = false, have_quit = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Options take their value as the next argument or after '='.
        auto value_of = [&](const std::string& name, std::string& value) -> std::string {
            // Comparing one character past the name takes in the '=', so "--windowed=450x800"
            // yields "450x800". Otherwise the next argument is consumed, and the ++i keeps the
            // loop from reading it again as an option. The returned string is the error message;
            // empty means success.
            if (arg.size() > name.size() && arg.compare(0, name.size() + 1, name + "=") == 0) {
                value = arg.substr(name.size() + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                return name + " needs a value";
            }
            if (value.empty()) return name + " needs a value";
            return {};
        };
        // value_of relies on this test: it takes an argument without '=' to be the bare name.
        auto is_option = [&](const std::string& name) {
            return arg == name || arg.rfind(name + "=", 0) == 0;
        };

        if (arg == "play") {
            if (have_level) return std::string("play is given twice");
            if (i + 1 >= args.size())
                return "play needs a level number (1 to " + std::to_string(level_count) + ")";
            const std::string& number = args[++i];
            int n = 0;
            if (!ParseCount(number, n) || n < 1 || n > level_count)
                return "no level \"" + number + "\": choose a level from 1 to " +
                       std::to_string(level_count);
            // Players count levels from 1 but directLevel counts from 0: `play 45` stores 44.
            options.launch.directLevel = n - 1;
            have_level = true;
        } else if (is_option("--data-dir")) {
            if (have_dir) return std::string("--data-dir is given twice");
            if (auto err = value_of("--data-dir", options.dataDir); !err.empty()) return err;
            have_dir = true;
        } else if (is_option("--windowed")) {
            if (have_size) return std::string("--windowed is given twice");
            std::string size;
            if (auto err = value_of("--windowed", size); !err.empty()) return err;
            int w = 0, h = 0;
            if (!ParseSize(size, w, h) || w < 1 || h < 1 || w > kMaxWindowSide ||
                h > kMaxWindowSide)
                return "--windowed wants a size like 450x800, not \"" + size + "\"";
            options.windowWidth = w;
            options.windowHeight = h;
            have_size = true;
        } else if (is_option("--quit-after-frames")) {
            if (have_quit) return std::string("--quit-after-frames is given twice");
            std::string count;
            if (auto err = value_of("--quit-after-frames", count); !err.empty()) return err;
            // Parsing straight into options does no harm on failure, since the error return drops
            // them.
            if (!ParseCount(count, options.quitAfterFrames) || options.quitAfterFrames < 1)
                return "--quit-after-frames wants a number of frames from 1, not \"" + count + "\"";
            have_quit = true;
        } else if (arg == "--mute") {
            // Takes no value and may be repeated; "--mute=1" does not match and is reported as an
            // unknown option.
            options.mute = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return "unknown option \"" + arg + "\"";
        } else {
            // An empty argument ends here too, because the test above checks for emptiness before
            // it reads arg[0].
            return "unknown command \"" + arg + "\"";
        }
    }
    return options;
}

std::string GameUsage() {
    return "usage: unbroken [play N] [--data-dir DIR] [--windowed WxH] [--mute]\n"
           "                [--quit-after-frames N]\n"
           "       unbroken --help   for the level tools";
}

}  // namespace app
