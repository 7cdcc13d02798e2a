/*
 * Writes levels as JSON, reads them from a file and reports the rules they break. ExportLevels
 * prints the built-in catalogue through LevelsToJson, while CheckLevelsCommand takes either that
 * catalogue or a file loaded by ReadLevelsFile. A file that cannot be loaded is explained on err
 * and gives exit code 2, whereas broken rules are listed on out and give 1, so a script can tell
 * them apart.
 */
#include "app/levels_commands.h"

#include <charconv>
#include <filesystem>
#include <ostream>

#include <nlohmann/json.hpp>

#include "core/basic_stuff.h"
#include "core/level_check.h"
#include "engine/files.h"

namespace app {

// to_chars without a precision writes the shortest text that reads back as the same float,
// whatever the locale: 0.1f becomes "0.1", where widening it to double first would give
// "0.10000000149011612".
std::string FormatCoordinate(float v) {
    if (v == 0) return "0";  // no "-0" in the output
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc{} ? std::string(buf, end) : "0";
}

std::string LevelsToJson(const std::vector<core::LevelData>& levels) {
    std::string s = "{\"levels\":[";
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& level = levels[i];
        // The comma goes before each element except the first, so an empty list stays "[]" and
        // none is left trailing.
        if (i) s += ',';
        s += "{\"number\":" + std::to_string(level.number) + ",\"dots\":[";
        for (size_t d = 0; d < level.dots.size(); ++d) {
            if (d) s += ',';
            s += '[' + FormatCoordinate(level.dots[d].x) + ',' + FormatCoordinate(level.dots[d].y) +
                 ']';
        }
        s += "],\"edges\":[";
        for (size_t e = 0; e < level.edges.size(); ++e) {
            if (e) s += ',';
            s += nlohmann::json(level.edges[e]).dump();
        }
        s += "]}";
    }
    return s + "]}";
}

int ExportLevels(std::ostream& out) {
    out << LevelsToJson(core::CatalogueLevels()) << '\n';
    return 0;
}

std::optional<std::vector<core::LevelData>> ReadLevelsFile(const std::string& path,
                                                           std::ostream& err) {
    std::error_code ec;
    // The error_code form does not throw. A path that does not exist gives false here and gets its
    // message from the read below.
    if (std::filesystem::is_directory(path, ec)) {
        err << "unbroken: " << path << " is a folder, not a levels file\n";
        return std::nullopt;
    }
    // A device, a pipe or a huge file would otherwise hang the check or eat the memory.
    const engine::FileRead file = engine::ReadStoredFile(path, kLevelsFileLimit);
    if (file.kind != engine::FileRead::Kind::Read) {
        err << "unbroken: "
            << (file.kind == engine::FileRead::Kind::Missing
                    ? "cannot open " + path + ": no such file"
                    : file.error)
            << '\n';
        return std::nullopt;
    }
    auto parsed = core::ParseLevelsJson(file.text);
    if (!parsed.ok()) {
        err << "unbroken: cannot parse " << path << ": " << parsed.error->Describe() << '\n';
        return std::nullopt;
    }
    // A plain return would copy the levels, because a member of a local object is not moved
    // implicitly.
    return std::move(parsed.value);
}

int CheckLevelsCommand(const std::string& path, std::ostream& out, std::ostream& err) {
    std::vector<core::LevelData> levels;
    std::vector<core::Violation> found;
    if (path.empty()) {
        levels = core::CatalogueLevels();
        found = core::CheckCatalogue(levels);
    } else {
        auto read = ReadLevelsFile(path, err);
        // ReadLevelsFile has already written the reason to err, so nothing is added here.
        if (!read) return 2;
        levels = std::move(*read);
        found = core::CheckLevels(levels);
    }
    // Violations come first, one per line, and the summary with the count is the last line.
    for (const auto& v : found) out << core::ToString(v) << '\n';
    const std::string what =
        std::to_string(levels.size()) + (levels.size() == 1 ? " level" : " levels");
    if (found.empty()) {
        out << what << " checked: every rule holds\n";
        return 0;
    }
    out << what << " checked: " << found.size()
        << (found.size() == 1 ? " violation\n" : " violations\n");
    return 1;
}

}  // namespace app
